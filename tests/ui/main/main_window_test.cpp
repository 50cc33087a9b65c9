/*
 * Builds the main window on a fresh program state and compares what it holds and paints with fixed
 * design values. The row table drives the checks of captions, units, boxes and tool tips, while
 * other tests cover positions, tab order, menus, the captions written by the chemistry and the
 * settings file read during construction. Colours are checked twice, once in the palettes and once
 * as pixels of the shown window. Tests that grab pixels, measure texts or press keys on buttons
 * show the window first and hide it at their end.
 */
#include "chemistry/main_captions.h"
#include "platform/platform.h"
#include "shared/runtime_error.h"
#include "support/gui_state.h"
#include "support/painted.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Each of the four values is converted on its own, so position and size are rounded separately.
// Callers that compare just an edge or a corner pass 0 for the rest, as in twips(5000, 0, 0,
// 0).left().
QRect twips(int left, int top, int width, int height) {
    using platform::twipsToPixels;
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Asks for the colour of the role the widget itself draws its text with, so the check holds
// whichever palette role a label was given.
QColor textColour(const QWidget* w) {
    return w->palette().color(w->foregroundRole());
}
QColor backColour(const QWidget* w) {
    return w->palette().color(w->backgroundRole());
}

// What one field row shows: caption, symbol, unit button (typed rows) or unit label (the others), and
// whether its value is an input box or a result label.
struct Row {
    // The index into all the control arrays at once: Label5, Label6, Command1, Label3, Text1 and
    // Label2 use the same number for one row.
    int field;
    QString caption;
    QString symbol;
    std::optional<QString> unitButton;
    // An empty optional means that no label exists, while an empty string means a label that shows
    // nothing. Row 7 has such a blank label, row 1 has none because it carries a unit button.
    std::optional<QString> unitLabel;
    // True demands an input box in Text1, false a result label in Label2. Rows 21 and 22 are boxes
    // with a unit label instead of a button, so the kind of unit does not tell the kind of value.
    bool box;
};

// Captions and symbols are compared character for character, trailing blanks included. The numbers
// 16 to 19 are left out on purpose of the check: a number without a row must have no controls.
const Row kRows[] = {
    {1, QStringLiteral("Leitfähigkeit  gemessen"), QStringLiteral("LF"), QStringLiteral("µS/cm"), {}, true},
    {2, QStringLiteral("pH-Wert  gem. / Elektrode"), QStringLiteral("pH"), QStringLiteral("pH t"), {}, true},
    {3, QStringLiteral("Temperatur  Medium "), QStringLiteral("T"), QStringLiteral("°C"), {}, true},
    {4, QStringLiteral("Säurekapazität     "), QStringLiteral("Ks8,2"), QStringLiteral("mmol/l"), {}, true},
    {5, QStringLiteral("Säurekapazität       "), QStringLiteral("Ks4,3"), QStringLiteral("mmol/l"), {}, true},
    {6,
     QStringLiteral("Basekapazität       Kb8,2"),
     QStringLiteral("Kb8,2"),
     QStringLiteral("mmol/l"),
     {},
     true},
    {7, QStringLiteral("pH aus Ks-, Kb- Wert"), QStringLiteral(" "), {}, QString(), false},
    {8, QStringLiteral("pH-Wert aus  Ks8,2"), QStringLiteral(" "), {}, QString(), false},
    {9, QStringLiteral("pH bei 25 °C  aus Mess-pH"), QStringLiteral(" "), {}, QString(), false},
    {10, QStringLiteral("pH aus LF / VE   / mind. LF "), QStringLiteral(" "), {}, QString(), false},
    {11, QStringLiteral("Hydrogencarbonat "), QStringLiteral("HCO3"), {}, QStringLiteral("mg/l"), false},
    {12, QStringLiteral("Carbonat"), QStringLiteral("CO3"), {}, QStringLiteral("mg/l"), false},
    {13, QStringLiteral("Kohlendioxid frei"), QStringLiteral("CO2"), {}, QStringLiteral("mg/l"), false},
    {14,
     QStringLiteral("Kohlendioxid überschüssig"),
     QStringLiteral("CO2"),
     {},
     QStringLiteral("mg/l"),
     false},
    {15, QStringLiteral("Sättigungs-Index"), QStringLiteral("SI"), {}, QString(), false},
    {20, QStringLiteral("Gesamthärte"), QStringLiteral("SE"), QStringLiteral("°d"), {}, true},
    {21, QStringLiteral("Karbonathärte"), QStringLiteral("KH"), {}, QStringLiteral("°d"), true},
    {22, QStringLiteral("Nichtkarbonathärte"), QStringLiteral("NKH"), {}, QStringLiteral("°d"), true},
    {23, QStringLiteral("Calcium"), QStringLiteral("Ca"), QStringLiteral("mg/l"), {}, true},
    {24, QStringLiteral("Magnesium"), QStringLiteral("Mg"), QStringLiteral("mg/l"), {}, true},
    {25, QStringLiteral("Chlorid"), QStringLiteral("Cl"), QStringLiteral("mg/l"), {}, true},
    {26, QStringLiteral("Eisen"), QStringLiteral("Fe"), QStringLiteral("mg/l"), {}, true},
};

// Gives null for a number without a row, for example 0, 16 or 27, and callers must test for that
// before using the result.
const Row* rowOf(int field) {
    for (const Row& r : kRows)
        if (r.field == field) return &r;
    return nullptr;
}

// Labels 1 to 4 are the headings, 20 and 21 the two captions that the chemistry writes.
bool isHeading(int i) {
    // The headings sit in Label3, the array of the unit labels. Rows 1 to 4 have unit buttons
    // instead of unit labels, so the two uses do not collide, but Label3 is not null there.
    return i >= 1 && i <= 4;
}
// These two sit in Label2, the array of the result labels, although rows 20 and 21 are box rows.
// Both numbers therefore have a Text1 and a Label2.
bool isChemistryCaption(int i) {
    return i == 20 || i == 21;
}

// The state is declared before the window because the window is constructed from it, and members
// are destroyed in reverse order, so the state also outlives the window. Each test gets a new
// pair.
class MainWindowTest : public ::testing::Test {
protected:
    x_Modul_VL s;
    MainWindow w{s};
};
} // namespace

TEST_F(MainWindowTest, LoadsWithItsCaptionSizeAndTheProgramFolder) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("     T E R V A L I N     "));
    EXPECT_EQ(w.size(), QSize(platform::twipsToPixels(15000), platform::twipsToPixels(10900)));
    // Construction alone leaves the start pending. Form_Activate brings up the intro when it finds
    // this value, so a test that activates the window has to reckon with it.
    EXPECT_EQ(s.last_field, startup_pending);
    EXPECT_EQ(s.app_path, GuiState::programFolder);
}

TEST_F(MainWindowTest, EveryFieldNumberHasExactlyTheControlsOfItsRow) {
    // The upper end is the last valid index of the arrays; 41 is already out of range for the
    // caption setter tested below. The loop also visits numbers without a row, such as 0, 16 to 19
    // and 27 to 40.
    for (int i = 0; i <= 40; ++i) {
        SCOPED_TRACE(i);
        const Row* row = rowOf(i);
        if (!row) {
            EXPECT_EQ(w.Label5[i], nullptr);
            EXPECT_EQ(w.Label6[i], nullptr);
            EXPECT_EQ(w.Command1[i], nullptr);
            EXPECT_EQ(w.Text1[i], nullptr);
            if (!isHeading(i)) EXPECT_EQ(w.Label3[i], nullptr);
            if (!isChemistryCaption(i)) EXPECT_EQ(w.Label2[i], nullptr);
            continue;
        }
        // ASSERT instead of EXPECT, because the next lines dereference the pointer. A failure here
        // ends the whole test, so the numbers after it are not looked at.
        ASSERT_NE(w.Label5[i], nullptr);
        EXPECT_EQ(w.Label5[i]->text(), row->caption);
        EXPECT_EQ(textColour(w.Label5[i]), QColor(0, 0, 255));
        ASSERT_NE(w.Label6[i], nullptr);
        EXPECT_EQ(w.Label6[i]->text(), row->symbol);

        if (row->unitButton) {
            ASSERT_NE(w.Command1[i], nullptr);
            EXPECT_EQ(w.Command1[i]->text(), *row->unitButton);
            EXPECT_EQ(w.Command1[i]->palette().color(QPalette::Button), QColor(255, 255, 0));
        } else {
            EXPECT_EQ(w.Command1[i], nullptr);
        }
        if (row->unitLabel) {
            ASSERT_NE(w.Label3[i], nullptr);
            EXPECT_EQ(w.Label3[i]->text(), *row->unitLabel);
            EXPECT_EQ(backColour(w.Label3[i]), QColor(255, 255, 192));
        } else if (!isHeading(i)) {
            // Rows 1 to 4 are spared this check, since their Label3 is a heading and must exist.
            EXPECT_EQ(w.Label3[i], nullptr);
        }
        if (row->box) {
            EXPECT_NE(w.Text1[i], nullptr);
            // A box row has no result label, except 20 and 21, where the label belongs to the
            // chemistry and stands elsewhere in the window.
            if (!isChemistryCaption(i)) EXPECT_EQ(w.Label2[i], nullptr);
        } else {
            EXPECT_EQ(w.Text1[i], nullptr);
            ASSERT_NE(w.Label2[i], nullptr);
            EXPECT_EQ(w.Label2[i]->text(), QString());
            EXPECT_EQ(backColour(w.Label2[i]), QColor(192, 192, 192));
        }
    }
}

TEST_F(MainWindowTest, InputBoxesTakeFourCharactersKs82FiveAndTheHardnessResultsAreLocked) {
    for (const Row& row : kRows) {
        if (!row.box) continue;
        SCOPED_TRACE(row.field);
        const QLineEdit* box = w.Text1[row.field];
        EXPECT_EQ(box->font().family(), QStringLiteral("Arial"));
        EXPECT_TRUE(box->font().bold());
        // The conductivity takes its nine characters in a slightly smaller size.
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), row.field == 1 ? 10 : 11.25);
        // The mask drops the vertical part of the alignment, which would otherwise make the
        // comparison fail for a correctly centred box.
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0, 255));
        // Karbonathärte and Nichtkarbonathärte are results shown in boxes: they take no typing and
        // have a grey ground instead of a white one.
        const bool locked = row.field == 21 || row.field == 22;
        EXPECT_EQ(box->isReadOnly(), locked);
        if (!locked) {
            // Six digits go in and the surplus is dropped at the end: "123456" leaves "1234", or
            // "12345" in row 4. This relies on the box being empty beforehand.
            QTest::keyClicks(w.Text1[row.field], QStringLiteral("123456"));
            EXPECT_EQ(box->text(), row.field == 4 ? QStringLiteral("12345") : QStringLiteral("1234"));
        }
        // The limit is the typing's, not the box's: a stored text shows whole.
        w.Text1[row.field]->setText(QStringLiteral("7,5000"));
        EXPECT_EQ(box->text(), QStringLiteral("7,5000"));
        EXPECT_EQ(box->palette().color(QPalette::Base),
                  locked ? QColor(192, 192, 192) : QColor(255, 255, 255));
    }
}

TEST_F(MainWindowTest, RowTenHidesCaptionAndResultAndTheResultCaptionsCarryTheirToolTips) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.field);
        // isHidden() tells whether the control itself was hidden. isVisible() would be false for
        // every control here, because the window has not been shown.
        EXPECT_EQ(w.Label5[row.field]->isHidden(), row.field == 10);
        if (!row.box) EXPECT_EQ(w.Label2[row.field]->isHidden(), row.field == 10);
        // The unit label of row 10 is not hidden with the caption and the result; it merely has an
        // empty text.
        if (row.unitLabel) EXPECT_FALSE(w.Label3[row.field]->isHidden());
    }
    EXPECT_EQ(w.Label5[8]->toolTip(), QStringLiteral("pH-Wert berechnet nur aus dem Ks8,2-Wert"));
    EXPECT_EQ(w.Label5[9]->toolTip(), QStringLiteral("Umrechnung des gemessenen pH-Wertes  auf T=25°C"));
    EXPECT_EQ(w.Label5[10]->toolTip(),
              QStringLiteral(" Leitfähigkeit berechnet aus pH wenn dieser größer als 8,3 ist."));

    // The hidden label still takes the texts a redisplay gives it.
    w.Label2[10]->setText(QStringLiteral("8,4"));
    EXPECT_EQ(w.Label2[10]->text(), QStringLiteral("8,4"));
}

TEST_F(MainWindowTest, HeadingsTemperatureControlsAndTheCompanyPanelShowTheirDesignTexts) {
    EXPECT_EQ(w.Label3[1]->text(), QStringLiteral("  Eingabe pH - Wert Rechner"));
    EXPECT_EQ(w.Label3[2]->text(), QStringLiteral("  berechnete Werte "));
    EXPECT_EQ(w.Label3[3]->text(), QStringLiteral("  Eingabe - Wasserhärte"));
    EXPECT_EQ(w.Label3[4]->text(), QStringLiteral("  korrosionsrelevante Parameter"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(backColour(w.Label3[i]), QColor(255, 255, 255)) << i;

    EXPECT_EQ(w.Label7->text(), QStringLiteral("25 °C"));
    EXPECT_EQ(textColour(w.Label7), QColor(255, 255, 0));
    EXPECT_EQ(w.Command3->text(), QStringLiteral("bei Temp."));
    EXPECT_EQ(w.Command3->palette().color(QPalette::Button), QColor(0, 255, 0));
    EXPECT_FALSE(w.Command3->isEnabled());

    EXPECT_EQ(w.Label4->text(), QStringLiteral("<<< Ihr Firmen-Logo"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("   Ihre Firmen-Anschrift"));
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(w.Label10[i]->text(), QStringLiteral(" ")) << i;
    EXPECT_EQ(w.Label10[5]->text(), QStringLiteral("Bezug über:   Fa XYZ"));
    // The casts give the list one common element type, since labels and the other controls have
    // different classes. Being children of Frame1, these controls have positions relative to the
    // panel, not to the window.
    for (QWidget* inPanel : {static_cast<QWidget*>(w.Label4), static_cast<QWidget*>(w.Label1),
                             static_cast<QWidget*>(w.Label10[5]), static_cast<QWidget*>(w.Image1[7])})
        EXPECT_EQ(inPanel->parentWidget(), w.Frame1);
    EXPECT_EQ(backColour(w.Frame1), QColor(255, 255, 255));
    ASSERT_NE(w.Image1[0], nullptr);

    EXPECT_EQ(w.Command2->text(), QStringLiteral("beenden"));
    EXPECT_EQ(w.Command2->palette().color(QPalette::Button), QColor(255, 0, 0));
}

TEST_F(MainWindowTest, ControlsStandAtTheirDesignPositions) {
    EXPECT_EQ(w.Label3[1]->geometry(), twips(800, 330, 6195, 440));
    EXPECT_EQ(w.Label3[2]->geometry(), twips(800, 5300, 6195, 440));
    EXPECT_EQ(w.Label3[4]->geometry().topLeft(), twips(8400, 3660, 0, 0).topLeft());
    EXPECT_EQ(w.Text1[1]->geometry(), twips(5940, 1100, 1035, 315));
    EXPECT_EQ(w.Text1[20]->geometry(), twips(13580, 1080, 1035, 315));
    EXPECT_EQ(w.Text1[26]->geometry().top(), twips(0, 4725, 0, 0).top());
    EXPECT_EQ(w.Label2[15]->geometry(), twips(5940, 9500, 1035, 315));
    EXPECT_EQ(w.Label5[23]->geometry().topLeft(), twips(8400, 2280, 0, 0).topLeft());
    EXPECT_EQ(w.Command1[5]->geometry().left(), twips(5000, 0, 0, 0).left());
    EXPECT_EQ(w.Label6[11]->geometry().left(), twips(4000, 0, 0, 0).left());
    EXPECT_EQ(w.Label7->geometry(), twips(3000, 1110, 960, 290));
    // The temperature label stands in the gap between caption and symbol of row 1. It ends at 3000
    // + 960 = 3960 twips and must not reach the symbol.
    EXPECT_LT(w.Label7->geometry().right(), w.Label6[1]->x());
    // Measures the caption's text in its own font, not the width of its label, so the label may
    // reach under the temperature as long as the letters do not.
    EXPECT_LT(w.Label5[1]->x() + w.Label5[1]->fontMetrics().horizontalAdvance(w.Label5[1]->text()),
              w.Label7->x());
    EXPECT_EQ(w.Command3->geometry().topLeft(), twips(7110, 1120, 0, 0).topLeft());
    EXPECT_EQ(w.Frame1->geometry(), twips(7860, 5300, 6765, 4500));
    EXPECT_EQ(w.Command2->geometry(), twips(12900, 9360, 1560, 300));
    // The polynomial pH stands beside row 7, the calculated conductivity at the height of row 10.
    EXPECT_EQ(w.Label2[21]->geometry(), twips(7020, 6000, 800, 300));
    EXPECT_EQ(w.Label2[20]->geometry(), twips(7020, 7200, 800, 300));
    // Both sides are read from the window, so moving row 7 or row 10 without its chemistry caption
    // fails here.
    EXPECT_EQ(w.Label2[21]->y(), w.Label2[7]->y());
    EXPECT_EQ(w.Label2[20]->y(), w.Label2[10]->y());
}

TEST_F(MainWindowTest, TabRunsThroughTheTypedBoxesThenTheirUnitButtonsAndReachesTheLockedBoxesLast) {
    // The order of this list is the expected tab order, not just a set of fields. All eleven boxes
    // come first, then the eleven unit buttons in the same order.
    const int typed[] = {1, 2, 3, 4, 5, 6, 20, 23, 24, 25, 26};
    QList<QWidget*> expected;
    for (int f : typed)
        expected.append(w.Text1[f]);
    for (int f : typed)
        expected.append(w.Command1[f]);

    QList<QWidget*> tabbed;
    // The focus chain is a ring that also holds widgets Tab never stops at, so the walk filters by
    // focus policy and ends on returning to the first box. The limit of 100 stops ends the walk if
    // the start is not met again.
    QWidget* x = w.Text1[1];
    do {
        if (x->focusPolicy() & Qt::TabFocus) tabbed.append(x);
        x = x->nextInFocusChain();
    } while (x != w.Text1[1] && tabbed.size() < 100);
    // The two extra places are for the locked boxes, so at least 11 + 11 + 2 = 24 stops are
    // needed.
    ASSERT_GE(tabbed.size(), expected.size() + 2);
    EXPECT_EQ(tabbed.mid(0, expected.size()), expected);
    const qsizetype kh = tabbed.indexOf(w.Text1[21]);
    // indexOf gives -1 for a box that Tab does not reach, which fails this comparison too. The
    // first 22 places, 0 to 21, belong to the typed boxes and their buttons.
    EXPECT_GT(kh, expected.size() - 1);
    EXPECT_EQ(tabbed.indexOf(w.Text1[22]), kh + 1);
}

TEST_F(MainWindowTest, TheChemistryWritesItsTwoCaptions) {
    // Calls go through the interface instead of the window class, the way in for code that knows
    // nothing of the window's controls.
    MainCaptions& captions = w;
    captions.setLabel2Caption(20, QStringLiteral("348"));
    captions.setLabel2Caption(21, QStringLiteral("8,35"));
    EXPECT_EQ(w.Label2[20]->text(), QStringLiteral("348"));
    EXPECT_EQ(w.Label2[21]->text(), QStringLiteral("8,35"));
    captions.setLabel2Caption(20, QString());
    EXPECT_EQ(w.Label2[20]->text(), QString());

    // Two kinds of wrong index must give the same error: -1 and 41 lie outside the array, while 3
    // lies inside it but has no Label2, its row being a box row.
    for (int index : {-1, 3, 41}) {
        try {
            captions.setLabel2Caption(index, QStringLiteral("1"));
            // Reached only when the call returns normally. The failure is recorded and the loop
            // goes on with the next index.
            ADD_FAILURE() << "no run-time error for " << index;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::subscript_out_of_range);
        }
    }
}

namespace {
// actions() also returns separators and invisible items, so the lists compared below hold the
// whole menu and not what the user sees of it.
QStringList captionsOf(const QMenu* menu) {
    QStringList list;
    for (const QAction* a : menu->actions())
        list.append(a->text());
    return list;
}
} // namespace

TEST_F(MainWindowTest, MenusHoldEveryItemAndOfferNeitherTemperatureCorrectionNorPlausibilityCheck) {
    const QList<QAction*> top = w.menuBar()->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QStringLiteral("  Menue            "));
    EXPECT_EQ(top[1]->text(), QStringLiteral("Extras            "));
    EXPECT_EQ(top[2]->text(), QStringLiteral("Version"));
    EXPECT_EQ(top[0]->menu(), w.mnu1);
    EXPECT_EQ(top[1]->menu(), w.mnu2);
    EXPECT_EQ(top[2], w.mnu_version);
    // Version has no submenu, so choosing it in the menu bar triggers the action directly.
    EXPECT_EQ(w.mnu_version->menu(), nullptr);

    EXPECT_EQ(captionsOf(w.mnu1),
              (QStringList{QStringLiteral("Datei laden"), QStringLiteral("Daten-speichern"),
                           QStringLiteral("Drucken"), QStringLiteral("----------------------------"),
                           QStringLiteral("NEUSTART"), QStringLiteral("Beenden")}));
    EXPECT_EQ(
        captionsOf(w.mnu2),
        (QStringList{QStringLiteral("Speicherpfad festlegen"), QStringLiteral("Ausdrucke einrichten"),
                     QStringLiteral("Temperatur-Korrektion"), QStringLiteral("Plausibilitäts-Prüfung"),
                     QStringLiteral("Analysen Übersicht"), QStringLiteral("---------------------------"),
                     QStringLiteral("Handbuch einsehen")}));
    EXPECT_TRUE(w.trenn1->isSeparator());
    EXPECT_TRUE(w.trenn2->isSeparator());
    for (const QAction* a : w.mnu1->actions())
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
    // The two withdrawn items stay in the menu with their captions, as the list above demands, and
    // are merely invisible.
    for (const QAction* a : w.mnu2->actions())
        EXPECT_EQ(a->isVisible(), a != w.mnu2_tk && a != w.mnu2_plausi) << a->text().toStdString();
}

namespace {
// Translates a point inside the control to the window's coordinates, which are those of the
// grabbed image. The two agree only at a device pixel ratio of 1.
QColor paintedAt(const QImage& window, const QWidget* w, QPoint inside) {
    return window.pixelColor(w->mapTo(w->window(), inside));
}
} // namespace

TEST_F(MainWindowTest, TheDesignColoursArePaintedSolid) {
    w.show();
    const QImage shown = w.grab().toImage();
    // A point four pixels from the left edge at half height, inside the bevel and clear of the
    // caption in the middle, so that it hits the plain button colour.
    const auto face = [](const QWidget* b) { return QPoint(4, b->height() / 2); };
    for (int f : {1, 2, 3, 4, 5, 6, 20, 23, 24, 25, 26})
        EXPECT_EQ(paintedAt(shown, w.Command1[f], face(w.Command1[f])), QColor(255, 255, 0)) << f;
    EXPECT_EQ(paintedAt(shown, w.Command2, face(w.Command2)), QColor(255, 0, 0));
    EXPECT_EQ(paintedAt(shown, w.Command3, face(w.Command3)), QColor(0, 255, 0));
    EXPECT_EQ(paintedAt(shown, w.Label2[11], {2, 2}), QColor(192, 192, 192));
    EXPECT_EQ(paintedAt(shown, w.Label3[11], {2, 2}), QColor(255, 255, 192));
    EXPECT_EQ(paintedAt(shown, w.Label7, {2, 2}), QColor(0, 0, 128));
    EXPECT_EQ(paintedAt(shown, w.Text1[1], w.Text1[1]->rect().center()), QColor(255, 255, 255));
    EXPECT_EQ(paintedAt(shown, w.Text1[21], w.Text1[21]->rect().center()), QColor(192, 192, 192));
    w.hide();
}

TEST_F(MainWindowTest, TheSwitchedOffTemperatureButtonDrawsItsCaptionGrey) {
    w.show();
    ASSERT_FALSE(w.Command3->isEnabled());
    // The grey caption must read above 100 and the normal one below 40, so a caption somewhere in
    // between fails either way.
    EXPECT_GT(captionInk(w.Command3->grab().toImage()), 100);
    w.Command3->setEnabled(true);
    EXPECT_LT(captionInk(w.Command3->grab().toImage()), 40);
    // Behind the intro the whole window waits disabled and keeps its look.
    w.setEnabled(false);
    EXPECT_LT(captionInk(w.Command3->grab().toImage()), 40);
    EXPECT_LT(captionInk(w.Command2->grab().toImage()), 40);
    w.hide();
}

TEST_F(MainWindowTest, TheLogoSpaceIsAnEmptyFrame) {
    w.show();
    const QImage logo = w.Image1[7]->grab().toImage();
    const QColor frame(160, 160, 160);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == logo.width() - 1 || y == logo.height() - 1;
            // ASSERT stops at the first wrong pixel and names its place, where EXPECT could report
            // thousands. The frame is exactly one pixel wide and everything inside it is white.
            ASSERT_EQ(logo.pixelColor(x, y), edge ? frame : QColor(255, 255, 255)) << x << "," << y;
        }
    w.hide();
}

namespace {
// The width each kind of control has for its text: a box inside its frame and the two pixels it keeps
// free on each side of its text, a button inside its bevel, a label inside its margin.
int textRoom(const QLineEdit* b) {
    QStyleOptionFrame opt;
    opt.initFrom(b);
    opt.rect = b->rect();
    // initFrom() does not fill in the frame width. Left at 0, the contents rectangle would include
    // the frame and the room would come out too large.
    opt.lineWidth = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
    const QMargins m = b->textMargins();
    return b->style()->subElementRect(QStyle::SE_LineEditContents, &opt, b).width() - m.left() - m.right() -
           4;
}
int textRoom(const QPushButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = b->rect();
    return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
}
// contentsRect() already leaves out the frame, while the margin is a separate property that counts
// on both sides: 50 pixels with a margin of 2 leave 46.
int textRoom(const QLabel* l) {
    return l->contentsRect().width() - 2 * l->margin();
}

// The overload of textRoom follows from the static type of the control, so the caller must pass
// the real class and not a QWidget pointer. A text exactly as wide as the room still fits.
template <typename Control> void expectFits(const Control* c, const char* text) {
    const QString t = QString::fromUtf8(text);
    EXPECT_LE(c->fontMetrics().horizontalAdvance(t), textRoom(c)) << text;
}
} // namespace

TEST_F(MainWindowTest, EveryTextTheProgramWritesIsFullyVisible) {
    // Showing the window first lets styles and fonts take effect, as the measuring below depends
    // on both.
    w.show();
    // The longest text of each box: a typed value with four decimals at the top of its range, the
    // conductivity at the water temperature (5000 uS/cm at 90 C), the hardness balance with one decimal.
    const struct {
        // A field may occur several times, since the widest text depends on the glyphs and not
        // just on the number of characters.
        int field;
        const char* text;
    } boxes[] = {
        {1, "5000,0000"}, {1, "11825"},  {2, "12,0000"},   {3, "90,0000"},
        {4, "10,0000"},   {5, "7,0000"}, {6, "2,5000"},    {20, "100,0000"},
        {20, "194,6"},    {21, "100,0"}, {22, "100,0"},    {23, "700,0000"},
        {24, "420,0000"}, {24, "434,0"}, {25, "500,0000"}, {26, "20,0000"},
    };
    for (const auto& b : boxes)
        expectFits(w.Text1[b.field], b.text);
    // Results: a pH from Ks8,2 above its cap, five places before the comma, a negative index.
    for (int f = 7; f <= 15; ++f)
        if (f != 10)
            for (const char* text : {">12,50", "99999,9", "-9,99", "<0,01", "n.b."})
                expectFits(w.Label2[f], text);
    for (const char* text : {"99999", ">9,6", "12,50"}) {
        expectFits(w.Label2[20], text);
        expectFits(w.Label2[21], text);
    }
    expectFits(w.Label7, "90,0000 °C");
    expectFits(w.Command3, "bei 90,0000 °C ?");
    w.hide();
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesIt) {
    w.show();
    QApplication::setActiveWindow(&w);
    // Activating the window while the start is still pending can bring up the intro, which
    // disables the window. Without enabling it again, the buttons would ignore the keys.
    w.setEnabled(true);
    int unitClicks = 0;
    QObject::connect(w.Command1[23], &QPushButton::clicked, [&] { ++unitClicks; });
    w.Command1[23]->setFocus();
    QTest::keyClick(w.Command1[23], Qt::Key_Return);
    EXPECT_EQ(unitClicks, 1);

    w.Command2->setFocus();
    // Return and the Enter of the number pad are different key codes in Qt, so each needs its own
    // press.
    QTest::keyClick(w.Command2, Qt::Key_Enter, Qt::KeypadModifier);
    // The counter is shared by the whole program and compared as an absolute number, so it must be
    // 0 when the test begins. Nothing was typed, so the button ends without asking, and the test's
    // handler merely counts, which lets the space bar press it a second time.
    EXPECT_EQ(GuiState::endProgramCalls, 1);
    QTest::keyClick(w.Command2, Qt::Key_Space);
    EXPECT_EQ(GuiState::endProgramCalls, 2);
    w.hide();
}

// Does without the fixture, because the file must be written before the window is constructed, and
// the fixture's window already exists when a test body starts.
TEST(MainWindowStart, ReadsTheSettingsFileOfTheProgramFolder) {
    QFile ini(QDir(GuiState::programFolder).filePath(QStringLiteral("vlrn.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("5,\"Labor Nord  \"\r\n6,\"Tel. 1\"\r\n10,\"/srv/analysen\"\r\n");
    ini.close();
    x_Modul_VL s;
    MainWindow w(s);
    // Removed as soon as the first window has read it, so that the second window below, and later
    // tests, find no settings file.
    ini.remove();
    // Entries 5 and 6 of the file are joined as they stand, the two trailing blanks of "Labor Nord
    // " included.
    EXPECT_EQ(s.settings[5], QStringLiteral("Labor Nord  Tel. 1"));
    // The setting does not keep entry 6 of the file. It holds the company lines separated by bars;
    // four bars make five parts, of which the last three are empty here.
    EXPECT_EQ(s.settings[6], QStringLiteral("Labor Nord  |Tel. 1|||"));
    EXPECT_EQ(s.settings[10], QStringLiteral("/srv/analysen"));

    // Without a settings file the data path falls back to the folder "daten" in the program
    // folder, written with the separators of the platform.
    x_Modul_VL without;
    MainWindow first(without);
    EXPECT_EQ(without.settings[10],
              QDir::toNativeSeparators(QDir(GuiState::programFolder).filePath(QStringLiteral("daten"))));
}
