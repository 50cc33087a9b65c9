/*
 * Opens the real message window and checks what is on screen: places, sizes, colours, symbols and
 * which buttons are visible, then how it closes. Showing the window holds up the caller until a
 * button is pressed, so each test first hands ModalScript a callback and only then shows the
 * message. The callback runs while the window is open, makes its checks and presses a button as
 * its last act. The answer is then read from msg_answer in the shared state and, for numbered
 * messages, also from res. Expected places come from messageLayout, so these tests compare the
 * window with the layout and leave the layout's own numbers mostly alone.
 */
#include "messages/message_layout.h"
#include "messages/message_tables.h"
#include "messages/nachricht.h"
#include "platform/platform.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
using platform::twipsToPixels;

QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Each of the four values is converted by itself. A width taken as the difference of two converted
// edges could differ by a pixel through rounding.
QRect px(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QColor toColor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

// The window on screen, control by control, against the numbers of the layout.
void expectLaidOut(nachricht& w, const MessageLayout& m) {
    EXPECT_EQ(w.size(), QSize(twipsToPixels(m.client.width), twipsToPixels(m.client.height)));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.pos(), QPoint(twipsToPixels(m.left), twipsToPixels(m.top)));
    EXPECT_EQ(w.windowTitle(), m.caption);

    const QRect label = w.Label6->geometry();
    EXPECT_EQ(label.topLeft(), QPoint(twipsToPixels(m.labelLeft), twipsToPixels(m.labelTop)));
    EXPECT_EQ(label.height(), twipsToPixels(m.labelHeight));
    // Only a lower bound, because the width of the text depends on the installed font. The label
    // must be wide enough not to cut it off.
    EXPECT_GE(label.width(), w.Label6->sizeHint().width());
    // The layout keeps the line feed and carriage return pairs, while the label gets the line
    // feeds alone, which are enough to break its lines.
    EXPECT_EQ(w.Label6->text(), QString(m.text).remove(QLatin1Char('\r')));
    EXPECT_EQ(w.Label6->font().pointSizeF(), m.fontPoints);

    // The images are numbered from 1, and the number is also the symbol value. At most one of them
    // may be visible.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.Image1[i]->isVisible(), i == m.symbol);
        EXPECT_EQ(w.Image1[i]->picture(), i);
    }
    if (m.symbol != sym_none)
        EXPECT_EQ(w.Image1[m.symbol]->geometry(), px(m.symbolLeft, m.symbolTop, 615, 495));

    EXPECT_EQ(w.Shape1->geometry(), px(m.frameLeft, m.frameTop, m.frame.width, m.frame.height));
    EXPECT_EQ(w.Shape1->colour(), toColor(m.frameColour));

    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        QPushButton* b = w.Command1[i];
        // The layout lists only the buttons that are shown, each with its index in Command1. A
        // button not found there must be hidden, but its cursor and font are still checked.
        const auto place = std::find_if(m.buttons.begin(), m.buttons.end(),
                                        [i](const MessageButtonPlace& p) { return p.index == i; });
        EXPECT_EQ(b->isVisible(), place != m.buttons.end());
        if (place != m.buttons.end()) EXPECT_EQ(b->geometry(), px(place->left, place->top, 1200, 340));
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b->font().pointSizeF(), m.fontPoints);
    }

    if (m.background) {
        EXPECT_TRUE(w.autoFillBackground());
        EXPECT_EQ(w.palette().color(QPalette::Window), toColor(*m.background));
        // The palette only says which colour is intended. The pixel near the corner, away from the
        // controls, proves that it was painted.
        EXPECT_EQ(w.grab().toImage().pixelColor(1, 1), toColor(*m.background));
    }
    if (m.textColour) EXPECT_EQ(w.Label6->palette().color(QPalette::WindowText), toColor(*m.textColour));
    if (m.buttonBackground) {
        const QImage window = w.grab().toImage();
        for (const MessageButtonPlace& place : m.buttons) {
            const QPushButton* b = w.Command1[place.index];
            // Taken 4 pixels inside the left edge at half height, to miss the border as well as
            // the centred caption.
            EXPECT_EQ(window.pixelColor(b->pos() + QPoint(4, b->height() / 2)), toColor(*m.buttonBackground))
                << place.index;
        }
    }
}

// Shows message `number` of a table through the message window, checks the window against the layout
// and answers it with the button captioned `press`.
Value showAndPress(MessageTable table, int number, const QString& tz, const QString& press, x_Modul_VL& s) {
    // The callback captures locals by reference, which works because it runs inside
    // showNumberedMessage, before this function returns.
    const MessageLayout expected = messageLayout(numberedMessage(table, number, tz));
    // Without this flag a test would pass its layout checks simply because no window ever opened.
    // It also stays false when the class check fails, since that ASSERT leaves only the callback.
    bool seen = false;
    ModalScript::expect([&](QDialog& d) {
        auto* w = qobject_cast<nachricht*>(&d);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isModal());
        expectLaidOut(*w, expected);
        seen = true;
        EXPECT_TRUE(platform::pressButton(d, press)) << press.toStdString();
    });
    NachrichtDisplay display(s);
    Value res = qint32(number);
    showNumberedMessage(table, s, display, res, tz);
    EXPECT_TRUE(seen);
    return res;
}
} // namespace

TEST(Nachricht, InputMessageIsLaidOutAndAnsweredWithOk) {
    x_Modul_VL s;
    const Value res = showAndPress(MessageTable::input, msg_ks_out_of_range, q(" 0 - 10"), q("OK"), s);
    EXPECT_EQ(std::get<qint32>(res), btn_ok);
    EXPECT_EQ(s.msg_answer, btn_ok);

    // The inside of the window in pixels, as the window shows it at 96 dpi: its outer size of 5420 x 2900
    // twips without 100 for the frame and 400 for the frame and the title bar.
    ASSERT_EQ(twipsToPixels(1440), 96);
    const MessageLayout m =
        messageLayout(numberedMessage(MessageTable::input, msg_ks_out_of_range, q(" 0 - 10")));
    // 5420 - 100 = 5320 twips are 354.67 pixels, and 2900 - 400 = 2500 are 166.67. Both are
    // rounded up to the nearest pixel; cutting off the fraction would give 354 x 166.
    EXPECT_EQ(QSize(twipsToPixels(m.client.width), twipsToPixels(m.client.height)), QSize(355, 167));
}

TEST(Nachricht, EachButtonAnswersWithItsBit) {
    struct Case {
        MessageTable table;
        int number;
        const char* press;
        int bit;
    } cases[] = {
        {MessageTable::file, msg_save_first, "Ja", btn_yes},
        {MessageTable::file, msg_save_first, "Nein", btn_no},
        {MessageTable::file, msg_save_first, "abbrechen", btn_cancel},
        {MessageTable::file, msg_confirm_data_path, "OK", btn_ok},
        {MessageTable::overview, msg_confirm_remove_column, "Nein", btn_no},
        {MessageTable::overview, msg_project_saved, "OK", btn_ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        x_Modul_VL s;
        // " 3" goes to every row, also to those that take no insertion and ignore it.
        const Value res = showAndPress(c.table, c.number, q(" 3"), q(c.press), s);
        EXPECT_EQ(std::get<qint32>(res), c.bit);
        EXPECT_EQ(s.msg_answer, c.bit);
    }
}

TEST(Nachricht, AMessageWithoutARowShowsOnlyOk) {
    x_Modul_VL s;
    // The layout check inside also makes sure that the other four buttons are hidden.
    const Value res = showAndPress(MessageTable::file, 4, q("x"), q("OK"), s);
    EXPECT_EQ(std::get<qint32>(res), btn_ok);
}

TEST(Nachricht, WiederholenAnswers16AndAnEmptyStyleKeepsTheStandardColours) {
    x_Modul_VL s;
    // The order is text, buttons, title, position, symbol, style. Buttons, position and symbol
    // share the type Value, so swapping two of them would still compile.
    MessageRequest r{q("Noch einmal ?"), qint32(btn_retry + btn_cancel),
                     q("Test"),          qint32(300),
                     qint32(200),        qint32(sym_match),
                     QString()};
    const MessageLayout expected = messageLayout(r);
    // The standard colour depends on the platform and its theme, so it is read from an untouched
    // dialog instead of being written as a number.
    const QColor standardWindow = QDialog().palette().color(QPalette::Window);
    ModalScript::expect([&](QDialog& d) {
        auto& w = dynamic_cast<nachricht&>(d);
        expectLaidOut(w, expected);
        EXPECT_EQ(w.Shape1->colour(), QColor(128, 128, 128));
        EXPECT_EQ(w.palette().color(QPalette::Window), standardWindow);
        EXPECT_TRUE(w.Command1[5]->styleSheet().isEmpty());
        platform::pressButton(d, q("wiederholen"));
    });
    NachrichtDisplay display(s);
    display.show(r);
    EXPECT_EQ(s.msg_answer, btn_retry);
}

TEST(Nachricht, OnlyAButtonClosesIt) {
    x_Modul_VL s;
    // Set to something other than OK beforehand, so that an attempt to close that recorded OK
    // would be noticed.
    s.msg_answer = btn_yes;
    ModalScript::expect([&](QDialog& d) {
        const Qt::WindowFlags f = d.windowFlags();
        EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(f & Qt::WindowTitleHint);

        // close() returns false when the window refuses. Escape is tried separately because
        // QDialog handles that key itself and would by default reject the dialog.
        EXPECT_FALSE(d.close());
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(s.msg_answer, btn_yes);
        platform::pressButton(d, q("OK"));
        EXPECT_FALSE(d.isVisible());
    });
    NachrichtDisplay display(s);
    Value res = qint32(msg_print_line_saved);
    showNumberedMessage(MessageTable::file, s, display, res, QString());
    EXPECT_EQ(std::get<qint32>(res), btn_ok);
}

TEST(Nachricht, StaysAboveTheWindowThatOpenedItAndCannotBeMinimised) {
    x_Modul_VL s;
    QWidget opener;
    // A top-level widget that was never shown may have no window handle. The comparison below
    // could then hold between two null pointers.
    opener.show();
    // The opener is not passed to the display, so being the active window is the only link between
    // the two.
    QApplication::setActiveWindow(&opener);
    ModalScript::expect([&](QDialog& d) {
        ASSERT_NE(d.windowHandle(), nullptr);
        EXPECT_EQ(d.windowHandle()->transientParent(), opener.windowHandle());
        d.setWindowState(Qt::WindowMinimized);
        // Lets the change of state be delivered, and undone by the window, before it is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.windowState(), Qt::WindowNoState);
        EXPECT_TRUE(d.isVisible());
        platform::pressButton(d, q("OK"));
    });
    NachrichtDisplay display(s);
    MessageRequest r{q("Hinweis"), qint32(btn_ok),   QString(), qint32(500),
                     qint32(500),  qint32(sym_none), q("210")};
    display.show(r);
    EXPECT_EQ(s.msg_answer, btn_ok);
}

TEST(Nachricht, EverySymbolIsDrawn) {
    std::vector<QImage> pictures;
    for (int pic = 1; pic <= 5; ++pic) {
        x_Modul_VL s;
        MessageRequest r{q("Bild"),   qint32(btn_ok), QString(), qint32(500),
                         qint32(500), qint32(pic),    q("210")};
        ModalScript::expect([&](QDialog& d) {
            auto& w = dynamic_cast<nachricht&>(d);
            const QImage window = w.grab().toImage();
            // Cuts the symbol's area out of a picture of the whole window, so the symbol is
            // compared as it appears on its background.
            pictures.push_back(window.copy(w.Image1[pic]->geometry()));
            platform::pressButton(d, q("OK"));
        });
        NachrichtDisplay display(s);
        display.show(r);
    }
    // One picture per window. A window that did not open would leave fewer, and the loops below
    // index five.
    ASSERT_EQ(pictures.size(), 5u);
    const QColor green(0, 192, 0);
    for (int i = 0; i < 5; ++i) {
        int painted = 0;
        for (int y = 0; y < pictures[i].height(); ++y)
            for (int x = 0; x < pictures[i].width(); ++x)
                painted += pictures[i].pixelColor(x, y) != green;
        // The area of 615 x 495 twips is 41 x 33 = 1353 pixels at 96 dpi. An eighth, in whole
        // numbers, is 169, so at least 170 pixels must differ from the green.
        EXPECT_GT(painted, pictures[i].width() * pictures[i].height() / 8) << "symbol " << i + 1;
        // Each pair is compared once. As all areas have the same size, equal images would mean the
        // same drawing under two numbers.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i + 1 << " and " << j + 1;
    }
}
