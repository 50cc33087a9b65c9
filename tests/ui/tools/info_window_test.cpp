/*
 * Exercises the modal info dialog in two ways: opened from the main window by clicking a picture,
 * where its list must be filled and shown, and built on its own, where the list must still be
 * empty and hidden. The rows are compared as a whole list, so wording, padding, order and row
 * count all matter.
 */
#include "platform/platform.h"
#include "support/modal_script.h"
#include "ui/main/main_window.h"
#include "ui/tools/info_window.h"

#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Explanations start at character 20, padded with spaces, so the columns line up only in a
// fixed-pitch font.
const QStringList kInfoLines = {
    QStringLiteral("pH aus Ks-Wert      pH-Wert wird aus Kb- bzw. den Ks-Werten berechnet"),
    QStringLiteral(" "),
    QStringLiteral("pH-Wert aus Ks8,2   pH-Wert der aus dem Ks8,2  berechnet werden kann. "),
    QStringLiteral("                    Bedingung: salzarme Matrix (VE-Wasser, Natronlauge)"),
    QStringLiteral(" "),
    QStringLiteral("pH bei 25°C         Umrechnung des gemessenen pH-Wertes auf Std.-Temp."),
    QStringLiteral("                    25 °C  nach DIN 38404"),
    QStringLiteral(" "),
    QStringLiteral("pH aus LF / VE      pH-Wert der nur aus der Leitfähigkeit berechnet  "),
    QStringLiteral("                    wird. für Wässer mit pH >8,2. und salzarmer Matrix"),
    QStringLiteral(" "),
    QString(),
};

QStringList linesOf(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines.append(list.item(i)->text());
    return lines;
}
} // namespace

TEST(InfoWindow, EitherPictureOpensItModallyWithTheInfoLinesOnceEachTime) {
    x_Modul_VL s;
    s.last_field = 0;
    MainWindow w{s};
    w.show();
    int opened = 0;
    for (int picture : {0, 7, 0, 7}) {
        // Registered before the click, since a modal dialog has to be checked and closed while it
        // is still open.
        ModalScript::expect([&opened](QDialog& d) {
            auto* info = qobject_cast<info1*>(&d);
            ASSERT_NE(info, nullptr);
            ++opened;
            EXPECT_TRUE(info->isModal());
            EXPECT_EQ(info->windowTitle(), QStringLiteral("  info"));
            EXPECT_EQ(info->width(), platform::twipsToPixels(9200));
            EXPECT_FALSE(info->List1->isHidden());
            EXPECT_EQ(linesOf(*info->List1), kInfoLines);
            EXPECT_EQ(info->Label1->text(), QStringLiteral(" "));
            EXPECT_TRUE(platform::pressButton(d, QStringLiteral("schliessen")));
            EXPECT_FALSE(info->isVisible());
        });
        QTest::mouseClick(w.Image1[picture], Qt::LeftButton);
    }
    // An ASSERT inside the lambda leaves only the lambda, so this count is what shows that all
    // four openings reached the checks.
    EXPECT_EQ(opened, 4);
    w.hide();
}

TEST(InfoWindow, ListsItsLinesInAFontOfFixedPitchAndOnlyOnceFilled) {
    info1 info;
    // isHidden() reports the list's own state, so it means something even though the dialog is not
    // shown here.
    EXPECT_TRUE(info.List1->isHidden());
    EXPECT_EQ(info.List1->count(), 0);
    // QFontInfo describes the font actually matched, so a substitute for a missing family fails
    // here.
    const QFontInfo font(info.List1->font());
    EXPECT_TRUE(font.fixedPitch()) << font.family().toStdString();
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(info.Command1->text(), QStringLiteral("schliessen"));
    EXPECT_FALSE(info.Command1->autoDefault());
}
