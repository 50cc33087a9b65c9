#include "fake_overview.h"
#include "pdf_words.h"
#include "print_dialog_fixture.h"
#include "printing/layout_printer.h"
#include "printing/qt_print_device.h"
#include "support/print_setup_script.h"
#include "support/sample_files.h"
#include "ui/main/main_print.h"

#include <QAction>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// The printouts on the program's printer, with "Print to File (PDF)" chosen in the print setup.
class PrintoutPdf : public PrintingMainWindow<ProgramPrinter> {
protected:
    static void printTo(const QString& file) {
        PrintSetupScript::expect([file](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
    }
    void printAnalysis(const QString& file) {
        pressPrint();
        printTo(file);
        m.w.mnu_drucken->trigger();
    }
    // Where column n of the 10-point text starts on the page.
    double column(int n) {
        QtPrintDevice device(output.device());
        return 10 + (n - 1) * columnWidth(device, PrintFont());
    }
    double xOf(const QString& file, const char* word) {
        const std::vector<PdfWord> words = pdfWords(file);
        const PdfWord* w = findWord(words, q(word));
        EXPECT_NE(w, nullptr) << word;
        return w ? w->xMin : -1;
    }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("druck.pdf"));
};

// The words a transcript prints, line by line, as pdftotext reads them from the page: each text item
// split at its blanks; empty lines leave nothing to read.
QString printedWords(const QString& transcript) {
    static const QRegularExpression item(QStringLiteral("\"([^\"]*)\"|date ([0-9.]+)"));
    QStringList lines;
    QStringList words;
    for (const QString& call : transcript.split(QLatin1Char('\n'))) {
        if (!call.startsWith(QStringLiteral("print"))) continue;
        for (const QRegularExpressionMatch& m : item.globalMatch(call))
            words += (m.captured(1) + m.captured(2)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (call.endsWith(QStringLiteral(" ;"))) continue;
        if (!words.isEmpty()) lines.append(words.join(QLatin1Char(' ')));
        words.clear();
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TEST_F(PrintoutPdf, TheAnalysisStandsOnThePageInItsColumnsInTheTwinOfArial) {
    typeAnalysis();
    fillHeader();
    printAnalysis(file);
    ASSERT_TRUE(m.errors.reports.empty());
    EXPECT_EQ(pdfText(file), printedWords(QString::fromUtf8(sampleFile("printout_analysis.txt"))));
    EXPECT_EQ(pdfFonts(file), (QStringList{"LiberationSans yes", "LiberationSans-Bold yes"}));
    const std::vector<QSizeF> pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], QSizeF(595, 842));

    // The company line, the title, the labels and the names start at column 13, the 12-point heading
    // at column 11 of its own size lines up with them.
    for (const char* word :
         {"Wasserlabor", "Wasser", "Erstell-Datum:", "Bemerkung:", "Gesamthärte", "berechnete"})
        EXPECT_NEAR(xOf(file, word), column(13), 0.3) << word;
    EXPECT_NEAR(xOf(file, "05.03.2024"), column(43), 0.3);
    EXPECT_NEAR(xOf(file, "Veltrona-pH"), column(70), 0.3);
    EXPECT_NEAR(xOf(file, "SE"), column(43), 0.3);
    EXPECT_NEAR(xOf(file, "mmol/l"), column(53), 0.3);
    // Values stand right-aligned behind column 62; the nine characters of the conductivity from it.
    EXPECT_NEAR(xOf(file, "1234,0000"), column(62), 0.3);
    EXPECT_GT(xOf(file, "10,0"), column(62) + 10);
}

TEST_F(PrintoutPdf, TheOverviewIsPrintedInLandscapeAndTheNextAnalysisToo) {
    typeAnalysis();
    fillHeader();
    FakeOverview overview;
    overview.takeNamesAndUnits(MainWindowPrintout(m.w));
    overview.load(2, q(" vorlauf "), q("05.03.2024"), m.s.value_texts);
    overview.load(5, q("ruecklauf"), q("12.11.2023"), m.s.value_texts);
    overview.load(8, q("kessel_nachspeisung"), q("01.02.2024"), m.s.value_texts);
    pressPrint();
    printTo(file);
    showPrintDialog({m.s, output, m.errors, nullptr, &overview}, print_overview, &m.w);
    ASSERT_TRUE(m.errors.reports.empty());
    EXPECT_EQ(pdfPages(file), std::vector<QSizeF>{QSizeF(842, 595)});
    EXPECT_EQ(pdfFonts(file), QStringList{"LiberationSans yes"});
    EXPECT_NEAR(xOf(file, "Dateiname"), column(8), 0.3);
    EXPECT_NEAR(xOf(file, "µS/cm"), column(53), 0.3);
    EXPECT_NEAR(xOf(file, "vorlauf"), column(67), 0.3);
    EXPECT_NEAR(xOf(file, "ruecklau"), column(81), 0.3);
    EXPECT_NEAR(xOf(file, "kessel_n"), column(95), 0.3);
    const std::vector<PdfWord> words = pdfWords(file);
    for (const PdfWord& w : words)
        EXPECT_LT(w.xMax, 842 - 10) << w.text.toStdString();

    const QString next = dir.filePath(QStringLiteral("analyse.pdf"));
    printAnalysis(next);
    EXPECT_EQ(pdfPages(next), std::vector<QSizeF>{QSizeF(842, 595)});
}

// A PDF file that cannot be written is reported, not taken for printed.
TEST_F(PrintoutPdf, APrintoutThatCannotBeWrittenIsReported) {
    enter(field::se, q("10"));
    printAnalysis(dir.filePath(QStringLiteral("fehlt/druck.pdf")));
    ASSERT_EQ(m.errors.reports.size(), 1u);
    EXPECT_EQ(m.errors.reports[0].tz, q(" 482 drucker\\papier"));
}
