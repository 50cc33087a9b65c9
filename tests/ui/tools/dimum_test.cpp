/*
 * Drives the unit conversion window from the main window's unit buttons to the take-over of a
 * value. A number typed for one row is converted into the other rows; Command1 hands the main
 * unit's text to the main window's input check, and Command2 drops it. While the window is open
 * the main window is disabled, and both work on the shared state s. Replies to input boxes and
 * messages have to be queued before the click that opens them, and closed windows count as gone
 * after the deferred deletes were sent.
 */
#include "chemistry/subcalc.h"
#include "messages/nachricht.h"
#include "platform/platform.h"
#include "support/fakes.h"
#include "support/input_script.h"
#include "support/main_window_chemistry.h"
#include "support/modal_script.h"
#include "ui/main/main_window.h"
#include "ui/main/program.h"
#include "ui/tools/dimum.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Literals with umlauts or a degree sign are UTF-8 and need this decoding.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// The colour of a bar tells the state of its row: yellow for a usual row, kMainUnit for the unit
// the field is stored in, kHighlight under the mouse and light grey for a unit that does not
// apply.
const QColor kYellow(255, 255, 0);
const QColor kMainUnit(255, 0, 128);
const QColor kHighlight(0, 0, 192);
const QColor kLightGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Closing a window leaves its deletion to an event loop, which these tests do not run.
void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QColor background(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}
// The Active group is named because a disabled label would otherwise answer from its Disabled
// group, and the greyed rows are checked as well.
QColor text(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::WindowText);
}

// The main window shown and active with the chemistry of the program around it, the message window
// answered through ModalScript and the input boxes through InputScript.
class UnitWindow : public ::testing::Test, protected MainWindowWithChemistry {
protected:
    UnitWindow() {
        // Set before the window is shown and activated, so that no intro opens and disables it.
        s.last_field = 0;
        w.show();
        activate();
    }
    // A test may end with the unit window open, also after a failed ASSERT. It is closed and
    // deleted while the main window still exists.
    ~UnitWindow() override {
        if (dimum* d = w.unitWindow()) d->close();
        deleteClosedWindows();
        w.hide();
    }

    void activate() { QApplication::setActiveWindow(&w); }
    // Types into box ix of the main window and leaves it with Enter.
    void enter(int ix, const QString& keys) {
        // The unit window may have been active before; without activation the focus and the keys
        // would not reach the box.
        activate();
        w.Text1[ix]->setFocus();
        // The keys then replace the old text instead of adding to it.
        w.Text1[ix]->selectAll();
        QTest::keyClicks(w.Text1[ix], keys);
        QTest::keyClick(w.Text1[ix], Qt::Key_Return);
    }
    void enterAll(const std::vector<std::pair<int, const char*>>& inputs) {
        for (const auto& [ix, typed] : inputs)
            enter(ix, q(typed));
    }
    // Box ix left with a text longer than the keys allow, as a take-over hands it to the input check.
    void leaveWith(int ix, const QString& text) {
        activate();
        w.Text1[ix]->setFocus();
        w.Text1[ix]->setText(text);
        // setText() does not count as typing by the user, so the mark of an edited box is set by
        // hand.
        s.edit_flag = true;
        QTest::keyClick(w.Text1[ix], Qt::Key_Return);
    }

    // The unit button of field f pressed.
    dimum* open(int f) {
        QTest::mouseClick(w.Command1[f], Qt::LeftButton);
        return w.unitWindow();
    }
    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    // The user clicks row r and types x into the input box.
    static void enterIn(dimum* d, int r, const QString& x) {
        // The reply is queued first, since the click opens the input box and waits for its answer.
        InputScript::type(x);
        click(d->Label1[r]);
    }
    // Rows count from 1 but the list from 0, so row r is found at index r - 1.
    static QStringList valueTexts(const dimum* d) {
        QStringList texts;
        for (int r = 1; r <= unit_rows; ++r)
            texts.append(d->Label3[r]->text());
        return texts;
    }
};

// A heating water below pH 8.2, without total hardness so that it follows calcium and magnesium.
const std::vector<std::pair<int, const char*>> kAnalysis = {
    {1, "450"}, {2, "7,3"}, {3, "12"}, {5, "3,2"}, {6, "0,3"}, {23, "60"}, {24, "15"}, {25, "25"},
};
// The capacities and the measured pH of a water below pH 8.2, enough for the carbonate species.
const std::vector<std::pair<int, const char*>> kCarbonate = {{2, "7,5"}, {3, "12"}, {5, "2,5"}, {6, "0,3"}};
} // namespace

TEST_F(UnitWindow, OpeningFromKs43ShowsTheStoredValueInItsOwnUnitAndGreysTheMassRows) {
    enter(5, QStringLiteral("2,5"));
    dimum* d = open(5);
    ASSERT_NE(d, nullptr);

    EXPECT_EQ(d->windowTitle(), QStringLiteral("  Dimensions-Umrechnung"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isWindow());
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(d->isEnabled());
    EXPECT_FALSE(w.isEnabled());
    // While the window is open, last_field holds the number of the field it was opened for.
    EXPECT_EQ(s.last_field, 5);
    // The design size applies to the area below the menu bar, so the central widget is measured.
    EXPECT_EQ(d->centralWidget()->size(),
              QSize(platform::twipsToPixels(6285), platform::twipsToPixels(5025)));
    EXPECT_EQ(background(d->centralWidget()), QColor(0, 192, 0));
    EXPECT_EQ(d->menuBar()->actions().size(), 1);
    EXPECT_EQ(d->mnuhelp->text(), QStringLiteral("?"));

    EXPECT_EQ(d->Label2->text(), q("Säurekapazität       ") + QStringLiteral("      Ks4,3"));
    EXPECT_EQ(d->Label2->geometry(), platform::twipsRect(560, 210, 5180, 360));
    EXPECT_EQ(text(d->Label2), QColor(0, 0, 192));
    EXPECT_TRUE(d->Label2->font().bold());
    // Two hidden boxes carry the window's state: Text2 the row of the main unit, Text3 the row the
    // mouse was last over.
    EXPECT_EQ(d->Text2->text(), QStringLiteral("11"));
    EXPECT_TRUE(d->Text2->isHidden());
    EXPECT_TRUE(d->Text3->isHidden());

    // From 2,5 in row 11 the other rows are worked out, for example 7 in row 1 and 12,50 in row 3.
    // Whole results such as 7 or 125 lose their decimals, others keep at least two.
    EXPECT_EQ(valueTexts(d), (QStringList{"7", "7,29", "12,50", "8,75", "125", "125", "------", "------",
                                          "------", "------", "2,50", "2,50", "2500", "2,50"}));
    for (int r = 1; r <= unit_rows; ++r) {
        SCOPED_TRACE(r);
        // Rows 7 to 10 are units of mass, which have no meaning for a capacity: they show dashes
        // and take no input.
        const bool mass = r >= 7 && r <= 10;
        EXPECT_EQ(d->Label1[r]->isEnabled(), !mass);
        EXPECT_EQ(d->Label3[r]->isEnabled(), !mass);
        const QColor bar = r == 11 ? kMainUnit : mass ? kLightGrey : kYellow;
        EXPECT_EQ(background(d->Label1[r]), bar);
        if (mass) EXPECT_EQ(background(d->Label3[r]), kLightGrey);
        EXPECT_EQ(text(d->Label1[r]), r == 11 ? kWhite : kBlack);
        EXPECT_EQ(text(d->Label3[r]), r == 11 ? kWhite : kBlack);
        // The hint belongs to rows 1 to 7 whatever their state, so the disabled row 7 has it too.
        EXPECT_EQ(d->Label1[r]->toolTip(), r <= 7 ? q("Zur Wert-Eingabe anklicken") : QString());
    }

    // The two columns of unit bars, each value text on the right end of its bar.
    using platform::twipsRect;
    // Rows 1 to 7 stand in the left column and 8 to 14 in the right, 390 twips apart. Row 12 is
    // the fifth of its column, so its value text lies at 735 + 4 * 390 = 2295.
    EXPECT_EQ(d->Label1[1]->geometry(), twipsRect(555, 690, 2220, 330));
    EXPECT_EQ(d->Label1[7]->geometry(), twipsRect(555, 3030, 2220, 330));
    EXPECT_EQ(d->Label1[8]->geometry(), twipsRect(3480, 690, 2220, 330));
    EXPECT_EQ(d->Label1[14]->geometry(), twipsRect(3480, 3030, 2220, 330));
    EXPECT_EQ(d->Label3[1]->geometry(), twipsRect(2025, 735, 675, 255));
    EXPECT_EQ(d->Label3[12]->geometry(), twipsRect(4965, 2295, 675, 255));
    EXPECT_TRUE(d->Label3[1]->alignment() & Qt::AlignRight);
    EXPECT_EQ(d->Command1->text(), q("Eingabe übernehmen"));
    EXPECT_EQ(d->Command1->geometry(), twipsRect(555, 4400, 2220, 315));
    EXPECT_EQ(d->Command2->text(), QStringLiteral("abbrechen"));
    EXPECT_EQ(d->Command2->geometry(), twipsRect(3465, 4400, 2220, 315));
}

TEST_F(UnitWindow, EachKindOfFieldOpensWithItsRowsAndItsOwnUnitMarked) {
    const struct Case {
        int field;
        const char* typed; // nothing for an empty field
        int mainRow;
        int rowsInUse;
        std::vector<const char*> texts; // of the rows in use
    } cases[] = {
        {1, "1413", 1, 6, {"1413", "1,41", "141,30", "0,14", "0,14", "1413"}},
        {3, nullptr, 1, 4, {"0", "32", "491,67", "273,15"}},
        {3, "20", 1, 4, {"20", "68", "527,67", "293,15"}},
        {20,
         "10",
         1,
         14,
         {"10", "10,42", "17,86", "12,50", "178,57", "178,57", "------", "------", "------", "------", "1,79",
          "1,79", "1785,71", "3,57"}},
        {23, nullptr, 8, 14, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {26,
         "0,5",
         8,
         14,
         {"0,050", "0,052", "0,090", "0,063", "0,90", "0,90", "0,50", "0,50", "0,50", "500", "0,0090",
          "0,0090", "8,95", "0,018"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << (c.typed ? c.typed : "empty"));
        // Empties the fields, so that a case without typed text really meets an empty one; such a
        // field is converted as 0, which for the temperature gives 32, 491,67 and 273,15.
        w.datenkill(0);
        if (c.typed) enter(c.field, q(c.typed));
        dimum* d = open(c.field);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Text2->text(), QString::number(c.mainRow));
        QStringList expected;
        for (const char* t : c.texts)
            expected.append(q(t));
        // Compares the rows in use; the loop below checks that the rest are blank and disabled but
        // keep the yellow bar.
        EXPECT_EQ(valueTexts(d).mid(0, c.rowsInUse), expected);
        for (int r = 1; r <= unit_rows; ++r) {
            SCOPED_TRACE(r);
            const bool used = r <= c.rowsInUse;
            EXPECT_EQ(d->Label1[r]->text().isEmpty(), !used);
            if (!used) {
                EXPECT_FALSE(d->Label1[r]->isEnabled());
                EXPECT_FALSE(d->Label3[r]->isEnabled());
                EXPECT_EQ(background(d->Label1[r]), kYellow);
                EXPECT_EQ(d->Label3[r]->text(), QString());
            }
            // Compared as two conditions, so it fails both when the main row is not marked and
            // when another row is.
            EXPECT_EQ(background(d->Label1[r]) == kMainUnit, r == c.mainRow);
        }
        d->Command2->click();
        // The closed window has to be gone before the next case opens its own.
        deleteClosedWindows();
        EXPECT_EQ(w.unitWindow(), nullptr);
        EXPECT_TRUE(w.isEnabled());
    }
}

TEST_F(UnitWindow, ThePhButtonOpensNothingAndEveryOpeningMakesAFreshWindow) {
    QTest::mouseClick(w.Command1[2], Qt::LeftButton);
    EXPECT_EQ(w.unitWindow(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_NE(s.last_field, 2);

    dimum* first = open(23);
    ASSERT_NE(first, nullptr);
    // Becomes null when the window is deleted, which tells a deleted window from one that is
    // merely hidden.
    QPointer<dimum> gone = first;
    // Closed through its title bar, the window unloads and gives the main window back.
    first->close();
    deleteClosedWindows();
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(w.isEnabled());

    enter(23, QStringLiteral("60"));
    dimum* second = open(23);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Label3[8]->text(), QStringLiteral("60"));
    // No row has been under the mouse in the new window yet.
    EXPECT_TRUE(second->Text3->text().isEmpty());
}

TEST_F(UnitWindow, TheHighlightFollowsTheMouseOverTheUnitBarsAndSparesTheMainUnitRow) {
    enter(5, QStringLiteral("2,5"));
    dimum* d = open(5);
    // Sends a move without a pressed button straight to the widget, so the result does not depend
    // on where the real pointer is.
    const auto moveOver = [](QWidget* bar) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    };
    const auto expectRow = [d](int r, const QColor& bar, const QColor& barText, const QColor& valueText) {
        EXPECT_EQ(background(d->Label1[r]), bar) << r;
        EXPECT_EQ(text(d->Label1[r]), barText) << r;
        EXPECT_EQ(text(d->Label3[r]), valueText) << r;
    };

    // Text3 remembers the row to restore: moving on to row 12 gives row 3 its yellow back, and
    // moving on to row 11 restores row 12 while the main row keeps its own colours.
    moveOver(d->Label1[3]);
    expectRow(3, kHighlight, kWhite, kWhite);
    expectRow(11, kMainUnit, kWhite, kWhite);
    EXPECT_EQ(d->Text3->text(), QStringLiteral("3"));

    moveOver(d->Label1[9]); // does not apply to a capacity: disabled, no reaction
    moveOver(d->Label1[12]);
    expectRow(3, kYellow, kBlack, kBlack);
    expectRow(12, kHighlight, kWhite, kWhite);

    moveOver(d->Label1[11]);
    expectRow(12, kYellow, kBlack, kBlack);
    expectRow(11, kMainUnit, kWhite, kWhite);
    EXPECT_EQ(d->Text3->text(), QStringLiteral("11"));
    // Only the unit bars react, not the value texts on them.
    moveOver(d->Label3[2]);
    expectRow(2, kYellow, kBlack, kBlack);
    EXPECT_EQ(d->Text3->text(), QStringLiteral("11"));
}

TEST_F(UnitWindow, TheInputBoxAsksInTheUnitOfTheRowAndAsksAgainAfterAReplyThatIsNoNumber) {
    enterAll({{23, "60"}});
    dimum* d = open(23);
    // Sized beforehand, because the queued answers keep pointers to the elements and a growing
    // vector could move them.
    std::vector<QString> texts(3), titles(3);
    // Three replies are refused with a message, and after each the box comes back. The single
    // click below therefore shows four boxes, the last one ended by the queued cancel.
    for (int i = 0; const char* reply : {"abc", "1,2,3", "<5"}) {
        InputScript::type(q(reply));
        answerMessageOk(&texts[i], &titles[i]);
        ++i;
    }
    InputScript::cancel();
    click(d->Label1[8]);

    ASSERT_EQ(InputScript::shown().size(), 4u);
    for (const InputScript::Shown& box : InputScript::shown()) {
        EXPECT_EQ(box.prompt, QStringLiteral("Calcium   in    mg/l"));
        EXPECT_EQ(box.title, QStringLiteral("Eingabe"));
        EXPECT_EQ(box.text, QString());
        EXPECT_EQ(box.position, QPoint(platform::twipsToPixels(6200), platform::twipsToPixels(8400)));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(titles[i], QStringLiteral("Eingabefehler"));
        EXPECT_TRUE(texts[i].endsWith(QStringLiteral("\n >0 "))) << texts[i].toStdString();
    }
    // The cancel changed nothing.
    EXPECT_EQ(d->Label3[8]->text(), QStringLiteral("60"));
    // 60 mg/l of calcium divided by 40.08 is 1.497, shown as 1,50.
    EXPECT_EQ(d->Label3[11]->text(), QStringLiteral("1,50"));

    // A click on the value text asks as well, with the unit of its row.
    InputScript::type(QStringLiteral("0"));
    click(d->Label3[11]);
    EXPECT_EQ(InputScript::shown().back().prompt, QStringLiteral("Calcium   in    mmol/l"));
    EXPECT_EQ(d->Label3[8]->text(), QStringLiteral("60"));
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(UnitWindow, ANegativeNumberAndTheLimitsAreAcceptedAndAValueAboveTheLimitIsRefusedAfterItsConversion) {
    dimum* d = open(23);
    // There is no lower limit here: -5 in row 1 becomes -5 / 5.6 * 40.08 = -35,79 in row 8.
    enterIn(d, 1, QStringLiteral("-5"));
    EXPECT_EQ(d->Label3[1]->text(), QStringLiteral("-5"));
    EXPECT_EQ(d->Label3[8]->text(), QStringLiteral("-35,79"));

    // The limit applies to the number as typed and depends on its row: 10000 passes in row 8, and
    // 900000 passes in row 10, where it amounts to 900 in row 8.
    enterIn(d, 8, QStringLiteral("10000"));
    EXPECT_EQ(d->Label3[8]->text(), QStringLiteral("10000"));
    EXPECT_EQ(d->Label3[11]->text(), QStringLiteral("249,50"));
    enterIn(d, 10, QStringLiteral("900000"));
    EXPECT_EQ(d->Label3[8]->text(), QStringLiteral("900"));

    const struct Refused {
        int row;
        const char* typed;
        const char* shown;
    } refused[] = {{8, "10001", "10001"}, {10, "900001", "900001"}, {11, "10000,5", "10000,50"}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.typed);
        InputScript::type(q(r.typed));
        QStringList whileRefused;
        QString shown;
        // Runs while the message is open, so it catches the rows in the short time between the
        // conversion and their clearing.
        ModalScript::expect([&](QDialog& m) {
            whileRefused = valueTexts(d);
            shown = qobject_cast<nachricht*>(&m)->Label6->text();
            platform::pressButton(m, QStringLiteral("OK"));
        });
        // Answers the box that returns after the message; without it the click would wait for a
        // reply.
        InputScript::cancel();
        click(d->Label1[r.row]);
        // The conversions appear first, then the message, then every row is emptied and the box asks
        // again; the cancel leaves the rows empty.
        EXPECT_EQ(whileRefused[r.row - 1], q(r.shown));
        EXPECT_FALSE(whileRefused[0].isEmpty());
        EXPECT_TRUE(shown.endsWith(QStringLiteral("Eingabe-Bereich: -"))) << shown.toStdString();
        EXPECT_EQ(valueTexts(d), QStringList(unit_rows, QString()));
    }
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(UnitWindow, HundredsOfDigitsAreRefusedAsTooLargeWithoutConvertingAndWithoutAnErrorWindow) {
    const struct Case {
        int field;
        int row;
        QString typed;
    } cases[] = {
        {23, 8, QString(400, QLatin1Char('9'))},
        {1, 4, QString(306, QLatin1Char('9'))}, // a double, but not in uS/cm
        {3, 1, QStringLiteral("-") + QString(320, QLatin1Char('4'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        dimum* d = open(c.field);
        const QStringList before = valueTexts(d);
        InputScript::type(c.typed);
        QStringList whileRefused;
        ModalScript::expect([&](QDialog& m) {
            whileRefused = valueTexts(d);
            platform::pressButton(m, QStringLiteral("OK"));
        });
        InputScript::cancel();
        click(d->Label1[c.row]);
        // Unlike a value just above the limit, such a number does not reach the rows: they still
        // show the old texts while the message is open.
        EXPECT_EQ(whileRefused, before);
        if (c.field == 3) {
            // A cancelled box asks for a temperature of 0.
            EXPECT_EQ(d->Label3[2]->text(), QStringLiteral("32"));
        } else {
            EXPECT_EQ(valueTexts(d), QStringList(unit_rows, QString()));
        }
        EXPECT_TRUE(errors.reports.empty());
        d->Command2->click();
        deleteClosedWindows();
    }
}

TEST_F(UnitWindow, ZeroOrACancelChangesNothingExceptForTheTemperatureWhereItIsZeroDegrees) {
    enterAll({{1, "1413"}, {3, "20"}, {23, "60"}});
    // For these fields a 0 and a cancelled box have the same effect, none; the temperature below
    // is the exception, since 0 is a usual reading there.
    for (int f : {1, 23}) {
        SCOPED_TRACE(f);
        dimum* d = open(f);
        const QStringList before = valueTexts(d);
        InputScript::type(QStringLiteral("0"));
        click(d->Label1[2]);
        InputScript::cancel();
        click(d->Label1[3]);
        EXPECT_EQ(valueTexts(d), before);
        d->Command2->click();
        deleteClosedWindows();
    }
    dimum* d = open(3);
    InputScript::cancel();
    click(d->Label1[2]);
    // The cancelled box counts as 0 in the unit of the clicked row. In row 2 that is 0 °F: (0 -
    // 32) / 1.8 = -17,78 °C.
    EXPECT_EQ(valueTexts(d).mid(0, 4), (QStringList{"-17,78", "0", "459,67", "255,37"}));
    InputScript::type(QStringLiteral("0"));
    click(d->Label1[1]);
    EXPECT_EQ(valueTexts(d).mid(0, 4), (QStringList{"0", "32", "491,67", "273,15"}));
}

TEST_F(UnitWindow, CalciumTakenOverInMmolPerLitreIsStoredInMgPerLitreAndEveryResultRecalculated) {
    enterAll(kAnalysis);
    const auto before = s.value_texts;

    dimum* d = open(23);
    enterIn(d, 11, QStringLiteral("2"));
    // 2 mmol/l times 40.08 gives 80.16 mg/l, the text of the main row and the one that is taken
    // over.
    EXPECT_EQ(d->Label3[8]->text(), QStringLiteral("80,16"));
    click(d->Command1);
    deleteClosedWindows();

    EXPECT_EQ(w.unitWindow(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    // The focus returns to the unit button of the field, so the user goes on where the window was
    // opened.
    EXPECT_EQ(w.focusWidget(), w.Command1[23]);
    EXPECT_EQ(s.last_field, 23);
    // Stored values count in ten-thousandths, so 80.16 is 801600.
    EXPECT_EQ(s.values[23], Fixed::fromUnits(801600));
    // The hardness balance of the recalculation shows calcium with one decimal, as after typing.
    EXPECT_EQ(w.Text1[23]->text(), QStringLiteral("80,2"));
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
    // Kept for the comparison with the second run, which goes through the same fields.
    const auto takenOver = s.value_texts;
    const auto takenOverValues = s.values;
    // These results depend on calcium. If they stayed as before, the comparison below would prove
    // nothing, as both runs could have skipped the recalculation.
    for (int f : {15, 20, 22})
        EXPECT_NE(takenOver[f], before[f]) << f;

    // The same as leaving the calcium box with the text of the mg/l row in it.
    w.datenkill(0);
    enterAll(kAnalysis);
    // The same analysis is typed first and calcium replaced after it, in the order of the first
    // run, so that the results have the same history.
    leaveWith(23, QStringLiteral("80,16"));
    for (int f = 0; f <= 40; ++f) {
        EXPECT_EQ(takenOver[f], s.value_texts[f]) << f;
        EXPECT_EQ(takenOverValues[f], s.values[f]) << f;
        // Not every field number has a box in the main window, so the pointer is tested first;
        // fields 7 to 15 are shown in labels instead.
        if (w.Text1[f]) EXPECT_EQ(w.Text1[f]->text(), s.value_texts[f]) << f;
        if (f >= 7 && f <= 15) EXPECT_EQ(w.Label2[f]->text(), s.value_texts[f]) << f;
    }
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(UnitWindow, ATakeOverMarksTheChangeRecalculatesAndLetsTheLockRuleTakeOutAnExcludedCapacity) {
    enterAll(kCarbonate);
    // As after loading or saving: nothing to save yet.
    s.file_state[fstate::save_state].clear();
    const QString hco3With25 = s.value_texts[11];

    dimum* d = open(5);
    enterIn(d, 11, QStringLiteral("5"));
    click(d->Command1);
    // The stored text of a capacity has four decimals, unlike the two in the unit window.
    EXPECT_EQ(s.value_texts[5], QStringLiteral("5,0000"));
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
    const QString hco3With50 = s.value_texts[11];
    EXPECT_NE(hco3With50, hco3With25);
    EXPECT_EQ(w.Label2[11]->text(), hco3With50);

    // Typing the same capacity must lead to the same result as taking it over.
    enter(5, QStringLiteral("5"));
    EXPECT_EQ(s.value_texts[11], hco3With50);

    // Below pH 8.2 there is no Ks8,2: taken over through its unit button, it goes at once.
    deleteClosedWindows();
    w.datenkill(0);
    enterAll({{2, "7,5"}, {3, "12"}, {5, "2,5"}});
    d = open(4);
    enterIn(d, 11, QStringLiteral("0,2"));
    // The take-over itself succeeds and closes the window; the capacity is removed in the main
    // window afterwards, because the pH of 7,5 rules it out.
    click(d->Command1);
    deleteClosedWindows();
    EXPECT_EQ(w.unitWindow(), nullptr);
    EXPECT_EQ(s.values[4], Fixed());
    EXPECT_EQ(s.value_texts[4], QString());
    EXPECT_EQ(w.Text1[4]->text(), QString());
    for (int f : {7, 8})
        EXPECT_EQ(w.Label2[f]->text(), QString()) << f;
    EXPECT_EQ(w.Label2[21]->text(), QString());
}

TEST_F(UnitWindow, ARefusedTakeOverKeepsTheWindowOpenAndTheMainWindowShowsWhatTheCheckCleared) {
    enterAll(kCarbonate);
    // Makes sure there is a result to lose, otherwise the empty labels below would mean nothing.
    ASSERT_FALSE(w.Label2[11]->text().isEmpty());
    dimum* d = open(3);
    // The unit window accepts 200, as it lies below its own limit; the narrower range of 1 to 90
    // °C is checked by the main window on the take-over.
    enterIn(d, 1, QStringLiteral("200"));
    QString shown;
    answerMessageOk(&shown);
    click(d->Command1);
    deleteClosedWindows();

    EXPECT_TRUE(shown.contains(q("1-90 °C"))) << shown.toStdString();
    // The deletes were sent first, so a window that had been closed would be null here.
    ASSERT_EQ(w.unitWindow(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(w.isEnabled());
    EXPECT_EQ(s.value_texts[3], QString());
    EXPECT_EQ(w.Text1[3]->text(), QString());
    // These results need the temperature, so they go together with the refused value.
    for (int f : {11, 12, 13})
        EXPECT_EQ(w.Label2[f]->text(), QString()) << f;
    for (int f = 1; f <= 26; ++f) {
        if (w.Text1[f]) EXPECT_EQ(w.Text1[f]->text(), s.value_texts[f]) << f;
        if (f >= 7 && f <= 15) EXPECT_EQ(w.Label2[f]->text(), s.value_texts[f]) << f;
    }
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));

    d->Command2->click();
    deleteClosedWindows();
    EXPECT_TRUE(w.isEnabled());
    // Leaving by abbrechen also puts the focus on the unit button of the field.
    EXPECT_EQ(w.focusWidget(), w.Command1[3]);
}

TEST_F(UnitWindow, ATakeOverRightAfterOpeningPassesTheShownTextAndOneOfAnEmptyFieldChangesNothing) {
    leaveWith(23, QStringLiteral("60,1234"));
    dimum* d = open(23);
    // The window shows two decimals and hands over what it shows, so opening it and taking over at
    // once turns the stored 60.1234 into 60.12.
    EXPECT_EQ(d->Label3[8]->text(), QStringLiteral("60,12"));
    click(d->Command1);
    deleteClosedWindows();
    EXPECT_EQ(s.values[23], Fixed::fromUnits(601200));

    for (int f : {3, 4, 23}) {
        SCOPED_TRACE(f);
        w.datenkill(0);
        d = open(f);
        // An empty field is shown as 0, yet taking that over neither stores a zero nor marks the
        // data as changed.
        EXPECT_EQ(d->Label3[mainUnitRow(f)]->text(), QStringLiteral("0"));
        click(d->Command1);
        deleteClosedWindows();
        EXPECT_EQ(w.unitWindow(), nullptr);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(s.value_texts[f], QString());
        EXPECT_EQ(s.file_state[fstate::save_state], QString());
    }

    // Rows emptied after a value above the limit hand nothing back either.
    enterAll({{23, "60"}});
    s.file_state[fstate::save_state].clear();
    d = open(23);
    // Above the limit of 10000 for this row, so after the message and the cancel the rows are
    // empty.
    InputScript::type(QStringLiteral("20000"));
    answerMessageOk(nullptr);
    InputScript::cancel();
    click(d->Label1[8]);
    click(d->Command1);
    deleteClosedWindows();
    // Empty rows are treated differently from a shown 0: the window stays open, and the stored 60
    // remains.
    EXPECT_EQ(w.unitWindow(), d);
    EXPECT_EQ(s.values[23], Fixed::fromInt(60));
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
}

TEST_F(UnitWindow, AValueEnteredIntoAnEmptyFieldIsTakenOver) {
    dimum* d = open(4);
    // For a capacity rows 11 and 14 have the same value, so 0,1 typed in row 14 arrives unchanged
    // in the main unit.
    enterIn(d, 14, QStringLiteral("0,1"));
    click(d->Command1);
    deleteClosedWindows();
    EXPECT_EQ(w.unitWindow(), nullptr);
    EXPECT_EQ(s.value_texts[4], QStringLiteral("0,1000"));
    EXPECT_EQ(w.Text1[4]->text(), QStringLiteral("0,1000"));
}

TEST_F(UnitWindow, AbbrechenClosesTheWindowAndChangesNothing) {
    enterAll({{23, "60"}});
    s.file_state[fstate::save_state].clear();
    dimum* d = open(23);
    // Converts within the window alone; the stored value is not touched before a take-over.
    enterIn(d, 11, QStringLiteral("2"));
    click(d->Command2);
    deleteClosedWindows();
    EXPECT_EQ(w.unitWindow(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(s.values[23], Fixed::fromInt(60));
    EXPECT_EQ(w.Text1[23]->text(), QStringLiteral("60,0"));
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
}

TEST_F(UnitWindow, ARunTimeErrorInATakeOverIsReportedAndTheWindowGoesOn) {
    dimum* d = open(23);
    // Converted within the range of a double, but no stored value holds it.
    enterIn(d, 11, QStringLiteral("-") + QString(300, QLatin1Char('1')));
    click(d->Command1);
    ASSERT_EQ(errors.reports.size(), 1u);
    // The report names the handler in which the error was caught.
    EXPECT_EQ(errors.reports[0].tz, QStringLiteral(" 6 dimum\\command1_click"));
    EXPECT_EQ(w.unitWindow(), d);
    EXPECT_EQ(s.value_texts[23], QString());

    // The failed attempt leaves nothing behind that would stop the next one: a usual value is
    // taken over from the same window.
    enterIn(d, 8, QStringLiteral("50"));
    click(d->Command1);
    deleteClosedWindows();
    EXPECT_EQ(w.unitWindow(), nullptr);
    EXPECT_EQ(s.values[23], Fixed::fromInt(50));
}

TEST_F(UnitWindow, TheHelpIsShownInTheMessageWindow) {
    dimum* d = open(24);
    QString shown, title;
    // The help text is a message that waits for OK, so its answer is queued before the menu item
    // is triggered.
    answerMessageOk(&shown, &title);
    d->mnuhelp->trigger();
    EXPECT_EQ(title, QStringLiteral("Hilfe"));
    EXPECT_TRUE(shown.contains(q("Eingabe übernehmen"))) << shown.toStdString();
    EXPECT_EQ(w.unitWindow(), d);
}

// Goes the user's whole way without the fixture, with the state and the main window that Program
// sets up itself.
TEST(ProgramUnits, TheUserConvertsCalciumFromMmolPerLitreInTheProgram) {
    Program program;
    program.start();
    MainWindow& w = *program.main;
    // The intro has to be answered first: until then the main window is disabled and its unit
    // buttons take no clicks.
    w.intro()->Command1[2]->click();
    QApplication::setActiveWindow(&w);

    QTest::mouseClick(w.Command1[23], Qt::LeftButton);
    dimum* d = w.unitWindow();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(w.isEnabled());
    InputScript::type(QStringLiteral("2"));
    QTest::mouseClick(d->Label1[11], Qt::LeftButton);
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(w.unitWindow(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(program.state.values[23], Fixed::fromUnits(801600));
    EXPECT_EQ(w.Text1[23]->text(), QStringLiteral("80,2"));
    // Field 20 was not typed; it is filled from calcium by the recalculation after the take-over.
    EXPECT_FALSE(w.Text1[20]->text().isEmpty());
    EXPECT_EQ(program.state.file_state[fstate::save_state], QStringLiteral("1"));
    w.hide();
}
