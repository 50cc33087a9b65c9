/*
 * Checks the about window from its parts to its use: the colour lines of the gradient, the month
 * text of the build, the finished window with both of them, and its opening from the menu. The
 * gradient is computed in the twips of the design and drawn in pixels, so the numbers worked out
 * in the first test return as the colours of the grabbed window.
 */
#include "platform/platform.h"
#include "support/modal_script.h"
#include "ui/main/main_window.h"
#include "ui/tools/about_window.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QColor rgb(const GradientLine& l) {
    return QColor(l.red, l.green, l.blue);
}
} // namespace

TEST(Gradient, RunsFromTheStartColourAtTheBottomToTheWorkedColoursOfTheDesignedWindow) {
    const std::vector<GradientLine> lines = gradientLines(6225, 4230, 0, 0, 80, 300, 0, 29);
    ASSERT_EQ(lines.size(), 4230u);
    // Lines run upwards from y = height, and y falls by one per line.
    EXPECT_EQ(lines[0].y, 4230);
    EXPECT_EQ(lines[0].right, 6224);
    EXPECT_EQ(rgb(lines[0]), QColor(0, 80, 0));
    EXPECT_EQ(lines[2000].y, 2230);
    EXPECT_EQ(rgb(lines[2000]), QColor(0, 151, 9));
    // Green ends near 229, far from its end value, since the steps are per unit of the width.
    EXPECT_EQ(lines.back().y, 1);
    EXPECT_EQ(rgb(lines.back()), QColor(0, 229, 20));
}

TEST(Gradient, RoundsHalvesToEvenAndCapsAChannelAt255) {
    // Width 100.5 counts as 100: green rises by 0.5 per line; height 22.5 gives the lines 0 to 22.
    const std::vector<GradientLine> lines = gradientLines(100.5, 22.5, 0, 0, 250, 300, 0, 0);
    ASSERT_EQ(lines.size(), 23u);
    // The height is not rounded for the position, unlike the width, whose rounded value less one
    // gives the right end, 99.
    EXPECT_EQ(lines[0].y, 22.5);
    EXPECT_EQ(lines[0].right, 99);
    EXPECT_EQ(lines[1].green, 250); // 250.5
    EXPECT_EQ(lines[3].green, 252); // 251.5
    EXPECT_EQ(lines[10].green, 255);
    EXPECT_EQ(lines[22].green, 255); // 261
}

TEST(BuildMonth, IsTheMonthWithTwoDigitsAndTheYear) {
    const struct {
        QDate date;
        const char* shown;
    } cases[] = {
        {QDate(2021, 7, 14), "07-2021"},
        {QDate(2021, 12, 31), "12-2021"},
        {QDate(2021, 3, 1), "03-2021"},
        {QDate(2021, 11, 2), "11-2021"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buildMonth(QDateTime(c.date, QTime(23, 59))), QString::fromLatin1(c.shown));
    // An invalid date gives an empty text instead of a made-up month.
    EXPECT_EQ(buildMonth(QDateTime()), QString());
}

TEST(AboutWindow, ShowsProductVersionAndBuildMonthInWhiteOnTheGradient) {
    Version v;
    EXPECT_EQ(v.windowTitle(), QString(40, QLatin1Char(' ')) + QStringLiteral("Version"));
    EXPECT_EQ(v.size(), QSize(platform::twipsToPixels(6225), platform::twipsToPixels(4230)));
    EXPECT_EQ(v.Label1[1]->text(), QStringLiteral("Projekt"));
    EXPECT_EQ(v.Label1[2]->text(), QStringLiteral("Veltrona-pH"));
    EXPECT_EQ(v.Label1[3]->text(), QStringLiteral("Version"));
    EXPECT_EQ(v.Label1[4]->text(), QStringLiteral("1.0 /0"));
    EXPECT_EQ(v.Label1[0]->text(), buildMonth(platform::programFileDate()));
    // Needed beside the comparison above: without a file date both sides there would be empty and
    // still agree.
    EXPECT_FALSE(v.Label1[0]->text().isEmpty());
    for (int i : {1, 3}) {
        EXPECT_FALSE(v.Label1[i]->font().bold());
        EXPECT_TRUE(v.Label1[i]->alignment() & Qt::AlignRight);
    }
    for (int i : {0, 2, 4})
        EXPECT_TRUE(v.Label1[i]->font().bold());
    for (QLabel* l : v.Label1)
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));

    const QImage shown = v.grab().toImage();
    // The top row shows the end of the gradient, the last line computed for this size.
    EXPECT_EQ(shown.pixelColor(2, 0), QColor(0, 229, 20));
    EXPECT_EQ(shown.pixelColor(2, shown.height() / 2).red(), 0);
    // Several lines share a pixel row, so the bottom is given some room: green below 85 means one
    // of the first 128 lines, as 127 * 0.0353 is still under 4.5.
    EXPECT_LT(shown.pixelColor(2, shown.height() - 1).green(), 85);
}

TEST(AboutWindow, TheMenuItemOpensItModallyAndAPressOnALabelOrTheWindowClosesIt) {
    x_Modul_VL s;
    // Takes away the start-up marker, so that activating the window opens no intro and leaves it
    // enabled.
    s.last_field = 0;
    MainWindow w{s};
    w.show();
    // Every label with every button, then the window itself.
    for (int label = 0; label <= 5; ++label) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            // The script must be in place before the trigger: the dialog is modal, and trigger()
            // does not return until it has been closed.
            ModalScript::expect([label, button](QDialog& d) {
                auto* about = qobject_cast<Version*>(&d);
                ASSERT_NE(about, nullptr);
                EXPECT_TRUE(about->isModal());
                EXPECT_EQ(about->Label1[2]->text(), QStringLiteral("Veltrona-pH"));
                if (label < 5)
                    QTest::mousePress(about->Label1[label], button);
                else
                    QTest::mousePress(about, button, {}, QPoint(5, about->height() - 5));
                // Checked inside the script while the dialog object still exists. A press without
                // a release is enough to close it.
                EXPECT_FALSE(about->isVisible()) << label << " " << button;
            });
            w.mnu_version->trigger();
        }
    }
    w.hide();
}
