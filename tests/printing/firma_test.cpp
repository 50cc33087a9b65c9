/*
 * Exercises the window in which the four company lines of the printout are edited. Boxes 0 to 3 of
 * Text1 hold the lines, box 4 shows the preview and Label3[1] counts the characters still free.
 * Command1[1] stores: it checks the length of the joined line, updates the settings in memory,
 * writes the settings file and reports the outcome in a message. After a successful store the
 * window closes, otherwise it stays open with its text. Storing also requires that a key was
 * pressed, which editor_state records.
 */
#include "printing/firma.h"

#include "files/settings_file.h"
#include "messages/message_tables.h"
#include "messages/nachricht.h"
#include "shared/fields.h"
#include "shared/text.h"
#include "support/fakes.h"
#include "support/file_bytes.h"
#include "support/modal_script.h"
#include "support/sample_files.h"
#include "support/shown_messages.h"
#include "support/typing.h"
#include "support/windows.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

#if defined(Q_OS_UNIX)
#include "support/file_size_limit.h"
#endif

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}
QString blanks(int n) {
    return QString(n, u' ');
}

// A program folder of its own with the sample settings file read, the message window recorded.
class CompanyLineEditor : public ::testing::Test {
protected:
    CompanyLineEditor() {
        // The folder comes first because the path of the settings file depends on it. The file has
        // to be written before iniladen reads it.
        s.app_path = dir.path();
        writeIni(sampleFile("vlrn.ini"));
        SettingsFile::iniladen(s);
    }

    QString iniPath() const { return SettingsFile::filePath(s); }
    void writeIni(const QByteArray& bytes) const { writeBytes(iniPath(), bytes); }
    QByteArray iniBytes() const { return fileBytes(iniPath()); }

    // The window as the menu opens it, active.
    QPointer<firma> open() {
        // The QPointer turns null when the window is deleted, which is how the tests see that it
        // has closed. A test that leaves the window open deletes it itself.
        QPointer<firma> w = new firma(s, messages);
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }

    // The lines typed into the boxes, each box emptied first.
    static void typeLines(firma& w, const CompanyLines& lines) {
        for (int i = 0; i < 4; ++i) {
            w.Text1[i]->setFocus();
            w.Text1[i]->selectAll();
            // An empty line needs this key, as typing nothing would leave the old text in the box.
            // It also counts as a key press, so lines entered this way can be stored.
            QTest::keyClick(w.Text1[i], Qt::Key_Backspace);
            typeText(w.Text1[i], lines[i]);
        }
    }

    static void paste(QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->setFocus();
        // The paste goes through the keyboard, so it counts as a key press, unlike a direct
        // setText.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

    void expectShown(size_t i, int number, const QString& tz = QString()) const {
        expectFileMessage(messages, i, number, tz);
    }

    QTemporaryDir dir;
    x_Modul_VL s;
    // Members are constructed in the order of their declaration, so s has to stand before the
    // display that is built from it.
    RecordingMessageDisplay messages{s};
};

const QString kSampleLine =
    q("Wassertechnik Beispiel GmbH  Hauptstraße 5  12345 Musterstädt  Tel. 01234 / 56789-0");
} // namespace

TEST_F(CompanyLineEditor, OpensWithTheLinesOfTheSettingsAndNothingToStore) {
    QPointer<firma> w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ausdruck Firmendaten"));
    EXPECT_EQ(w->Text1[0]->text(), q("Wassertechnik Beispiel GmbH  "));
    EXPECT_EQ(w->Text1[1]->text(), q("Hauptstraße 5  "));
    EXPECT_EQ(w->Text1[2]->text(), q("12345 Musterstädt  "));
    EXPECT_EQ(w->Text1[3]->text(), q("Tel. 01234 / 56789-0"));
    // On opening, the preview is the stored line as it is, with the two blanks the sample has
    // between its lines. The separators of 7 and 4 blanks come in when lines are edited or stored.
    EXPECT_EQ(w->Text1[4]->text(), kSampleLine);
    // The sample line has 83 characters, so 32 are left of 115.
    EXPECT_EQ(w->Label3[1]->text(), QString::number(115 - kSampleLine.size()));
    EXPECT_TRUE(w->Text1[4]->isReadOnly());
    EXPECT_FALSE(w->Command1[1]->isEnabled());
    EXPECT_EQ(w->editor_state, editor_idle);
    delete w;
}

// The worked example: line 1 of 11 characters, boxes 2 and 3 empty, line 4 of 8 characters.
TEST_F(CompanyLineEditor, TypedLinesArePreviewedStoredWithTheirBlanksAndKeptAcrossARestart) {
    QPointer<firma> w = open();
    typeLines(*w, {QStringLiteral("Muster GmbH"), QString(), QString(), QStringLiteral("Tel. 123")});
    // Empty boxes 2 and 3 add nothing to the preview: 11 + 7 + 8 = 26 characters, which leaves 89.
    EXPECT_EQ(w->Text1[4]->text(), QStringLiteral("Muster GmbH") + blanks(7) + QStringLiteral("Tel. 123"));
    EXPECT_EQ(w->Label3[1]->text(), QStringLiteral("89"));
    EXPECT_TRUE(w->Command1[1]->isEnabled());

    w->Command1[1]->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    expectShown(0, msg_print_line_saved);
    // The stored window is closed but still exists until this call deletes it; only then is the
    // pointer null.
    deleteClosedWindows();
    EXPECT_TRUE(w.isNull());

    // The stored line does count the empty lines: 7 + 4 + 4 = 15 blanks between the two texts.
    const QString line = QStringLiteral("Muster GmbH") + blanks(15) + QStringLiteral("Tel. 123");
    EXPECT_EQ(s.settings[skey::company_line], line);
    // In memory the four lines stand in one setting, each with its separators and a bar behind it,
    // and the settings for parts 3 and 4 stay empty. The file keeps one line under each of the
    // numbers 5 to 8.
    EXPECT_EQ(s.settings[skey::company_parts], QStringLiteral("Muster GmbH") + blanks(7) + u'|' + blanks(4) +
                                                   u'|' + blanks(4) + u'|' + "Tel. 123|");
    EXPECT_EQ(s.settings[skey::company_part3], QString());
    EXPECT_EQ(s.settings[skey::company_part4], QString());
    QByteArray expected = sampleFile("vlrn.ini");
    // Only the stretch from the first "5," up to the first "9," is exchanged in the expected
    // bytes, so the rest of the file has to come through the store untouched.
    const qsizetype from = expected.indexOf("5,");
    expected.replace(from, expected.indexOf("9,") - from,
                     "5,\"Muster GmbH       \"\r\n6,\"    \"\r\n7,\"    \"\r\n8,\"Tel. 123\"\r\n");
    EXPECT_EQ(iniBytes(), expected);

    // A fresh state shows what the file alone brings back.
    x_Modul_VL restarted;
    restarted.app_path = s.app_path;
    SettingsFile::iniladen(restarted);
    EXPECT_EQ(restarted.settings[skey::company_line], line);
    EXPECT_EQ(restarted.settings[skey::company_parts], s.settings[skey::company_parts]);

    // Opened again, the untouched empty lines hold their blanks and count as not empty.
    s = restarted;
    w = open();
    EXPECT_EQ(w->Text1[1]->text(), blanks(4));
    EXPECT_EQ(w->Text1[4]->text(), line);
    // The boxes now hold the 4 blanks each that were stored, so they count in full: 11 + 15 + 8 =
    // 34 characters, leaving 81 where the same lines left 89 before.
    EXPECT_EQ(w->Label3[1]->text(), QStringLiteral("81"));
    w->Text1[3]->setFocus();
    typeText(w->Text1[3], QStringLiteral("4"));
    EXPECT_EQ(w->Text1[4]->text(), line + u'4');
    delete w;
}

TEST_F(CompanyLineEditor, AStoredLineHasAtMost115Characters) {
    // The limit applies to the stored form. 40 + 7 + 25 + 4 + 25 + 4 + 10 is exactly 115 and one
    // more letter is refused. In the last case the preview has 40 + 7 + 61 = 108 and shows 7 free,
    // but the stored line has 15 blanks and reaches 116.
    const struct {
        const char* what;
        CompanyLines lines;
        bool stored;
        const char* count;
    } cases[] = {
        {"115 characters",
         {QString(40, u'a'), QString(25, u'b'), QString(25, u'c'), QString(10, u'd')},
         true,
         "0"},
        {"116 characters",
         {QString(40, u'a'), QString(25, u'b'), QString(25, u'c'), QString(11, u'd')},
         false,
         "0"},
        // Boxes 2 and 3 empty: the count shows room that the stored form does not have.
        {"room in the preview only",
         {QString(40, u'a'), QString(), QString(), QString(61, u'd')},
         false,
         "7"},
    };
    for (const auto& c : cases) {
        // The messages add up over the cases, and the check below expects the one of this case at
        // index 0.
        messages.shown.clear();
        // Taken anew for each case, since the first one changes the file.
        const QByteArray before = iniBytes();
        QPointer<firma> w = open();
        typeLines(*w, c.lines);
        EXPECT_EQ(w->Label3[1]->text(), QLatin1String(c.count)) << c.what;
        EXPECT_LE(w->Text1[4]->text().size(), 115) << c.what;
        w->Command1[1]->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        expectShown(0, c.stored ? msg_print_line_saved : msg_print_line_too_long);
        deleteClosedWindows();
        // A refused line leaves the window open and the file unchanged; the text stays in its box
        // so that it can be shortened.
        EXPECT_EQ(w.isNull(), c.stored) << c.what;
        EXPECT_EQ(iniBytes() != before, c.stored) << c.what;
        if (c.stored) {
            EXPECT_EQ(s.settings[skey::company_line].size(), 115) << c.what;
        } else {
            EXPECT_EQ(w->Text1[3]->text(), c.lines[3]) << c.what;
            delete w;
        }
    }
}

TEST_F(CompanyLineEditor, ThePreviewNeverPassesTheLimitAndTheCountNeverFallsBelowZero) {
    QPointer<firma> w = open();
    // Three boxes of 200 characters go far past the limit. The preview is cut at 115 and the count
    // stops at 0 instead of going negative.
    for (int i = 1; i < 4; ++i)
        w->Text1[i]->setText(QString(200, QChar(u'0' + i)));
    EXPECT_EQ(w->Text1[4]->text().size(), 115);
    EXPECT_EQ(w->Label3[1]->text(), QStringLiteral("0"));
    delete w;
}

TEST_F(CompanyLineEditor, AnEditWithTheMouseAloneStoresNothingUntilAKeyIsPressed) {
    const QByteArray before = iniBytes();
    QPointer<firma> w = open();
    // What a paste through the context menu does to the box.
    w->Text1[1]->setText(QStringLiteral("Neue Straße 1"));
    // The button follows the text, the storing follows the keys: a change without a key press
    // enables the button, but the click does nothing, not even show a message.
    EXPECT_TRUE(w->Command1[1]->isEnabled());
    w->Command1[1]->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(iniBytes(), before);

    // A refused key counts as well: the double quote changes nothing in the box.
    w->Text1[2]->setFocus();
    QTest::keyClick(w->Text1[2], '"');
    EXPECT_EQ(w->Text1[2]->text(), q("12345 Musterstädt  "));
    EXPECT_EQ(w->editor_state, editor_keyed);
    w->Command1[1]->click();
    expectShown(0, msg_print_line_saved);
    deleteClosedWindows();
    EXPECT_TRUE(w.isNull());
    // The file holds the sharp s as the single byte DF. The literal is split behind it because a
    // hex escape runs on over every hex digit, and the "e" would be read as part of it.
    EXPECT_TRUE(iniBytes().contains("6,\"Neue Stra\xDF"
                                    "e 1    \"\r\n"));
}

TEST_F(CompanyLineEditor, EnterAndDownMoveToTheNextLineUpToThePreviousRoundTheFourBoxes) {
    QPointer<firma> w = open();
    // The four boxes form a ring: down from 3 leads to 0 and up from 0 to 3. Index 4 is the
    // preview, from which Enter and Down enter the ring at 0 and Up at 3.
    const struct {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {0, Qt::Key_Return, 1}, {1, Qt::Key_Down, 2}, {3, Qt::Key_Return, 0},
        {3, Qt::Key_Down, 0},   {2, Qt::Key_Up, 1},   {0, Qt::Key_Up, 3},
        {4, Qt::Key_Return, 0}, {4, Qt::Key_Down, 0}, {4, Qt::Key_Up, 3},
    };
    for (const auto& c : cases) {
        w->Text1[c.from]->setFocus();
        const QString text = w->Text1[c.from]->text();
        QTest::keyClick(w->Text1[c.from], c.key);
        EXPECT_EQ(QApplication::focusWidget(), w->Text1[c.to]) << c.from << " " << c.key;
        EXPECT_EQ(w->Text1[c.from]->text(), text) << "no line break in a line";
    }
    // Enter is a key press; Up and Down are not.
    EXPECT_EQ(w->editor_state, editor_keyed);
    delete w;
}

TEST_F(CompanyLineEditor, LinesTakeNoBarNoDoubleQuoteAndTheNameAtMost40TypedCharacters) {
    QPointer<firma> w = open();
    w->Text1[0]->clear();
    w->Text1[0]->setFocus();
    // A bar separates the lines in the stored parts, so one inside a line would push the following
    // lines into the wrong boxes. It is therefore dropped while typing, like the double quote.
    typeText(w->Text1[0], QStringLiteral("Labor|Nord \"Süd\""));
    EXPECT_EQ(w->Text1[0]->text(), q("LaborNord Süd"));
    w->Text1[0]->clear();
    typeText(w->Text1[0], QString(45, u'x'));
    EXPECT_EQ(w->Text1[0]->text(), QString(40, u'x'));

    for (int i = 1; i < 4; ++i) {
        w->Text1[i]->clear();
        // Quotes and bars are taken out of pasted text as well. The blanks on both sides of the
        // first bar stay, which gives two blanks in "Zeile  2".
        paste(w->Text1[i], q("\"Zeile\" | 2|"));
        EXPECT_EQ(w->Text1[i]->text(), QStringLiteral("Zeile  2")) << i;
    }
    w->Command1[1]->click();
    expectShown(0, msg_print_line_saved);
    deleteClosedWindows();
    EXPECT_TRUE(iniBytes().contains("6,\"Zeile  2    \""));

    // The next opening puts each line back into its own box.
    w = open();
    // The boxes come back with their separator blanks, so these are trimmed before the comparison.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(trimTrailingBlanks(w->Text1[i]->text()), QStringLiteral("Zeile  2")) << i;
    delete w;
}

#if defined(Q_OS_UNIX)
TEST_F(CompanyLineEditor, AFailedWriteIsToldAndTheLinesHoldForThisRunOnly) {
    const QByteArray before = iniBytes();
    QPointer<firma> w = open();
    typeLines(*w, {QStringLiteral("Muster GmbH"), QStringLiteral("Weg 1"), QString(), QString()});
    {
        // Writing fails beyond 20 bytes. The limit ends with the braces, so the second attempt
        // further down can succeed.
        const FileSizeLimit limit(20);
        w->Command1[1]->click();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    expectShown(0, msg_settings_not_saved, QDir::toNativeSeparators(iniPath()));
    EXPECT_TRUE(w->isVisible());
    // A failed write must not damage the old file, while the settings in memory already hold the
    // new lines.
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(s.settings[skey::company_line],
              QStringLiteral("Muster GmbH") + blanks(7) + "Weg 1" + blanks(8));
    EXPECT_EQ(s.settings[skey::company_parts],
              QStringLiteral("Muster GmbH") + blanks(7) + "|Weg 1" + blanks(4) + '|' + blanks(4) + "||");
    EXPECT_EQ(s.settings[skey::company_part3], QString());
    EXPECT_EQ(s.settings[skey::company_part4], QString());

    // The lines can be stored again once the file can be written.
    w->Command1[1]->click();
    expectShown(1, msg_print_line_saved);
    deleteClosedWindows();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(iniBytes().contains("6,\"Weg 1    \""));
}
#endif

TEST_F(CompanyLineEditor, TheMenuOpensOneWindowThatStaysUsableAndAbbrechenStoresNothing) {
    s.last_field = 0;
    // This test uses the program's own message window instead of the recording one, so a message
    // has to be answered through the modal script.
    NachrichtDisplay display{s};
    MainWindow main{s};
    main.attachMessages(display);
    main.show();
    // The main window has read the settings of the program folder; these are the test's.
    s.app_path = dir.path();
    SettingsFile::iniladen(s);
    const QByteArray before = iniBytes();

    main.mnu2_fatext->trigger();
    ASSERT_EQ(openWindows<firma>().size(), 1);
    firma* first = openWindows<firma>().front();
    QApplication::setActiveWindow(first);
    first->Text1[0]->setFocus();
    typeText(first->Text1[0], QStringLiteral("x"));
    // Choosing the menu again while the window is open must neither open a second one nor reset
    // the text being typed.
    main.mnu2_fatext->trigger();
    EXPECT_EQ(openWindows<firma>(), QList<firma*>{first});
    EXPECT_EQ(first->Text1[0]->text(), q("Wassertechnik Beispiel GmbH  x"));

    // In Qt, disabling a widget disables its children too. The editor has to stay usable while the
    // main window is switched off.
    main.setEnabled(false);
    EXPECT_TRUE(first->isEnabled());
    main.setEnabled(true);

    const QPointer<firma> closed = first;
    // Command1[2] is the way out without storing: the typed "x" reaches neither the settings nor
    // the file.
    first->Command1[2]->click();
    deleteClosedWindows();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(s.settings[skey::company_line], kSampleLine);
    EXPECT_EQ(iniBytes(), before);

    // Stored through the message window of the program.
    main.mnu2_fatext->trigger();
    ASSERT_EQ(openWindows<firma>().size(), 1);
    firma* second = openWindows<firma>().front();
    EXPECT_EQ(second->Text1[0]->text(), q("Wassertechnik Beispiel GmbH  "));
    second->Text1[3]->setFocus();
    typeText(second->Text1[3], QStringLiteral("1"));
    // The message is modal, so its answer is queued before the click that brings it up.
    ModalScript::expectButton(QStringLiteral("OK"));
    second->Command1[1]->click();
    // Storing replaces the two blanks between the sample's lines by the regular separators of 7, 4
    // and 4. With the added "1" the line has 93 characters, well within the limit.
    EXPECT_EQ(
        s.settings[skey::company_line],
        q("Wassertechnik Beispiel GmbH       Hauptstraße 5    12345 Musterstädt    Tel. 01234 / 56789-01"));
    main.hide();
}
