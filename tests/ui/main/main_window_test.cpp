#include "chemistry/main_captions.h"
#include "platform/platform.h"
#include "shared/runtime_error.h"
#include "support/gui_state.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {
QRect twips(int left, int top, int width, int height) {
    using platform::twipsToPixels;
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QColor textColour(const QWidget* w) {
    return w->palette().color(w->foregroundRole());
}
QColor backColour(const QWidget* w) {
    return w->palette().color(w->backgroundRole());
}

// What one field row shows: caption, symbol, unit button (typed rows) or unit label (the others), and
// whether its value is an input box or a result label.
struct Row {
    int field;
    QString caption;
    QString symbol;
    std::optional<QString> unitButton;
    std::optional<QString> unitLabel;
    bool box;
};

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

const Row* rowOf(int field) {
    for (const Row& r : kRows)
        if (r.field == field) return &r;
    return nullptr;
}

// Labels 1 to 4 are the headings, 20 and 21 the two captions that the chemistry writes.
bool isHeading(int i) {
    return i >= 1 && i <= 4;
}
bool isChemistryCaption(int i) {
    return i == 20 || i == 21;
}

class MainWindowTest : public ::testing::Test {
protected:
    x_Modul_VL s;
    MainWindow w{s};
};
} // namespace

TEST_F(MainWindowTest, LoadsWithItsCaptionSizeAndTheProgramFolder) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("     T E R V A L I N     "));
    EXPECT_EQ(w.size(), QSize(platform::twipsToPixels(15000), platform::twipsToPixels(10900)));
    EXPECT_EQ(s.last_field, startup_pending);
    EXPECT_EQ(s.app_path, GuiState::programFolder);
}

TEST_F(MainWindowTest, EveryFieldNumberHasExactlyTheControlsOfItsRow) {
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
            EXPECT_EQ(w.Label3[i], nullptr);
        }
        if (row->box) {
            EXPECT_NE(w.Text1[i], nullptr);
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
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 11.25);
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0, 255));
        const bool locked = row.field == 21 || row.field == 22;
        EXPECT_EQ(box->isReadOnly(), locked);
        if (!locked) {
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

TEST_F(MainWindowTest, RowTenIsHiddenAndTheResultCaptionsCarryTheirToolTips) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(w.Label5[row.field]->isHidden(), row.field == 10);
        if (!row.box) EXPECT_EQ(w.Label2[row.field]->isHidden(), row.field == 10);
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
    EXPECT_EQ(w.Label7->geometry().topLeft(), twips(3180, 1110, 0, 0).topLeft());
    EXPECT_EQ(w.Command3->geometry().topLeft(), twips(7110, 1120, 0, 0).topLeft());
    EXPECT_EQ(w.Frame1->geometry(), twips(7860, 5300, 6765, 4500));
    EXPECT_EQ(w.Command2->geometry(), twips(12900, 9360, 1560, 300));
    // The polynomial pH stands beside row 7, the calculated conductivity at the height of row 10.
    EXPECT_EQ(w.Label2[21]->geometry(), twips(7020, 6000, 800, 300));
    EXPECT_EQ(w.Label2[20]->geometry(), twips(7020, 7200, 800, 300));
    EXPECT_EQ(w.Label2[21]->y(), w.Label2[7]->y());
    EXPECT_EQ(w.Label2[20]->y(), w.Label2[10]->y());
}

TEST_F(MainWindowTest, TabRunsThroughTheTypedBoxesThenTheirUnitButtonsAndReachesTheLockedBoxesLast) {
    const int typed[] = {1, 2, 3, 4, 5, 6, 20, 23, 24, 25, 26};
    QList<QWidget*> expected;
    for (int f : typed)
        expected.append(w.Text1[f]);
    for (int f : typed)
        expected.append(w.Command1[f]);

    QList<QWidget*> tabbed;
    QWidget* x = w.Text1[1];
    do {
        if (x->focusPolicy() & Qt::TabFocus) tabbed.append(x);
        x = x->nextInFocusChain();
    } while (x != w.Text1[1] && tabbed.size() < 100);
    ASSERT_GE(tabbed.size(), expected.size() + 2);
    EXPECT_EQ(tabbed.mid(0, expected.size()), expected);
    const qsizetype kh = tabbed.indexOf(w.Text1[21]);
    EXPECT_GT(kh, expected.size() - 1);
    EXPECT_EQ(tabbed.indexOf(w.Text1[22]), kh + 1);
}

TEST_F(MainWindowTest, TheChemistryWritesItsTwoCaptions) {
    MainCaptions& captions = w;
    captions.setLabel2Caption(20, QStringLiteral("348"));
    captions.setLabel2Caption(21, QStringLiteral("8,35"));
    EXPECT_EQ(w.Label2[20]->text(), QStringLiteral("348"));
    EXPECT_EQ(w.Label2[21]->text(), QStringLiteral("8,35"));
    captions.setLabel2Caption(20, QString());
    EXPECT_EQ(w.Label2[20]->text(), QString());

    for (int index : {-1, 3, 41}) {
        try {
            captions.setLabel2Caption(index, QStringLiteral("1"));
            ADD_FAILURE() << "no run-time error for " << index;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::subscript_out_of_range);
        }
    }
}

namespace {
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
    for (const QAction* a : w.mnu2->actions())
        EXPECT_EQ(a->isVisible(), a != w.mnu2_tk && a != w.mnu2_plausi) << a->text().toStdString();
}

TEST_F(MainWindowTest, BeendenButtonAndMenuItemEndTheProgramAndTheOtherItemsDoNothingYet) {
    for (QAction* a :
         {w.mnu_load, w.mnu_save, w.mnu_neustart, w.mnu2_pfad, w.mnu2_fatext, w.mnu2_ana, w.mnu2_handbuch})
        a->trigger();
    EXPECT_EQ(GuiState::endProgramCalls, 0);

    w.Command2->click();
    EXPECT_EQ(GuiState::endProgramCalls, 1);
    w.mnu_ende->trigger();
    EXPECT_EQ(GuiState::endProgramCalls, 2);
}
