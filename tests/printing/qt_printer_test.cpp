/*
 * Prints through a LayoutPrinter onto a QPrinter that writes a PDF file into a temporary folder,
 * then reads that file back as words, boxes, pages and fonts. A test prints its lines, ends the
 * document and reads the file after that, since the PDF is complete only once endDoc has run.
 * Expected positions are in points and are computed with columnWidth on the same surface the text
 * was printed on.
 */
#include "pdf_words.h"
#include "printing/layout_printer.h"
#include "printing/qt_print_device.h"
#include "shared/runtime_error.h"
#include "support/run_time_error.h"
#include "support/sample_files.h"

#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
using I = PrintItem;

constexpr double kMargin = 10;

// The Qt printer writing a PDF file, as "Print to File (PDF)" does.
class QtPrinterTest : public ::testing::Test {
protected:
    // The members are built in the order of their declaration before this body runs: file needs
    // dir, surface needs device, and printer needs surface.
    QtPrinterTest() {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(file);
    }
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("druck.pdf"));
    QPrinter device{QPrinter::HighResolution};
    QtPrintDevice surface{device};
    LayoutPrinter printer{surface};
};
} // namespace

TEST_F(QtPrinterTest, ArialIsItsMetricTwinAndIsEmbeddedInThePrintout) {
    EXPECT_EQ(QFontInfo(qtFont(PrintFont())).family(), QStringLiteral("Liberation Sans"));
    printer.print({I::text(QStringLiteral("Gesamthärte"))});
    printer.endDoc();
    EXPECT_EQ(pdfFonts(file), QStringList{"LiberationSans yes"});
    EXPECT_EQ(pdfText(file), QStringLiteral("Gesamthärte"));
}

// The classic average character width of Arial is 904 of its 2048 units; the font's stored average,
// 0.58 em for Liberation Sans, would push the eighth overview column off a landscape A4 page.
TEST_F(QtPrinterTest, AColumnIsTheClassicAverageCharacterWidthOfTheFont) {
    PrintFont f;
    EXPECT_NEAR(columnWidth(surface, f), 10 * 904.0 / 2048, 0.02);
    f.heading = true;
    EXPECT_NEAR(columnWidth(surface, f), 10 * 904.0 / 2048, 0.02);
    // Ten columns of the 12-point heading end where twelve columns of 10-point text do.
    f.size = 12;
    // Both sides come to about 52.97 points: 10 * 12 * 904 / 2048 and 12 * 10 * 904 / 2048.
    EXPECT_NEAR(columnWidth(surface, f) * 10, columnWidth(surface, PrintFont()) * 12, 0.25);
}

TEST_F(QtPrinterTest, TextStandsInItsColumnsAndThe12PointHeadingLinesUpWithColumn13) {
    printer.print({I::tab(13), I::text(QStringLiteral("Gesamthärte")), I::tab(43),
                   I::text(QStringLiteral("SE")), I::tab(62), I::text(QStringLiteral("12,0000"))});
    printer.setFontSize(12);
    printer.setHeadingStyle(true);
    printer.print({I::tab(11), I::text(QStringLiteral("berechnete"))});
    printer.endDoc();
    const double column = columnWidth(surface, PrintFont());
    const std::vector<PdfWord> words = pdfWords(file);
    ASSERT_EQ(words.size(), 4u);
    // Columns count from 1, so tab 13 lies twelve column widths behind the margin: 10 + 12 * 4.414
    // is about 63 points.
    EXPECT_NEAR(words[0].xMin, kMargin + 12 * column, 0.5);
    EXPECT_NEAR(words[1].xMin, kMargin + 42 * column, 0.5);
    EXPECT_NEAR(words[2].xMin, kMargin + 61 * column, 0.5);
    EXPECT_NEAR(words[3].xMin, words[0].xMin, 0.5);
    EXPECT_GT(words[3].yMin, words[0].yMax);
    EXPECT_LT(words[0].yMin, kMargin + 3);
}

TEST_F(QtPrinterTest, TheEighthOverviewColumnFitsOnALandscapePage) {
    printer.setOrientation(orientation_landscape);
    // Column 165 starts at about 10 + 164 * 4.414 = 734 points, which leaves some 98 points for
    // the text before the right margin at 832.
    printer.print({I::tab(165), I::text(QStringLiteral("1234,000"))});
    printer.endDoc();
    const std::vector<PdfWord> words = pdfWords(file);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, QStringLiteral("1234,000"));
    EXPECT_LT(words[0].xMax, 842 - kMargin);
    EXPECT_EQ(printer.orientation(), orientation_landscape) << "the orientation stays set";
}

TEST_F(QtPrinterTest, AFullPageGoesOnOnTheNextOneWithoutLosingALine) {
    for (int i = 1; i <= 100; ++i)
        printer.print({I::text(QStringLiteral("Zeile%1").arg(i))});
    printer.endDoc();
    const std::vector<PdfWord> words = pdfWords(file);
    ASSERT_EQ(words.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(words[i].text, QStringLiteral("Zeile%1").arg(i + 1));
    // The words come in printing order, so the last one shows that a hundred lines take two pages,
    // and the first one with page 2 is the top line of that page.
    EXPECT_EQ(words.back().page, 2);
    const auto next = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.page == 2; });
    EXPECT_NEAR(next->yMin, words[0].yMin, 0.1) << "the next page starts at its top";
    for (const PdfWord& w : words)
        EXPECT_LT(w.yMax, 842 - kMargin + 1) << w.text.toStdString();
}

TEST_F(QtPrinterTest, APdfFileThatCannotBeWrittenFailsTheEndOfTheDocument) {
    // The folder "fehlt" is not created, so the file has no place to go; the print call passes and
    // the error comes out of endDoc.
    device.setOutputFileName(dir.filePath(QStringLiteral("fehlt/druck.pdf")));
    printer.print({I::text(QStringLiteral("a"))});
    EXPECT_EQ(runTimeErrorOf([&] { printer.endDoc(); }), rt::printer_error);
    // The next printout to a good file is printed whole.
    device.setOutputFileName(file);
    printer.print({I::text(QStringLiteral("b"))});
    printer.endDoc();
    EXPECT_EQ(pdfText(file), QStringLiteral("b"));
}

TEST_F(QtPrinterTest, ACancelledDocumentLeavesNoFile) {
    printer.print({I::text(QStringLiteral("a"))});
    // killDoc takes the place of endDoc here, after a line has already been printed.
    printer.killDoc();
    EXPECT_FALSE(QFile::exists(file));
}
