/*
 * Types, pastes and drops input into the main window's boxes and checks what the window then
 * stores, shows, locks and reports. The fixture types into a box, leaves it with a key, a click or
 * a window change, and the test then compares the stored numbers and texts with the boxes and
 * labels. The edit flag ties the steps together: a change to a box raises it, and leaving the box
 * tests the input if it is up. Messages are modal, so a test queues its answer before the input
 * that raises one. A second chain runs the same inputs through the calculation without a window
 * and supplies the expected values for whole analyses.
 */
#include "chemistry/subcalc.h"
#include "messages/message_tables.h"
#include "messages/nachricht.h"
#include "platform/platform.h"
#include "support/fakes.h"
#include "support/main_window_chemistry.h"
#include "support/modal_script.h"
#include "ui/main/main_window.h"
#include "ui/main/program.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Decodes UTF-8, so that characters such as ° and µ in plain literals and in the const char*
// columns of the case tables compare correctly with the window's texts.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

const QColor kWhite(255, 255, 255);
const QColor kLockedGrey(128, 128, 128);

// The main window shown and active, with the chemistry of the program around it and the message window
// answered through ModalScript. The first activation is over, so no intro window waits.
class FieldInput : public ::testing::Test, protected MainWindowWithChemistry {
protected:
    // Every test starts with the cursor in box 1 and no box recorded as left, so a later value of
    // last_field comes from the test's own moves.
    FieldInput() {
        s.last_field = 0;
        w.show();
        activate();
        w.Text1[1]->setFocus();
    }
    // The bases are destroyed after this body, so the window is hidden while everything around it
    // still exists.
    ~FieldInput() override { w.hide(); }

    // A message window shown offscreen may leave the main window inactive, where the focus moves
    // without any focus events; a user has the window active again before typing on.
    void activate() {
        QApplication::setActiveWindow(&w);
        // A failed ASSERT leaves this helper but not the test that called it; the calling test
        // runs on with the failure recorded.
        ASSERT_TRUE(w.isActiveWindow());
    }

    // Clicks into box ix, which leaves the box that has the focus, selects what it shows and types the
    // keys over it.
    void type(int ix, const QString& keys) {
        // With an empty string for the keys this just moves the focus and selects the text, which
        // the tests use to enter a box without making an edit.
        activate();
        w.Text1[ix]->setFocus();
        w.Text1[ix]->selectAll();
        QTest::keyClicks(w.Text1[ix], keys);
    }
    // The key goes to whatever widget has the focus, not to a given box, so a test that expected
    // the focus elsewhere fails in its later checks.
    void press(Qt::Key key) {
        activate();
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    // Types into box ix and leaves it with Enter.
    void enter(int ix, const QString& keys) {
        type(ix, keys);
        press(Qt::Key_Return);
    }

    // The index range has gaps where no box exists, hence the null test. The result is -1 when the
    // focus is on no box or the window is inactive.
    int focusedBox() const {
        for (int i = 0; i <= 40; ++i)
            if (w.Text1[i] && w.Text1[i] == QApplication::focusWidget()) return i;
        return -1;
    }
    // Not the plain opposite of open(): a read-only box that is still white satisfies neither, so
    // a test that checks one of them checks the behaviour and the colour together.
    bool locked(int ix) const {
        return w.Text1[ix]->isReadOnly() && w.Text1[ix]->palette().color(QPalette::Base) == kLockedGrey;
    }
    bool open(int ix) const {
        return !w.Text1[ix]->isReadOnly() && w.Text1[ix]->palette().color(QPalette::Base) == kWhite;
    }

    // Has to run before the input that raises the message, because the message window opens and is
    // answered inside that key press. A null pointer is accepted when the text does not matter.
    void answerOk(QString* shownText) { answerMessageOk(shownText); }
};
} // namespace

TEST_F(FieldInput, PhSevenFiveWithEnterIsStoredRecalculatedAndLocksKs82) {
    // Ks8,2 goes in first, while no pH is stored and box 4 is still open; the pH typed next has to
    // take it out again.
    enter(4, QStringLiteral("0,5"));
    ASSERT_EQ(s.value_texts[4], QStringLiteral("0,5000"));
    EXPECT_TRUE(open(4));

    enter(2, QStringLiteral("7,5"));

    EXPECT_EQ(focusedBox(), 3);
    // Fixed counts in ten-thousandths, so 7,5 is 75000 units and is shown with four decimals as
    // 7,5000.
    EXPECT_EQ(s.values[2].units(), 75000);
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("7,5000"));
    // This is the box that was left, not box 3, which has the focus by now.
    EXPECT_EQ(s.last_field, 2);
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
    EXPECT_FALSE(s.edit_flag);
    EXPECT_EQ(w.Label2[9]->text(), QString()); // no temperature, no pH at 25 C
    EXPECT_EQ(s.values[4].units(), 0);
    EXPECT_EQ(s.value_texts[4], QString());
    EXPECT_EQ(w.Text1[4]->text(), QString());
    EXPECT_TRUE(locked(4));
    EXPECT_TRUE(open(6));
}

// From 1,0000 up to but not including 8,2000 box 4 is locked; from 8,2000 on it is box 6; below
// 1,0000 both stay open. The cases sit one unit on either side of the bounds: 9999 and 10000,
// 81999 and 82000.
TEST_F(FieldInput, TheLockFollowsTheStoredPhWithExactBoundsAndTakesTheExcludedCapacityOut) {
    const struct Case {
        qint64 ph; // ten-thousandths
        bool ksLocked;
        bool kbLocked;
    } cases[] = {
        {0, false, false},    {9999, false, false}, {10000, true, false}, {75000, true, false},
        {81999, true, false}, {82000, false, true}, {82001, false, true}, {120000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ph);
        s.eraseAnalysis();
        // Stored directly, since a typed pH has to lie between 4 and 12 and could not reach the
        // lower bound of the lock.
        s.values[2] = Fixed::fromUnits(c.ph);
        // Both capacities, as no input allows them together, to see which one the lock takes out.
        for (int f : {4, 6}) {
            s.values[f] = Fixed::fromUnits(3000);
            s.value_texts[f] = QStringLiteral("0,3000");
        }
        // This one call has to bring the locks, the stored capacities and the boxes in line; the
        // test makes no separate redisplay.
        w.berechnen();
        EXPECT_EQ(locked(4), c.ksLocked);
        EXPECT_EQ(open(4), !c.ksLocked);
        EXPECT_EQ(locked(6), c.kbLocked);
        EXPECT_EQ(open(6), !c.kbLocked);
        // A locked capacity must lose both its text and its number, while the other one keeps
        // 0,3000. A number left behind would still count in the results although its box is empty.
        EXPECT_EQ(s.value_texts[4].isEmpty(), c.ksLocked);
        EXPECT_EQ(s.values[4].isZero(), c.ksLocked);
        EXPECT_EQ(s.value_texts[6].isEmpty(), c.kbLocked);
        EXPECT_EQ(s.values[6].isZero(), c.kbLocked);
        EXPECT_EQ(w.Text1[4]->text(), s.value_texts[4]);
        EXPECT_EQ(w.Text1[6]->text(), s.value_texts[6]);
    }
}

TEST_F(FieldInput, TypedPhOfEightTwoLocksKb82AndClearingThePhUnlocksBoth) {
    enter(6, QStringLiteral("0,2"));
    enter(2, QStringLiteral("8,2"));
    EXPECT_TRUE(locked(6));
    EXPECT_TRUE(open(4));
    EXPECT_EQ(s.value_texts[6], QString());
    EXPECT_EQ(focusedBox(), 3);

    // The space empties the box at once, but the locks are checked after Enter, when the empty
    // input has been tested and recalculated.
    type(2, QStringLiteral(" "));
    EXPECT_EQ(w.Text1[2]->text(), QString());
    press(Qt::Key_Return);
    EXPECT_EQ(s.values[2].units(), 0);
    EXPECT_TRUE(open(4));
    EXPECT_TRUE(open(6));
    // An emptied field takes the focus back.
    EXPECT_EQ(focusedBox(), 2);
}

TEST_F(FieldInput, TheKeyFilterLetsThroughDigitsCommaPointLessThanAndBackspace) {
    for (QChar c : QStringLiteral("1234567890,.<")) {
        SCOPED_TRACE(QString(c).toStdString());
        // Flag and box are reset for each character, so one that is let through cannot hide
        // another that is refused.
        s.edit_flag = false;
        w.Text1[1]->clear();
        QTest::keyClicks(w.Text1[1], QString(c));
        EXPECT_EQ(w.Text1[1]->text(), QString(c));
        EXPECT_TRUE(s.edit_flag);
    }
    s.edit_flag = false;
    // The box still holds the "<" of the last round, so Backspace has one character to remove and
    // must raise the flag itself.
    QTest::keyClick(w.Text1[1], Qt::Key_Backspace);
    EXPECT_EQ(w.Text1[1]->text(), QString());
    EXPECT_TRUE(s.edit_flag);
}

TEST_F(FieldInput, RefusedKeysAndKeysWithoutACharacterSetNoFlagAndLeavingTestsNothing) {
    enter(1, QStringLiteral("450"));
    // Clears the change mark that the accepted 450 has set, so that the check at the end shows
    // whether leaving the box tested anything again.
    s.file_state[fstate::save_state].clear();
    ASSERT_EQ(focusedBox(), 2);

    type(1, QString());
    // Moving the cursor drops the selection. A key wrongly let through would then appear in the
    // middle of 450,0000, and one that replaced the selection cannot be mistaken for a refusal.
    w.Text1[1]->setCursorPosition(2);
    QTest::keyClicks(w.Text1[1], q("a-e+x;"));
    // An umlaut lies beyond ASCII, so its key event is built by hand with the character as its
    // text.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, q("ä"));
    QApplication::sendEvent(w.Text1[1], &umlaut);
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("450,0000"));
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Escape, Qt::Key_Shift})
        QTest::keyClick(w.Text1[1], k);
    EXPECT_FALSE(s.edit_flag);

    w.Text1[3]->setFocus();
    // Leaving a box records it even when there is no edit to test; only the test of the input and
    // the change mark depend on the flag.
    EXPECT_EQ(s.last_field, 1);
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
    EXPECT_EQ(s.values[1].units(), 4500000);
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("450,0000"));
}

// The Delete key changes the text without raising the edit flag, so box and stored value differ
// until something redisplays the window.
TEST_F(FieldInput, DeletingWithTheDeleteKeyOnlyTestsNothingAndTheNextRedisplayShowsTheStoredText) {
    enter(2, QStringLiteral("7,5"));
    s.file_state[fstate::save_state].clear();

    type(2, QString());
    // Puts the cursor in front of the text and drops the selection, so the two Deletes remove "7"
    // and "," and leave "5000".
    w.Text1[2]->setCursorPosition(0);
    QTest::keyClick(w.Text1[2], Qt::Key_Delete);
    QTest::keyClick(w.Text1[2], Qt::Key_Delete);
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("5000"));
    EXPECT_FALSE(s.edit_flag);
    press(Qt::Key_Return);
    EXPECT_EQ(focusedBox(), 3);
    EXPECT_EQ(s.values[2].units(), 75000);
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("5000"));

    // An accepted input in another box redisplays this one too, which replaces the leftover "5000"
    // with the stored 7,5000.
    enter(3, QStringLiteral("12"));
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("7,5000"));
}

TEST_F(FieldInput, SpaceEmptiesTheTemperatureAtOnceAndLeavingTestsTheEmptyInput) {
    enter(5, QStringLiteral("2"));
    enter(6, QStringLiteral("0,3"));
    enter(3, QStringLiteral("12"));
    enter(2, QStringLiteral("7,5"));
    ASSERT_FALSE(s.value_texts[13].isEmpty());
    s.file_state[fstate::save_state].clear();

    // The space clears the number and the text in the store as well as the box, before the box is
    // left. The flag stays up, so the results still wait for the leave.
    type(3, QStringLiteral(" "));
    EXPECT_EQ(w.Text1[3]->text(), QString());
    EXPECT_EQ(s.values[3].units(), 0);
    EXPECT_EQ(s.value_texts[3], QString());
    EXPECT_EQ(focusedBox(), 3);
    EXPECT_TRUE(s.edit_flag);

    press(Qt::Key_Return);
    EXPECT_EQ(focusedBox(), 3);
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
    // These results depend on the temperature and must go with it. Field 21 is shown in a text
    // box, and Label2[21] is a caption instead, so the label check stops below 20.
    for (int f : {7, 11, 12, 13, 14, 15, 21}) {
        EXPECT_EQ(s.value_texts[f], QString()) << f;
        if (f < 20) EXPECT_EQ(w.Label2[f]->text(), QString()) << f;
    }
    // The other inputs survive; clearing the temperature takes out results, not what the user
    // typed elsewhere.
    EXPECT_EQ(s.value_texts[5], QStringLiteral("2,0000"));
}

TEST_F(FieldInput, SpaceInTheHardnessResultBoxesChangesNothing) {
    s.values[21] = Fixed::fromUnits(35000);
    s.value_texts[21] = QStringLiteral("3,500");
    w.darstellen();
    type(21, QStringLiteral(" "));
    EXPECT_EQ(w.Text1[21]->text(), QStringLiteral("3,500"));
    EXPECT_EQ(s.value_texts[21], QStringLiteral("3,500"));
    EXPECT_FALSE(s.edit_flag);
}

// Enter and Down walk 1 to 6, 20, 23 to 26 and then wrap to 1, while Up stops at 1. Boxes 21 and
// 22 are never a target, but the focus can start in them after a click.
TEST_F(FieldInput, EnterDownAndUpMoveTheFocusPastTheHardnessResultsAndALockedCapacity) {
    enum Lock { none, ks82, kb82 };
    const struct Move {
        int from;
        Qt::Key key;
        Lock lock;
        int to;
    } moves[] = {
        {1, Qt::Key_Down, none, 2},    {1, Qt::Key_Up, none, 1},       {2, Qt::Key_Return, none, 3},
        {2, Qt::Key_Up, none, 1},      {3, Qt::Key_Down, none, 4},     {3, Qt::Key_Enter, ks82, 5},
        {3, Qt::Key_Up, none, 2},      {4, Qt::Key_Down, none, 5},     {4, Qt::Key_Up, none, 3},
        {5, Qt::Key_Down, none, 6},    {5, Qt::Key_Down, kb82, 20},    {5, Qt::Key_Up, none, 4},
        {5, Qt::Key_Up, ks82, 3},      {6, Qt::Key_Return, none, 20},  {6, Qt::Key_Up, none, 5},
        {20, Qt::Key_Down, none, 23},  {20, Qt::Key_Up, none, 20},     {21, Qt::Key_Down, none, 23},
        {21, Qt::Key_Up, none, 20},    {22, Qt::Key_Return, none, 23}, {22, Qt::Key_Up, none, 20},
        {23, Qt::Key_Down, none, 24},  {23, Qt::Key_Up, none, 20},     {24, Qt::Key_Down, none, 25},
        {24, Qt::Key_Up, none, 23},    {25, Qt::Key_Down, none, 26},   {25, Qt::Key_Up, none, 24},
        {26, Qt::Key_Return, none, 1}, {26, Qt::Key_Down, none, 1},    {26, Qt::Key_Up, none, 25},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << m.from << " key " << m.key << " lock " << m.lock);
        // A pH of 7 lies in the range that locks box 4, a pH of 9 in the one that locks box 6, and
        // 0 leaves both open, so Down from 5 goes to 6 or, with box 6 locked, to 20.
        s.values[2] = Fixed::fromInt(m.lock == ks82 ? 7 : m.lock == kb82 ? 9 : 0);
        w.darstellen();
        activate();
        w.Text1[m.from]->setFocus();
        QTest::keyClick(w.Text1[m.from], m.key);
        EXPECT_EQ(focusedBox(), m.to);
        // Where the focus stays put, as with Up in box 1, no box is left and last_field may still
        // hold the value of an earlier move.
        if (m.to != m.from) EXPECT_EQ(s.last_field, m.from);
    }
}

TEST_F(FieldInput, SwitchingToAnotherWindowLeavesTheBoxAndAMenuOverTheBoxDoesNot) {
    type(1, QStringLiteral("450"));
    // A focus loss with the popup reason is what a context menu causes. It must not count as a
    // leave, or the half-typed input would be tested while the menu is open.
    QFocusEvent menuOpens(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(w.Text1[1], &menuOpens);
    EXPECT_TRUE(s.edit_flag);
    EXPECT_EQ(s.value_texts[1], QString());

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_FALSE(s.edit_flag);
    EXPECT_EQ(s.value_texts[1], QStringLiteral("450,0000"));
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("450,0000"));
    EXPECT_EQ(s.last_field, 1);
    // The program the user went to keeps the activation.
    QCoreApplication::processEvents();
    EXPECT_TRUE(other.isActiveWindow());
    // QWidget::focusWidget() remembers the box inside an inactive window, where
    // QApplication::focusWidget() would not name it; the user comes back to the same box.
    EXPECT_EQ(w.focusWidget(), w.Text1[1]);
}

TEST_F(FieldInput, ARejectedInputGetsTheFocusBackAndMarksTheChangeAllTheSame) {
    const struct Case {
        int ix;
        const char* typed;
        const char* range; // in the message
        int focus;         // after Enter
    } cases[] = {
        {3, "95", "1-90 °C", 3},
        {23, "800", "0,1 - 700", 23},
        {26, "25", "0,01 - 20", 26},
        {2, "3", "4- 12", 3}, // a refused pH goes without taking the focus back
        {1, "6000", "0,5 - 5000 µS/cm", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ix);
        // Cleared for each case, because the refusal itself has to set the mark: it empties the
        // stored field, and that is a change.
        s.file_state[fstate::save_state].clear();
        QString shown;
        answerOk(&shown);
        enter(c.ix, q(c.typed));
        // The queued answer has been used up, which proves that the message appeared.
        EXPECT_TRUE(ModalScript::empty());
        EXPECT_TRUE(shown.contains(q(c.range))) << shown.toStdString();
        EXPECT_EQ(focusedBox(), c.focus);
        EXPECT_EQ(s.value_texts[c.ix], QString());
        EXPECT_EQ(w.Text1[c.ix]->text(), QString());
        EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
        EXPECT_EQ(s.last_field, c.ix);
    }
}

TEST_F(FieldInput, AValueBelowTheDetectionLimitPassesTheKeysAndEmptiesTheFieldSilently) {
    enter(1, QStringLiteral("450"));
    // No answer is queued, so no message is expected. The text replaces the stored 450 by an empty
    // field, and unlike an emptied pH or temperature the focus moves on.
    type(1, QStringLiteral("<0,5"));
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("<0,5"));
    press(Qt::Key_Return);
    EXPECT_EQ(s.values[1].units(), 0);
    EXPECT_EQ(w.Text1[1]->text(), QString());
    EXPECT_EQ(focusedBox(), 2);
}

TEST_F(FieldInput, TheConductivityButtonShowsTheValueAtTheWaterTemperatureAndBack) {
    // The button needs both a conductivity and a temperature, so it stays disabled after the first
    // input and is enabled by the second.
    EXPECT_FALSE(w.Command3->isEnabled());
    enter(1, QStringLiteral("1000"));
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_EQ(w.Command3->text(), QStringLiteral("bei Temp."));
    enter(3, QStringLiteral("10"));
    EXPECT_TRUE(w.Command3->isEnabled());
    EXPECT_EQ(w.Command3->text(), q("bei 10,0000 °C ?"));

    // The click changes the display alone: 1000 at 25 °C appears as 685 for 10 °C, while the
    // stored number and text stay at 1000,0000. The button's caption names the state that the next
    // click leads to.
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("685"));
    EXPECT_EQ(w.Command3->text(), q("bei 25 °C ?"));
    EXPECT_EQ(w.Label7->text(), q("10,0000 °C"));
    EXPECT_EQ(s.values[1].units(), 10000000);
    EXPECT_EQ(s.value_texts[1], QStringLiteral("1000,0000"));

    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("1000,0000"));
    EXPECT_EQ(w.Command3->text(), q("bei 10,0000 °C ?"));
    EXPECT_EQ(w.Label7->text(), q("25 °C"));

    // A typed change elsewhere redisplays the 25 C state.
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    enter(25, QStringLiteral("20"));
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("1000,0000"));
    EXPECT_EQ(w.Label7->text(), q("25 °C"));
    EXPECT_EQ(w.Command3->text(), q("bei 10,0000 °C ?"));

    // What is typed over the value at the water temperature is a value at 25 C.
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    enter(1, QStringLiteral("900"));
    EXPECT_EQ(s.values[1].units(), 9000000);
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("900,0000"));
    EXPECT_EQ(w.Command3->text(), q("bei 10,0000 °C ?"));
}

TEST_F(FieldInput, DatenkillEmptiesTheWindowUnlessTheRedisplayIsSuppressed) {
    enter(1, QStringLiteral("450"));
    enter(2, QStringLiteral("7,5"));
    enter(3, QStringLiteral("12"));
    enter(5, QStringLiteral("2"));
    enter(6, QStringLiteral("0,3"));
    ASSERT_FALSE(w.Label2[11]->text().isEmpty());
    ASSERT_TRUE(locked(4));

    s.has_data = true;
    // With 1 the store is emptied but the window keeps its old contents; with 0, further down, the
    // boxes, labels, locks and button follow.
    w.datenkill(1);
    EXPECT_EQ(s.values[2].units(), 0);
    EXPECT_EQ(s.value_texts[11], QString());
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
    EXPECT_FALSE(s.has_data);
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("7,5000"));
    EXPECT_FALSE(w.Label2[11]->text().isEmpty());

    s.edit_flag = true;
    w.datenkill(0);
    EXPECT_FALSE(s.edit_flag);
    for (int i = 1; i <= 26; ++i) {
        if (w.Text1[i]) EXPECT_EQ(w.Text1[i]->text(), QString()) << i;
        if (i >= 7 && i <= 15) EXPECT_EQ(w.Label2[i]->text(), QString()) << i;
    }
    EXPECT_TRUE(open(4));
    EXPECT_TRUE(open(6));
    EXPECT_FALSE(w.Command3->isEnabled());
}

TEST_F(FieldInput, ARunTimeErrorWhileLeavingABoxIsReportedAndTheProgramGoesOn) {
    enter(1, QStringLiteral("450"));
    // Neither typing nor pasting gives a box so long a number; set, it stands for a text that overflows.
    type(1, QString());
    w.Text1[1]->setText(QStringLiteral("9999999999999999999"));
    // setText() does not pass the key filter and raises no flag, so it is raised here; otherwise
    // the leave would skip the input.
    s.edit_flag = true;
    press(Qt::Key_Return);

    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].res, error_report);
    // The report carries the error number and the place where the error was caught.
    EXPECT_EQ(errors.reports[0].tz, QStringLiteral(" 6 main_T1_lostfocus"));
    // The overflow comes before anything is stored, and neither the recalculation nor the redisplay
    // runs after it.
    EXPECT_EQ(s.values[1].units(), 4500000);
    EXPECT_EQ(s.value_texts[1], QStringLiteral("450,0000"));
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("9999999999999999999"));
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
    EXPECT_FALSE(s.edit_flag);
    EXPECT_EQ(focusedBox(), 2);

    // The next accepted input redisplays all boxes, and the overflowing text gives way to the
    // stored 450,0000 without a second report.
    enter(2, QStringLiteral("7,5"));
    EXPECT_EQ(s.values[2].units(), 75000);
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("450,0000"));
    EXPECT_EQ(errors.reports.size(), 1u);
}

namespace {
// The same inputs through the core alone: the input check, the capacity that the pH excludes taken
// out, the ten steps.
class CoreChain : public RecordingChemistry {
public:
    // The excluded capacity is emptied between the check and the calculation. Left until later, it
    // would still feed results that the pH no longer allows.
    void input(int ix, const QString& typed) {
        s.last_field = static_cast<qint16>(ix);
        QString ein = typed;
        int fh = 0;
        calc.checkeingabe(ix, ein, fh);
        calc.emptyLockedCapacity();
        calc.berechnen();
    }
    // An index that has no recorded caption yields an empty text, which compares equal to an empty
    // label.
    QString caption(int index) const {
        const auto it = captions.captions.find(index);
        return it == captions.captions.end() ? QString() : it->second;
    }
};

struct Typed {
    int ix;
    const char* text;
};
struct Analysis {
    const char* name;
    std::vector<Typed> inputs; // in the order that Enter walks through the boxes
    int without;               // the result that the locked capacity leaves empty
};

// The inputs have to follow the walk of the focus, since the test types wherever Enter has led.
// Box 4 is therefore absent below pH 8,2 and box 6 from 8,2 on, and 21 and 22 are absent as
// results.
const Analysis kAnalyses[] = {
    {"heating water below pH 8.2",
     {{1, "450"},
      {2, "7,3"},
      {3, "12"},
      {5, "3,2"},
      {6, "0,3"},
      {20, "12"},
      {23, "60"},
      {24, "15"},
      {25, "25"},
      {26, "0,1"}},
     8}, // no Ks8,2, no pH from it
    {"alkaline heating water",
     {{1, "800"},
      {2, "8,6"},
      {3, "20"},
      {4, "0,2"},
      {5, "4"},
      {20, "15"},
      {23, "80"},
      {24, "12"},
      {25, "40"},
      {26, "0,05"}},
     14}, // no Kb8,2, no excess carbon dioxide
};
} // namespace

TEST_F(FieldInput, AWholeAnalysisTypedFieldByFieldShowsWhatTheCoreComputesAfterEveryInput) {
    for (const Analysis& a : kAnalyses) {
        SCOPED_TRACE(a.name);
        w.datenkill(0);
        activate();
        w.Text1[1]->setFocus();
        // A new chain for each analysis matches the window, which has just been emptied.
        CoreChain core;
        for (const Typed& t : a.inputs) {
            SCOPED_TRACE(t.ix);
            // The box is reached by Enter alone; the test does not set the focus, so a wrong step
            // in the walk ends the test here.
            ASSERT_EQ(focusedBox(), t.ix);
            // A completed hardness stands in its box; the user types over it.
            w.Text1[t.ix]->selectAll();
            QTest::keyClicks(w.Text1[t.ix], q(t.text));
            press(Qt::Key_Return);
            core.input(t.ix, q(t.text));

            // Compared after every input and not just at the end, so a result that is wrong for a
            // half-filled analysis shows up at the input that caused it.
            for (int f = 0; f <= 40; ++f) {
                EXPECT_EQ(s.values[f], core.s.values[f]) << f;
                EXPECT_EQ(s.value_texts[f], core.s.value_texts[f]) << f;
                if (w.Text1[f]) EXPECT_EQ(w.Text1[f]->text(), core.s.value_texts[f]) << f;
            }
            for (int f = 7; f <= 15; ++f)
                EXPECT_EQ(w.Label2[f]->text(), core.s.value_texts[f]) << f;
            EXPECT_EQ(w.Label2[20]->text(), core.caption(20));
            EXPECT_EQ(w.Label2[21]->text(), core.caption(21));
        }
        EXPECT_TRUE(core.display.shown.empty());
        EXPECT_TRUE(errors.reports.empty());
        // Checks both directions: the result named by the analysis is empty, and the other eight
        // are filled.
        for (int f = 7; f <= 15; ++f)
            EXPECT_EQ(w.Label2[f]->text().isEmpty(), f == a.without) << f;
        for (int f : {21, 22})
            EXPECT_FALSE(w.Text1[f]->text().isEmpty()) << f;
        EXPECT_FALSE(w.Label2[20]->text().isEmpty());
    }
}

TEST_F(FieldInput, NoResultStandsOnTheKs82ThatAPhBelowEightTwoTakesOut) {
    enter(5, QStringLiteral("2"));
    enter(3, QStringLiteral("12"));
    enter(4, QStringLiteral("0,5"));
    ASSERT_EQ(s.value_texts[4], QStringLiteral("0,5000"));
    // From Ks8,2 there are a pH of its own, a pH of the capacities and the polynomial pH.
    ASSERT_FALSE(w.Label2[7]->text().isEmpty());
    ASSERT_FALSE(w.Label2[8]->text().isEmpty());
    ASSERT_FALSE(w.Label2[21]->text().isEmpty());

    // This pH excludes Ks8,2, so the results drawn from it must disappear in the same
    // recalculation, not at the next input.
    enter(2, QStringLiteral("7,5"));

    EXPECT_TRUE(locked(4));
    EXPECT_EQ(s.value_texts[4], QString());
    EXPECT_EQ(w.Label2[8]->text(), QString());
    EXPECT_EQ(s.value_texts[8], QString());
    EXPECT_EQ(w.Label2[7]->text(), QString());
    EXPECT_EQ(s.value_texts[7], QString());
    EXPECT_EQ(w.Label2[21]->text(), QString());
    // The pH at 25 °C rests on the typed pH and the temperature, so it is present while the others
    // are gone.
    EXPECT_FALSE(w.Label2[9]->text().isEmpty());
}

TEST_F(FieldInput, AMessageInTheMiddleOfTheRecalculationIsAnsweredAndTheRecalculationGoesOn) {
    CoreChain core;
    for (const Typed t : {Typed{1, "10"}, Typed{3, "20"}}) {
        enter(t.ix, q(t.text));
        core.input(t.ix, q(t.text));
    }
    // Above pH 8.3 a conductivity of 10 uS/cm is below what the hydroxide alone conducts.
    core.input(2, QStringLiteral("10"));
    ASSERT_EQ(core.display.shown.size(), 1u);
    const MessageRequest expected = numberedMessage(MessageTable::input, msg_lf_ph_mismatch, QString());
    ASSERT_EQ(core.display.shown[0].u, expected.u);

    QString shown;
    // The script runs inside the Enter further down, in the middle of the recalculation.
    // Activating the dialog by hand makes box 3 lose the focus even where the platform would not
    // do so offscreen.
    ModalScript::expect([&](QDialog& d) {
        shown = qobject_cast<nachricht*>(&d)->Label6->text();
        // The message window takes the focus from the box that the Enter has just moved it into.
        QApplication::setActiveWindow(&d);
        EXPECT_FALSE(w.isActiveWindow());
        EXPECT_TRUE(platform::pressButton(d, QStringLiteral("OK")));
    });
    enter(2, QStringLiteral("10"));

    // The label shows the message without the carriage returns that the message table's text
    // contains, so they are removed before comparing.
    EXPECT_EQ(shown, QString(core.display.shown[0].t).remove(QLatin1Char('\r')));
    // The leave of box 3 that the message caused is no input of the user.
    EXPECT_EQ(s.last_field, 2);
    EXPECT_EQ(w.focusWidget(), w.Text1[3]);
    // The window takes the activation back, so that the next leave is a leave again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), w.Text1[3]);
    // All fields must match the chain that had no window to interrupt it, so the message cost no
    // step of the recalculation.
    for (int f = 0; f <= 40; ++f)
        EXPECT_EQ(s.value_texts[f], core.s.value_texts[f]) << f;
    EXPECT_EQ(w.Label2[9]->text(), core.s.value_texts[9]);
    EXPECT_FALSE(w.Label2[9]->text().isEmpty());
    EXPECT_EQ(w.Label2[20]->text(), core.caption(20));
    EXPECT_FALSE(w.Label2[20]->text().isEmpty());
}

TEST_F(FieldInput, TheFocusPutBackAfterARefusalTestsNothingMore) {
    enter(23, QStringLiteral("60"));
    enter(20, QStringLiteral("10"));
    s.file_state[fstate::save_state].clear();

    answerOk(nullptr);
    type(25, QStringLiteral("600"));
    // A click into the magnesium box leaves the chloride box; the refusal brings the focus back, and
    // the magnesium box, which the focus only passed, counts as neither left nor handled.
    w.Text1[24]->setFocus();
    EXPECT_EQ(focusedBox(), 25);
    EXPECT_EQ(s.last_field, 25);
    EXPECT_EQ(s.value_texts[25], QString());
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
}

TEST_F(FieldInput, AValueStillInItsBoxIsTakenInBeforeACommandAndNothingElseIs) {
    type(2, QStringLiteral("7,5"));
    ASSERT_EQ(focusedBox(), 2);
    ASSERT_TRUE(s.edit_flag);

    // Takes in the pending input as a leave would, but the focus stays in box 2, so the user can
    // go on typing there after the command.
    w.leaveFocusedBox();

    EXPECT_EQ(s.values[2].units(), 75000);
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("7,5000"));
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
    EXPECT_FALSE(s.edit_flag);
    EXPECT_EQ(focusedBox(), 2);

    // Without a pending edit the box is not tested again.
    s.file_state[fstate::save_state].clear();
    w.leaveFocusedBox();
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
}

TEST(ProgramInput, TheProgramTypesIntoItsChemistryAndShowsItsMessagesInTheMessageWindow) {
    Program program;
    program.start();
    MainWindow& w = *program.main;
    ASSERT_NE(w.intro(), nullptr);
    // The intro window has to be answered first; until then box 1 does not have the focus that the
    // next check asks for.
    w.intro()->Command1[2]->click();
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(QApplication::focusWidget(), w.Text1[1]);

    QTest::keyClicks(w.Text1[1], QStringLiteral("10"));
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    // The answer is queued before the pH is typed, because a conductivity of 10 with a pH of 10
    // raises the mismatch message during the Enter.
    ModalScript::expectButton(QStringLiteral("OK"));
    QTest::keyClicks(w.Text1[2], QStringLiteral("10"));
    QTest::keyClick(w.Text1[2], Qt::Key_Return);

    EXPECT_TRUE(ModalScript::empty());
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("10,0000"));
    EXPECT_FALSE(w.Label2[20]->text().isEmpty());
    EXPECT_EQ(program.state.file_state[fstate::save_state], QStringLiteral("1"));
    w.hide();
}

namespace {
// Pastes `text` into box ix by the context menu's "Einfügen", as a user does with the mouse.
void pasteByMenu(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, box->rect().center(),
                                box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    // The entry's text may carry its shortcut after a tab, so just the part before the tab is
    // compared. Going through QLineEdit's own translation finds the entry in any interface
    // language.
    for (QAction* a : menu->actions())
        if (a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
}

void dropText(QLineEdit* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    // Three pixels from the right edge lies behind a short text, so the drop is added at its end.
    const QPointF at(box->width() - 3, box->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}
} // namespace

TEST_F(FieldInput, PastedTextPassesTheKeyFilterAndTheLengthAndCountsAsAnEdit) {
    // The filter works before the length limit: "4,5E+02" becomes "4,502" and is then cut to four
    // characters, "4,50". Cutting first would leave "4,5E" and so "4,5".
    const struct Case {
        const char* what;
        int ix;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {"twenty digits into the iron box", 26, "99999999999999999999", "9999"},
        {"Ks8,2 takes five", 4, "0,00512", "0,005"},
        {"letters, blanks and signs are left out", 2, " 7a,5-x", "7,5"},
        {"a number in another notation", 1, "4,5E+02", "4,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.edit_flag = false;
        activate();
        w.Text1[c.ix]->setFocus();
        w.Text1[c.ix]->clear();
        pasteByMenu(w.Text1[c.ix], q(c.pasted));
        EXPECT_EQ(w.Text1[c.ix]->text(), q(c.shown));
        EXPECT_TRUE(s.edit_flag);
        // Lowered again before the next case moves the focus; otherwise leaving this box would
        // test the pasted text.
        s.edit_flag = false;
    }

    // Nothing that the key filter lets through: nothing comes in and nothing is to be tested.
    w.Text1[3]->setFocus();
    w.Text1[3]->setText(QStringLiteral("12"));
    pasteByMenu(w.Text1[3], QStringLiteral("abc"));
    EXPECT_EQ(w.Text1[3]->text(), QStringLiteral("12"));
    EXPECT_FALSE(s.edit_flag);
}

TEST_F(FieldInput, APhPastedAndLeftWithEnterIsTestedStoredAndRecalculated) {
    enter(3, QStringLiteral("12"));
    type(2, QString());
    pasteByMenu(w.Text1[2], QStringLiteral("7,5"));
    press(Qt::Key_Return);
    EXPECT_EQ(s.values[2].units(), 75000);
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("7,5000"));
    EXPECT_FALSE(w.Label2[9]->text().isEmpty());
    EXPECT_TRUE(locked(4));
    EXPECT_EQ(focusedBox(), 3);

    // The keys of the platform's paste come in the same way.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("x2,5x"));
        type(5, QString());
        w.Text1[5]->clear();
        QTest::keyClick(w.Text1[5], key.key(), key.keyboardModifiers());
        EXPECT_EQ(w.Text1[5]->text(), QStringLiteral("2,5"));
        press(Qt::Key_Return);
        EXPECT_EQ(s.value_texts[5], QStringLiteral("2,5000"));
    }
}

TEST_F(FieldInput, ADroppedTextComesInAsIfTypedBesideWhatTheBoxShows) {
    type(1, QStringLiteral("45"));
    s.edit_flag = false;
    // The filter leaves "0,1234" of the dropped text. The box holds "45" and takes four
    // characters, so there is room for "0," and the result "450," is read as 450.
    dropText(w.Text1[1], QStringLiteral("0 mS, 1234"));
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("450,"));
    EXPECT_TRUE(s.edit_flag);
    press(Qt::Key_Return);
    EXPECT_EQ(s.values[1].units(), 4500000);

    // A locked box takes nothing.
    enter(2, QStringLiteral("7,5"));
    ASSERT_TRUE(locked(4));
    s.edit_flag = false;
    dropText(w.Text1[4], QStringLiteral("0,5"));
    QGuiApplication::clipboard()->setText(QStringLiteral("0,5"));
    w.Text1[4]->setFocus();
    // A drop and the paste key are both tried, since each reaches a read-only box by its own
    // route.
    QTest::keyClick(w.Text1[4], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Text1[4]->text(), QString());
    EXPECT_FALSE(s.edit_flag);
}

TEST_F(FieldInput, AKeyInALockedCapacityBoxIsNoEditAndChangesNoResult) {
    // The pH of 8,6 opens box 4 so that Ks8,2 can be typed; the final pH of 7,5 takes it out and
    // locks the box.
    for (const Typed t :
         {Typed{1, "450"}, Typed{2, "8,6"}, Typed{3, "20"}, Typed{4, "0,2"}, Typed{5, "4"}, Typed{2, "7,5"}})
        enter(t.ix, q(t.text));
    ASSERT_TRUE(locked(4));
    const auto texts = s.value_texts;
    const QString conductivity = w.Label2[20]->text();
    ASSERT_FALSE(conductivity.isEmpty());
    s.file_state[fstate::save_state].clear();

    // A digit, the space that empties an open box, and Backspace. In an open box each of them
    // raises the flag, and the leave below would then recalculate.
    for (const char* keys : {"5", " ", "\b"}) {
        SCOPED_TRACE(keys);
        activate();
        w.Text1[4]->setFocus();
        QTest::keyClicks(w.Text1[4], q(keys));
        EXPECT_FALSE(s.edit_flag);
        w.Text1[5]->setFocus();
        for (int f = 0; f <= 40; ++f)
            EXPECT_EQ(s.value_texts[f], texts[f]) << f;
        EXPECT_EQ(w.Label2[20]->text(), conductivity);
        EXPECT_EQ(s.file_state[fstate::save_state], QString());
    }
}
