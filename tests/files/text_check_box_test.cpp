#include "files/text_check_box.h"
#include "support/sample_files.h"
#include "support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// A window with a line box and a box of several lines, both filtered and limited, and a button behind
// them in the focus chain.
class TextCheckBoxTest : public ::testing::Test {
protected:
    TextCheckBoxTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(plain);
        layout->addWidget(button);
        TextCheckBox::attach(*line, 10);
        TextCheckBox::attach(*plain, 12);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void paste(QWidget* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

    // Drops text from another program at the box's left edge.
    static void drop(QWidget* target, const QString& text) {
        QMimeData mime;
        mime.setText(text);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    // Opens the box's own context menu, as a right click opens it, and chooses the command the toolkit
    // calls `command` with the mouse; a command that is switched off leaves the menu to be closed.
    void menuCommand(QWidget* box, const QString& command) {
        QWidget* receiver = box == plain ? plain->viewport() : box;
        box->setFocus();
        const QPoint at(3, 3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
        QCoreApplication::sendEvent(receiver, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            if (a->text().section(u'\t', 0, 0) != command) continue;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            EXPECT_NE(menu->isVisible(), a->isEnabled()) << command.toStdString();
            menu->close();
            return;
        }
        ADD_FAILURE() << "no command " << command.toStdString();
        menu->close();
    }
    QString textOf(const QWidget* box) const { return box == line ? line->text() : plain->toPlainText(); }

    QWidget window;
    QLineEdit* line = new QLineEdit(&window);
    QPlainTextEdit* plain = new QPlainTextEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("weiter"), &window);
};
} // namespace

TEST_F(TextCheckBoxTest, PastedTextPassesTheFilterAndItsDoubleQuotesGo) {
    paste(line, q("a\"b~cß\r\nd"));
    EXPECT_EQ(line->text(), QStringLiteral("abcd"));
    paste(plain, q("Zeile \"1\"\r\nZeile 2"));
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("Zeile 1Zeile"));
    // Shift+Insert pastes as well.
    line->clear();
    QApplication::clipboard()->setText(QStringLiteral("\"x\""));
    QTest::keyClick(line, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(line->text(), QStringLiteral("x"));
}

TEST_F(TextCheckBoxTest, DroppedTextPassesTheFilter) {
    drop(line, q("\"Süd\"~"));
    EXPECT_EQ(line->text(), q("Süd"));
    drop(plain->viewport(), q("\"Nord\"\tß"));
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("Nord"));
}

TEST_F(TextCheckBoxTest, TheLimitHoldsForTypingAndPastingOnly) {
    line->setFocus();
    typeText(line, QStringLiteral("123456789012"));
    EXPECT_EQ(line->text(), QStringLiteral("1234567890"));
    line->setSelection(0, 3);
    paste(line, QStringLiteral("abcdef"));
    EXPECT_EQ(line->text(), QStringLiteral("abc4567890"));

    // A longer text the program sets stays whole; nothing can be added, but it can be shortened.
    line->setText(QStringLiteral("ein Text von zwanzig"));
    EXPECT_EQ(line->text().size(), 20);
    line->end(false);
    typeText(line, QStringLiteral("x"));
    paste(line, QStringLiteral("y"));
    EXPECT_EQ(line->text(), QStringLiteral("ein Text von zwanzig"));
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(line->text(), QStringLiteral("ein Text von zwanzi"));
    plain->setPlainText(QStringLiteral("lang\r\nund länger"));
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("lang\nund länger"));
}

TEST_F(TextCheckBoxTest, ControlKeys) {
    line->setFocus();
    typeText(line, QStringLiteral("abc"));
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText(), QString());

    line->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    QTest::keyClick(line, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QStringLiteral("abc"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));
    QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));

    line->end(false);
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(line->text(), QStringLiteral("ab"));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QStringLiteral("ab"));

    // Enter and Tab put nothing into a box of several lines; Tab moves on.
    plain->setFocus();
    typeText(plain, QStringLiteral("x"));
    QTest::keyClick(plain, Qt::Key_Return);
    QTest::keyClick(plain, Qt::Key_Tab);
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("x"));
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(TextCheckBoxTest, TheWindowsKeyHandlerSeesEveryKeyCode) {
    QLineEdit box(&window);
    std::vector<int> seen;
    TextCheckBox::attach(box, 0, [&seen](qint16& KeyAscii) {
        seen.push_back(KeyAscii);
        // This window refuses the digit 1 as well.
        if (KeyAscii == '1') KeyAscii = 0;
    });
    box.show();
    box.setFocus();
    QApplication::clipboard()->clear();
    typeText(&box, q("a1Äł"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // A character beyond Windows-1252 is refused before the handler.
    EXPECT_EQ(seen, (std::vector<int>{'a', '1', 196, 13, 22}));
    EXPECT_EQ(box.text(), q("a1Ä").remove(u'1'));
}

TEST_F(TextCheckBoxTest, AWindowRefusesFurtherCharactersTypedOrInserted) {
    QLineEdit box(&window);
    std::vector<int> seen;
    TextCheckBox::attach(box, 0, [&seen](qint16& KeyAscii) {
        seen.push_back(KeyAscii);
    })->refuseAlso(QStringLiteral("|#"));
    box.show();
    box.setFocus();
    typeText(&box, QStringLiteral("a|b#c"));
    // The window's handler still sees the refused keys.
    EXPECT_EQ(seen, (std::vector<int>{'a', '|', 'b', '#', 'c'}));
    EXPECT_EQ(box.text(), QStringLiteral("abc"));

    paste(&box, q("|Süd \"#\"|"));
    EXPECT_EQ(box.text(), q("abcSüd "));
    box.clear();
    drop(&box, QStringLiteral("x|y"));
    EXPECT_EQ(box.text(), QStringLiteral("xy"));
    // What the program sets stays whole.
    box.setText(QStringLiteral("a|b"));
    EXPECT_EQ(box.text(), QStringLiteral("a|b"));
}

TEST_F(TextCheckBoxTest, WhatTheContextMenuPutsInPassesTheFilter) {
    const QString paste = QLineEdit::tr("&Paste");
    const QString undo = QLineEdit::tr("&Undo");
    const QString redo = QLineEdit::tr("&Redo");
    const struct {
        QWidget* box;
        const char* pasted;
    } cases[] = {{line, "ab|cdefghi"}, {plain, "ab|cdefghijk"}};
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(q("a\"b~|cß\r\ndefghijklmn"));
        menuCommand(c.box, paste);
        EXPECT_EQ(textOf(c.box), q(c.pasted));
        // Undoing what the filter did, and redoing the paste, bring back nothing it refuses.
        for (const QString& command : {undo, redo, undo, undo}) {
            menuCommand(c.box, command);
            EXPECT_FALSE(textOf(c.box).contains(u'"')) << command.toStdString();
            EXPECT_FALSE(textOf(c.box).contains(u'~')) << command.toStdString();
        }
    }
}
