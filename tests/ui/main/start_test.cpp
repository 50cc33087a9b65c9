/*
 * Drives the start-up of the main window and its intro through real widgets. The shared state
 * starts with last_field at startup_pending; the first activation sets it to 0, disables the main
 * window and opens the intro, and leaving the intro by Weiter or by a close enables the main
 * window again. Closed windows are deleted later, so the tests flush deferred deletes before they
 * expect w.intro() to be null. The end of the program is counted in GuiState::endProgramCalls, and
 * the exact counts expected here need it to be zero when a test begins.
 */
#include "platform/platform.h"
#include "support/gui_state.h"
#include "ui/main/main_window.h"
#include "ui/main/program.h"
#include "ui/main/start.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The expected place of the intro is an offset from the main window's own position, given in twips
// and converted to pixels, so it holds wherever the main window stands.
QPoint introCorner(const QWidget& main) {
    using platform::twipsToPixels;
    return main.pos() + QPoint(twipsToPixels(40), twipsToPixels(400));
}

// A deferred delete waits for an event loop, and these tests run none. Sending those events by
// hand, with nullptr standing for whatever receiver, makes a closed intro really go away.
void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows a main window that still waits for its first activation; the tests trigger that activation
// themselves.
class StartUp : public ::testing::Test {
protected:
    StartUp() {
        // Away from the origin, an intro placed in screen coordinates instead of relative to the
        // main window would miss its expected corner.
        w.move(120, 80);
        w.show();
    }
    // The body runs before the members are destroyed, so windows closed by a test are deleted
    // while w and s still exist.
    ~StartUp() override {
        w.hide();
        deleteClosedWindows();
    }
    // Must stay declared before w: members are built in this order and destroyed in reverse, and w
    // is constructed with s.
    x_Modul_VL s;
    MainWindow w{s};
};
} // namespace

TEST_F(StartUp, FirstActivationDisablesTheMainWindowAndShowsTheIntroBesideIt) {
    // The fixture has already shown the window, so these two checks also prove that showing it
    // does not use up the first activation.
    EXPECT_EQ(s.last_field, startup_pending);
    EXPECT_EQ(w.intro(), nullptr);

    w.Form_Activate();

    EXPECT_EQ(s.last_field, 0);
    EXPECT_FALSE(w.isEnabled());
    start* intro = w.intro();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->isVisible());
    // Qt allows a child that is a window to be enabled while its parent is disabled, which an
    // ordinary child widget cannot be. Without this the user could not answer the intro.
    EXPECT_TRUE(intro->isEnabled());
    EXPECT_TRUE(intro->isWindow());
    // The main window is held back by being disabled, not by modality.
    EXPECT_FALSE(intro->isModal());
    EXPECT_TRUE(intro->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(intro->pos(), introCorner(w));
    EXPECT_TRUE(intro->Command1[2]->isEnabled());
    // It belongs to the main window, so that a click on the waiting main window does not bury it.
    ASSERT_NE(intro->windowHandle(), nullptr);
    EXPECT_EQ(intro->windowHandle()->transientParent(), w.windowHandle());
    EXPECT_EQ(intro->windowType(), Qt::Dialog);
}

TEST_F(StartUp, EnterInTheIntroGoesOnAndOnBeendenEndsTheProgram) {
    w.Form_Activate();
    start* intro = w.intro();
    // Key presses and focus need an active window, and the test activates the intro itself instead
    // of relying on the window system.
    QApplication::setActiveWindow(intro);
    EXPECT_EQ(intro->focusWidget(), intro->Command1[2]);
    // Command1[1] is beenden. Its request to end the program just raises the counter here, so the
    // intro stays open and the same test can go on to Weiter, Command1[2].
    intro->Command1[1]->setFocus();
    QTest::keyClick(intro->Command1[1], Qt::Key_Return);
    EXPECT_EQ(GuiState::endProgramCalls, 1);
    intro->Command1[2]->setFocus();
    QTest::keyClick(intro->Command1[2], Qt::Key_Return);
    deleteClosedWindows();
    EXPECT_EQ(w.intro(), nullptr);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(StartUp, WeiterEnablesTheMainWindowClosesTheIntroAndPutsTheFocusIntoTheConductivityBox) {
    w.Form_Activate();
    w.intro()->Command1[2]->click();
    deleteClosedWindows();

    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.intro(), nullptr);
    // focusWidget() names the child that last got the focus within the window, so this holds even
    // when the window itself is not active.
    EXPECT_EQ(w.focusWidget(), w.Text1[1]);
    EXPECT_EQ(GuiState::endProgramCalls, 0);
    EXPECT_EQ(s.last_field, 0);
}

TEST_F(StartUp, LaterActivationsShowNoIntro) {
    w.Form_Activate();
    w.intro()->Command1[2]->click();
    deleteClosedWindows();

    // Both routes are tried again, the direct call and the window system's event; with last_field
    // at 0 neither opens an intro.
    w.Form_Activate();
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activation);

    EXPECT_EQ(w.intro(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(s.last_field, 0);
}

TEST_F(StartUp, TheWindowSystemsActivationIsTheFirstActivationToo) {
    QEvent activation(QEvent::WindowActivate);
    // sendEvent() delivers at once and does not take ownership, so the same event on the stack can
    // be sent twice.
    QApplication::sendEvent(&w, &activation);
    ASSERT_NE(w.intro(), nullptr);
    start* first = w.intro();
    EXPECT_FALSE(w.isEnabled());

    // Coming back to the program while the intro is open shows no second one.
    QApplication::sendEvent(&w, &activation);
    EXPECT_EQ(w.intro(), first);
    // Comparing the pointer is not enough: a second intro could exist as a child of the main
    // window while intro() still returns the first.
    EXPECT_EQ(w.findChildren<start*>().size(), 1);
}

TEST_F(StartUp, AnIntroClosedByTheDesktopLeavesTheMainWindowUsable) {
    w.Form_Activate();
    ASSERT_NE(w.intro()->windowHandle(), nullptr);
    // Closes the native window as a desktop does, without passing through either button. The main
    // window must be enabled on this way too, or the user would be left with a program that takes
    // no input.
    w.intro()->windowHandle()->close();
    deleteClosedWindows();
    EXPECT_EQ(w.intro(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(GuiState::endProgramCalls, 0);
}

TEST_F(StartUp, BeendenInTheIntroEndsTheProgramAtOnce) {
    w.Form_Activate();
    w.intro()->Command1[1]->click();
    EXPECT_EQ(GuiState::endProgramCalls, 1);
}

TEST(Intro, ShowsItsDesignTexts) {
    x_Modul_VL s;
    MainWindow w(s);
    start intro(w);
    EXPECT_EQ(intro.Label1[0]->text(), QStringLiteral("pH-Wert -- Rechner VELTRONA-pH  für   "));
    EXPECT_EQ(intro.Label1[1]->text(), QStringLiteral("Plausibilitätsüberprüfung von Messwerten "));
    EXPECT_EQ(intro.Label1[2]->text(),
              QStringLiteral("Erfassung von pH-Werten in Heiz- und Kühlkreisläufen "));
    // Covers the headings as a group, so a further label in Label1 has to keep the same bold
    // Arial.
    for (QLabel* l : intro.Label1) {
        EXPECT_EQ(l->font().family(), QStringLiteral("Arial"));
        EXPECT_TRUE(l->font().bold());
    }
    EXPECT_EQ(intro.Label4->text(), QStringLiteral("Heizungs - Wasser"));
    EXPECT_EQ(intro.Label4->palette().color(QPalette::WindowText), QColor(128, 255, 128));
    EXPECT_EQ(intro.Label3[0]->text(),
              QStringLiteral("Die Software  errechnet auf Basis der erfassten Werte:"));
    // The runs of blanks inside these captions are part of the layout: together with the label's
    // width and font they decide where the text wraps, so they are compared exactly.
    EXPECT_EQ(intro.Label3[1]->text(),
              QStringLiteral("> Temperatur                               > Säurekapazität "
                             "Ks 4,3 / Ks8,2    > Basekapazität  Kb 8,2"));
    EXPECT_EQ(intro.Label3[2]->text(),
              QStringLiteral("- mit Temperatur-Sonde                - per Titration       "
                             "                        - per Titration"));
    EXPECT_EQ(
        intro.Label3[3]->text(),
        QStringLiteral("   folgende Werte:                                     > pH-Wert                    "
                       "                            > Hydrogencarbonat   HCO3                     > "
                       "Kohlendioxid CO2  frei + überschüssig     > Carbonat      CO3"));
    EXPECT_EQ(intro.Label3[4]->text(),
              QStringLiteral("Die Erfassung der  Mess-Parameter  sind  sorgfältig + nach "
                             "Anleitung vorzunehmen !    Dies garantiert genaue Ergebnisse."));
    EXPECT_EQ(intro.Label3[5]->text(),
              QStringLiteral(" - - - und  führt  eine  Plausibilitäts -              "
                             "Kontrolle  der  Messwerte durch."));
    EXPECT_EQ(intro.Label2[0]->text(), QStringLiteral("Bezug über:"));
    // These lines just have to hold some text; trimming keeps a caption of mere blanks from
    // passing.
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(intro.Label2[i]->text().trimmed().isEmpty()) << i;
    EXPECT_EQ(intro.Command1[1]->text(), QStringLiteral("beenden"));
    EXPECT_EQ(intro.Command1[2]->text(), QStringLiteral("Weiter"));
}

namespace {
// The lines a word-wrapped label shows, laid out as the label lays out its plain text, without the
// blanks around them.
std::string shownLines(const QLabel* label) {
    QTextDocument doc;
    // A text document has a margin by default, which would narrow the lines and move the breaks.
    doc.setDocumentMargin(0);
    doc.setDefaultFont(label->font());
    doc.setPlainText(label->text());
    // The wrapping width is the label's inner area, without its frame.
    doc.setTextWidth(label->contentsRect().width());
    doc.size(); // lays the text out
    QStringList lines;
    // A block is one paragraph and may wrap into several lines; textStart() counts from the start
    // of the block, so the piece is cut from the block's own text.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append(b.text().mid(line.textStart(), line.textLength()).trimmed());
        }
    }
    return lines.join(QStringLiteral(" | ")).toStdString();
}
} // namespace

TEST(Intro, ItemsOfTheLongCaptionsStartOnLinesOfTheirOwn) {
    x_Modul_VL s;
    MainWindow w(s);
    start intro(w);
    // The caption has no line breaks of its own, so a result such as three pieces joined by bars
    // shows that its blanks push the second and third item onto new lines.
    EXPECT_EQ(shownLines(intro.Label3[1]),
              std::string("> Temperatur | > Säurekapazität Ks 4,3 / Ks8,2 | > Basekapazität  Kb 8,2"));
    EXPECT_EQ(shownLines(intro.Label3[2]),
              std::string("- mit Temperatur-Sonde | - per Titration | - per Titration"));
    EXPECT_EQ(shownLines(intro.Label3[3]),
              std::string("folgende Werte: | > pH-Wert | > Hydrogencarbonat   HCO3 | > Kohlendioxid CO2  "
                          "frei + überschüssig | > Carbonat      CO3"));
    EXPECT_EQ(shownLines(intro.Label3[4]),
              std::string("Die Erfassung der  Mess-Parameter  sind  sorgfältig + nach Anleitung vorzunehmen "
                          "! | Dies garantiert genaue Ergebnisse."));
    EXPECT_EQ(shownLines(intro.Label3[5]),
              std::string("- - - und  führt  eine  Plausibilitäts - | Kontrolle  der  Messwerte durch."));
    // Each label is high enough for all its lines.
    for (int i = 1; i <= 5; ++i) {
        const QLabel* l = intro.Label3[i];
        // heightForWidth() is the height the wrapped text needs at the present width; a lower
        // label would cut off its last line.
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << i;
    }
}

TEST(Program, StartsIntoTheMainWindowWithTheIntro) {
    Program program;
    // No event loop runs here, so the first activation must already have happened when start()
    // returns.
    program.start();
    ASSERT_NE(program.main, nullptr);
    EXPECT_TRUE(program.main->isVisible());
    EXPECT_FALSE(program.main->isEnabled());
    ASSERT_NE(program.main->intro(), nullptr);
    EXPECT_TRUE(program.main->intro()->isVisible());
    EXPECT_EQ(program.main->intro()->pos(), introCorner(*program.main));
    EXPECT_EQ(program.state.last_field, 0);
    EXPECT_EQ(program.state.app_path, GuiState::programFolder);

    // The menus and dialogs that the toolkit draws speak German, as the box's context menu.
    std::unique_ptr<QMenu> menu(program.main->Text1[1]->createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts.append(a->text().section(u'\t', 0, 0));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Einf&ügen"))) << texts.join(u'|').toStdString();
}
