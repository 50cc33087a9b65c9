#include "printing/layout_printer.h"
#include "shared/runtime_error.h"
#include "support/run_time_error.h"
#include "support/sample_files.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
using I = PrintItem;

// Fixed measures: every character is half the font size wide (so is the column), a line 1.2 times the
// size high, the baseline one size below the top of the line. It records what the layout places.
class FakeDevice : public PrintDevice {
public:
    double textWidth(const PrintFont& f, const QString& t) override { return t.size() * f.size / 2; }
    double lineSpacing(const PrintFont& f) override { return f.size * 1.2; }
    double ascent(const PrintFont& f) override { return f.size; }
    int orientation() const override { return orientation_; }
    void setOrientation(int o) override { orientation_ = o; }
    QSizeF beginDocument() override {
        log.append(QStringLiteral("begin"));
        return page;
    }
    void newPage() override { log.append(QStringLiteral("page")); }
    void drawText(const QPointF& at, const PrintFont& f, const QString& text) override {
        QString flags;
        if (f.heading) flags += QLatin1Char('h');
        if (f.title) flags += QLatin1Char('t');
        log.append(QStringLiteral("%1,%2 %3 %4%5 \"%6\"")
                       .arg(at.x())
                       .arg(at.y())
                       .arg(f.name)
                       .arg(f.size)
                       .arg(flags, text));
    }
    void endDocument() override {
        log.append(QStringLiteral("end"));
        if (refuseEnd) throw RuntimeError(rt::printer_error);
    }
    void abortDocument() override { log.append(QStringLiteral("abort")); }

    QSizeF page{200, 60};
    QStringList log;
    bool refuseEnd = false;

private:
    int orientation_ = orientation_portrait;
};

class LayoutPrinterTest : public ::testing::Test {
protected:
    FakeDevice device;
    LayoutPrinter printer{device};
};
} // namespace

TEST_F(LayoutPrinterTest, ATabIsMeasuredInTheFontCurrentAtTheTab) {
    printer.print({I::tab(13), I::text(QStringLiteral("ab"))}, LineEnd::keeps);
    printer.setFontSize(20);
    printer.print({I::tab(13), I::text(QStringLiteral("c"))});
    printer.setFontSize(5);
    printer.print({I::tab(3), I::text(QStringLiteral("d"))});
    // Column 13 lies 12 columns of 5 points (10 points) or of 10 points (20 points) from the margin.
    // The two sizes share a baseline, one 20-point size below the top; the line is 24 points high.
    EXPECT_EQ(device.log,
              (QStringList{"begin", "60,20 Arial 10 \"ab\"", "120,20 Arial 20 \"c\"", "5,29 Arial 5 \"d\""}));
}

TEST_F(LayoutPrinterTest, ATabBehindThePrintPositionContinuesInItsColumnOnTheNextLine) {
    // "abcdefghij" ends at 50; column 11 starts there, column 5 lies behind it.
    printer.print({I::text(QStringLiteral("abcdefghij")), I::tab(11), I::text(QStringLiteral("x")), I::tab(5),
                   I::text(QStringLiteral("y")), I::tab(0), I::text(QStringLiteral("z"))});
    EXPECT_EQ(device.log, (QStringList{"begin", "0,10 Arial 10 \"abcdefghij\"", "50,10 Arial 10 \"x\"",
                                       "20,22 Arial 10 \"y\"", "0,34 Arial 10 \"z\""}));
}

TEST_F(LayoutPrinterTest, AnEmptyLineAdvancesByTheCurrentFont) {
    printer.print({});
    printer.setFontSize(20);
    printer.print({});
    printer.setFontSize(10);
    printer.print({I::tab(13)}, LineEnd::keeps);
    printer.setFontSize(5);
    printer.print({});
    printer.print({I::text(QStringLiteral("a"))});
    // 12 + 24 + 6 (the Tab printed nothing, the line ended in 5 points), then the text's baseline.
    EXPECT_EQ(device.log, (QStringList{"begin", "0,47 Arial 5 \"a\""}));
}

TEST_F(LayoutPrinterTest, ALineThatDoesNotFitStartsANewPageAndNoLineIsLost) {
    // Five lines of 12 points fill the 60 points of the page exactly.
    for (int i = 1; i <= 7; ++i)
        printer.print({I::text(QString::number(i))});
    printer.setFontSize(20);
    printer.print({I::text(QStringLiteral("8"))});
    EXPECT_EQ(device.log,
              (QStringList{"begin", "0,10 Arial 10 \"1\"", "0,22 Arial 10 \"2\"", "0,34 Arial 10 \"3\"",
                           "0,46 Arial 10 \"4\"", "0,58 Arial 10 \"5\"", "page", "0,10 Arial 10 \"6\"",
                           "0,22 Arial 10 \"7\"", "0,44 Arial 20 \"8\""}));
}

TEST_F(LayoutPrinterTest, TextThatWouldCrossTheRightEdgeContinuesInItsColumnOnTheNextLine) {
    // The page is 40 characters wide; column 31 leaves room for 10.
    printer.print({I::tab(31), I::text(QStringLiteral("alpha beta gamma")), I::text(QStringLiteral("!"))});
    printer.print({I::tab(36), I::text(QStringLiteral("abcdefgh"))});
    // Blanks at the end run past the edge without a line of their own.
    printer.print({I::tab(36), I::text(QStringLiteral("abcde     "))});
    EXPECT_EQ(device.log, (QStringList{"begin", "150,10 Arial 10 \"alpha beta\"", "150,22 Arial 10 \"gamma\"",
                                       "175,22 Arial 10 \"!\"", "175,34 Arial 10 \"abcde\"",
                                       "175,46 Arial 10 \"fgh\"", "175,58 Arial 10 \"abcde     \""}));
}

TEST_F(LayoutPrinterTest, EveryLineOfAColumnBeyondTheEdgeTakesAtLeastOneCharacter) {
    device.page = QSizeF(20, 600);
    printer.print({I::tab(6), I::text(QStringLiteral("ab"))});
    EXPECT_EQ(device.log, (QStringList{"begin", "25,10 Arial 10 \"a\"", "25,22 Arial 10 \"b\""}));
}

TEST_F(LayoutPrinterTest, FontNameStyleFlagsAndDatesReachTheText) {
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setHeadingStyle(true);
    printer.print({I::text(QStringLiteral("a"))}, LineEnd::keeps);
    printer.setHeadingStyle(false);
    printer.setTitleStyle(true);
    printer.print({I::date(QDate(2024, 3, 5))});
    EXPECT_EQ(device.log,
              (QStringList{"begin", "0,10 Courier New 10h \"a\"", "5,10 Courier New 10t \"05.03.2024\""}));
}

TEST_F(LayoutPrinterTest, TheFirstOutputStartsADocumentAndTheEndSendsIt) {
    printer.endDoc();
    printer.killDoc();
    printer.setFontSize(12);
    EXPECT_TRUE(device.log.isEmpty()) << "no output, no document";

    printer.print({I::text(QStringLiteral("kept"))}, LineEnd::keeps);
    printer.endDoc();
    printer.print({I::text(QStringLiteral("next"))});
    printer.print({I::text(QStringLiteral("dropped"))}, LineEnd::keeps);
    printer.killDoc();
    printer.print({});
    printer.endDoc();
    // The line kept open is placed before the end; a new document starts at the top of its page.
    EXPECT_EQ(device.log, (QStringList{"begin", "0,12 Arial 12 \"kept\"", "end", "begin",
                                       "0,12 Arial 12 \"next\"", "abort", "begin", "end"}));
}

TEST_F(LayoutPrinterTest, ARefusedDocumentIsARunTimeErrorAndTheNextOutputStartsAfresh) {
    device.refuseEnd = true;
    printer.print({I::text(QStringLiteral("a"))});
    EXPECT_EQ(runTimeErrorOf([&] { printer.endDoc(); }), rt::printer_error);
    device.refuseEnd = false;
    printer.print({I::text(QStringLiteral("b"))});
    EXPECT_EQ(device.log.mid(3), (QStringList{"begin", "0,10 Arial 10 \"b\""}));
}

TEST_F(LayoutPrinterTest, TheOrientationIsTheDevicesAndStaysSet) {
    EXPECT_EQ(printer.orientation(), orientation_portrait);
    printer.setOrientation(orientation_landscape);
    printer.print({});
    printer.endDoc();
    EXPECT_EQ(printer.orientation(), orientation_landscape);
    EXPECT_EQ(device.orientation(), orientation_landscape);
}

TEST(ColumnWidth, IsTheAverageOfTheLowerCaseLettersAndTheBlankWeightedByTheirFrequency) {
    // Only "e" and the blank are wide here: 100 and 166 of a thousand characters.
    class Metrics : public FontMetrics {
    public:
        double textWidth(const PrintFont& f, const QString& t) override {
            EXPECT_FALSE(f.heading || f.title) << "the columns do not follow the style flags";
            return t == QStringLiteral("e") ? 10 : t == QStringLiteral(" ") ? 1 : 0;
        }
        double lineSpacing(const PrintFont&) override { return 0; }
        double ascent(const PrintFont&) override { return 0; }
    } metrics;
    PrintFont bold;
    bold.heading = true;
    bold.title = true;
    EXPECT_DOUBLE_EQ(columnWidth(metrics, bold), 1.166);
}
