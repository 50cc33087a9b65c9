/*
 * Drives the volume and temperature lists of the correction window with simulated mouse and
 * keyboard input and checks the two result labels. The fixture tests work on a window of their
 * own; the last test opens it from the main window's menu and follows it through reuse, closing
 * and reopening. Results change on a selection, not on typing, so the tests type first and then
 * pick an entry to see the effect. Bad input must empty the results without producing an error
 * report.
 */
#include "chemistry/subcalc.h"
#include "format/werteingabe.h"
#include "support/fakes.h"
#include "ui/main/main_window.h"
#include "ui/tools/temperature_correction.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// deleteLater() only posts an event, and a test body does not return to an event loop that would
// deliver it, so the deletion is forced here.
void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Picks entry n of a list the way a user does: the list opened and the entry clicked.
void choose(QComboBox* box, int n) {
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex entry = view->model()->index(n, 0);
    // An entry outside the visible part of the popup has no clickable place in the viewport, so it
    // is scrolled in first.
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    ASSERT_FALSE(view->isVisible());
}

// Types over the text part of a list.
void typeInto(QComboBox* box, const QString& keys) {
    box->lineEdit()->selectAll();
    // Clearing with a key of its own lets an empty string for keys leave an empty box, as
    // keyClicks() then sends nothing.
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(box->lineEdit(), keys);
}

class TemperatureCorrection : public ::testing::Test {
protected:
    TemperatureCorrection() { w->show(); }
    ~TemperatureCorrection() override {
        // Deleted before the check so that errors reported while the window is torn down count
        // too, and while wf and errors, which are members, still exist.
        delete w;
        EXPECT_TRUE(errors.reports.empty());
    }
    QString volume() const { return w->Label3[1]->text(); }
    QString factor() const { return w->Label3[2]->text(); }

    // Declaration order matters: wf is built on errors, and the window on wf.
    RecordingErrorReport errors;
    Werteingabe wf{errors};
    QPointer<varios> w = new varios(wf);
};

// Volume entry 0 is 10 ml, 19 is 200 ml; temperature entry n is 20 + 10 n C.
constexpr int ml(int volume) {
    return volume / 10 - 1;
}
// degrees(100) is (100 - 20) / 10 = entry 8, the last of the nine.
constexpr int degrees(int temperature) {
    return (temperature - 20) / 10;
}
} // namespace

TEST_F(TemperatureCorrection, OpensWithItsListsAt50MlAnd20Degrees) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("xxx"));
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(
        w->Label1->text(),
        QStringLiteral("Temperatur Korrektur für massanalytische Arbeiten              von Tx  auf  20°C"));
    EXPECT_EQ(w->Label2[1]->text(), QStringLiteral("Volumen  ml"));
    EXPECT_EQ(w->Label2[2]->text(), QStringLiteral("Temp. Medium °C"));
    EXPECT_EQ(w->Label2[3]->text(), QStringLiteral("korrigiertes Vol. ml"));
    EXPECT_EQ(w->Label2[4]->text(), QStringLiteral("Korr-Faktor"));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("<< zurück"));
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(w->Label3[i]->palette().color(w->Label3[i]->backgroundRole()), QColor(224, 224, 224));

    ASSERT_EQ(w->Combo1->count(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(w->Combo1->itemText(i), QString::number(10 * (i + 1)) + QStringLiteral(" ml"));
    ASSERT_EQ(w->Combo2->count(), 9);
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(w->Combo2->itemText(n), QString::number(20 + 10 * n) + QStringLiteral(" °C"));
    for (QComboBox* box : {w->Combo1, w->Combo2}) {
        EXPECT_TRUE(box->isEditable());
        EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
    }

    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("50 ml"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("20 °C"));
    // The results are already filled in on opening, before any selection.
    EXPECT_EQ(volume(), QStringLiteral("50,00"));
    EXPECT_EQ(factor(), QStringLiteral("1,000"));
}

TEST_F(TemperatureCorrection, ASelectionInEitherListShowsTheCorrectedVolumeAndTheFactor) {
    const struct {
        int ml, degrees;
        const char* volume;
        const char* factor;
    } cases[] = {
        {50, 50, "49,49", "0,990"},  {200, 100, "191,20", "0,956"}, {10, 30, "9,97", "0,997"},
        {100, 60, "98,50", "0,985"}, {50, 20, "50,00", "1,000"},    {30, 90, "29,01", "0,967"},
    };
    for (const auto& c : cases) {
        // Temperature goes first so that the volume pick has to compute as well. In the second
        // case the box still holds 50 ml when 100 °C is picked, and only the following pick of 200
        // ml can give 191,20.
        choose(w->Combo2, degrees(c.degrees));
        choose(w->Combo1, ml(c.ml));
        EXPECT_EQ(volume(), QString::fromLatin1(c.volume)) << c.ml << " ml " << c.degrees << " C";
        EXPECT_EQ(factor(), QString::fromLatin1(c.factor)) << c.ml << " ml " << c.degrees << " C";
    }
}

TEST_F(TemperatureCorrection, ATypedVolumeCountsFromTheNextSelectionAndTypingAloneComputesNothing) {
    typeInto(w->Combo1, QStringLiteral("75"));
    EXPECT_EQ(volume(), QStringLiteral("50,00"));
    QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Return);
    // Return must not add the typed text to the list, or the entry numbers used by ml() would no
    // longer be the whole list.
    EXPECT_EQ(w->Combo1->count(), 20);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("75"));
    EXPECT_EQ(volume(), QStringLiteral("50,00"));

    choose(w->Combo2, degrees(80));
    // The volume is not derived from the rounded factor on display: 75 x 0,974 would be 73,05,
    // while 75 x 0,9736 gives 73,02.
    EXPECT_EQ(volume(), QStringLiteral("73,02"));
    EXPECT_EQ(factor(), QStringLiteral("0,974"));

    // The entry already selected computes again, with the volume typed since.
    typeInto(w->Combo1, QStringLiteral("150,5"));
    choose(w->Combo2, degrees(80));
    EXPECT_EQ(volume(), QStringLiteral("146,53"));

    // An entry of the volume list replaces the typed text.
    choose(w->Combo1, ml(100));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("100 ml"));
    EXPECT_EQ(volume(), QStringLiteral("97,36"));
    EXPECT_EQ(factor(), QStringLiteral("0,974"));
}

TEST_F(TemperatureCorrection, NoVolumeAboveZeroShowsBothResultsEmptyWithoutAnError) {
    // Covers zero, a negative number, text that is no number, an empty box and an exponent beyond
    // the range of a double.
    for (const char* typed : {"0", "-5", "abc", "", "E", "0,0", "1E99999"}) {
        choose(w->Combo1, ml(50));
        choose(w->Combo2, degrees(40));
        // Each pass first restores a real result, so empty labels cannot be left over from the
        // previous input.
        ASSERT_EQ(volume(), QStringLiteral("49,70"));
        typeInto(w->Combo1, QString::fromLatin1(typed));
        choose(w->Combo2, degrees(40));
        EXPECT_EQ(volume(), QString()) << typed;
        EXPECT_EQ(factor(), QString()) << typed;
    }
}

TEST_F(TemperatureCorrection, TypingIntoTheTemperatureBoxLeavesNoEntrySelectedUntilTheNextChoice) {
    choose(w->Combo2, degrees(50));
    // The typed text equals an entry exactly, yet it does not count as a selection. The old
    // results stay until the volume pick below recomputes without a temperature and empties both.
    typeInto(w->Combo2, QStringLiteral("50 °C"));
    EXPECT_EQ(volume(), QStringLiteral("49,49"));
    choose(w->Combo1, ml(50));
    EXPECT_EQ(volume(), QString());
    EXPECT_EQ(factor(), QString());

    choose(w->Combo2, degrees(50));
    EXPECT_EQ(volume(), QStringLiteral("49,49"));
    EXPECT_EQ(factor(), QStringLiteral("0,990"));
}

TEST(TemperatureCorrectionMenu, OpensOneWindowWithoutBlockingAndAfterZurueckAfreshAt50MlAnd20Degrees) {
    x_Modul_VL s;
    s.last_field = 0;
    RecordingErrorReport errors;
    Werteingabe wf{errors};
    RecordingMessageDisplay messages{s};
    MainWindow w{s};
    subcalc calc{s, wf, messages, w};
    w.attach(calc, wf, errors);
    w.show();
    const auto openWindows = [] {
        // Closed windows can linger among the top-level widgets until their deferred deletion, so
        // only visible ones are counted.
        QList<varios*> found;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<varios*>(t); v && v->isVisible()) found.append(v);
        return found;
    };

    // Qt treats an invisible action as disabled, and trigger() does nothing on a disabled one.
    w.mnu2_tk->setVisible(true);
    w.mnu2_tk->trigger();
    QList<varios*> open = openWindows();
    ASSERT_EQ(open.size(), 1);
    varios* first = open.front();
    EXPECT_TRUE(w.isEnabled());
    choose(first->Combo1, ml(200));
    choose(first->Combo2, degrees(100));
    EXPECT_EQ(first->Label3[1]->text(), QStringLiteral("191,20"));

    // A second trigger must keep the same window and its state: same pointer, and still 191,20 for
    // 200 ml at 100 °C.
    w.mnu2_tk->trigger();
    EXPECT_EQ(openWindows(), QList<varios*>{first});
    EXPECT_EQ(first->Label3[1]->text(), QStringLiteral("191,20"));

    // The window stays usable while the main window waits disabled.
    w.setEnabled(false);
    EXPECT_TRUE(first->isEnabled());
    w.setEnabled(true);

    // The QPointer turns null when the window is destroyed, whereas first would dangle and must
    // not be used after the deletion.
    const QPointer<varios> closed = first;
    first->Command1->click();
    deleteClosedWindows();
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(openWindows().isEmpty());

    w.mnu2_tk->trigger();
    open = openWindows();
    ASSERT_EQ(open.size(), 1);
    // The earlier choice of 200 ml at 100 °C must not carry over into the new window.
    EXPECT_EQ(open.front()->Combo1->currentText(), QStringLiteral("50 ml"));
    EXPECT_EQ(open.front()->Combo2->currentText(), QStringLiteral("20 °C"));
    EXPECT_EQ(open.front()->Label3[1]->text(), QStringLiteral("50,00"));
    EXPECT_EQ(open.front()->Label3[2]->text(), QStringLiteral("1,000"));
    EXPECT_TRUE(errors.reports.empty());
    w.hide();
}
