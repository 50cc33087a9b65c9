// Rendering cost of a printout, offscreen: the analysis printout of the main window (page header and
// body through the layout engine and the Qt printer) written to a PDF file, against a baseline that
// draws the same strings in the same fonts at the same positions with a bare QPainter on a QPrinter.
// The ratio of their medians is to stay at or below 2, and the exit code says whether it does.
#include "median_ratio.h"
#include "platform/platform.h"
#include "printing/layout_printer.h"
#include "printing/page_body.h"
#include "printing/page_header.h"
#include "printing/qt_print_device.h"
#include "typed_analysis.h"
#include "ui/main/main_print.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
constexpr double kLimit = 2.0;

// The analysis under a company line, and the header fields of its printout.
struct Analysis : TypedAnalysis {
    Analysis() {
        s.settings[skey::company_line] =
            QStringLiteral("Wasserlabor Nord       Hafenstrasse 4    Kiel    Tel. 0431 000000");
    }
    PageHeaderTexts header() const {
        PageHeaderTexts h;
        h.company_line = s.settings[skey::company_line];
        h.title = QStringLiteral("Wasser - Analyse");
        h.today = QDate(2024, 3, 5);
        h.project = QStringLiteral("Heizkreis West");
        h.file_name = QStringLiteral("vorlauf.vla");
        h.sample_name = QStringLiteral("Vorlauf Kessel 2");
        h.sampling_date = QStringLiteral("01.03.2024");
        h.remark = QStringLiteral("nach der Spuelung, Anlage in Betrieb");
        h.kind = QStringLiteral("2");
        h.print_font = QStringLiteral("Arial");
        return h;
    }
};

Analysis* analysis = nullptr;
QString pdfFile;

// The printer of a printout, writing the PDF file.
void toPdf(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
}

void printout(Printer& printer) {
    const MainWindowPrintout texts(analysis->w);
    druckkopf(printer, analysis->header(), analysis->errors);
    papier(printer, QStringLiteral("2"), &texts, nullptr, analysis->errors);
}

// Records what the printout draws where, measured on the Qt printer.
class DrawnTexts : public PrintDevice {
public:
    explicit DrawnTexts(QtPrintDevice& device) : d_(device) {}
    double textWidth(const PrintFont& f, const QString& t) override { return d_.textWidth(f, t); }
    double lineSpacing(const PrintFont& f) override { return d_.lineSpacing(f); }
    double ascent(const PrintFont& f) override { return d_.ascent(f); }
    int orientation() const override { return d_.orientation(); }
    void setOrientation(int o) override { d_.setOrientation(o); }
    QSizeF beginDocument() override { return d_.beginDocument(); }
    void newPage() override { d_.newPage(); }
    void drawText(const QPointF& at, const PrintFont& f, const QString& t) override {
        texts.push_back({at, qtFont(f), t});
        d_.drawText(at, f, t);
    }
    void endDocument() override { d_.endDocument(); }
    void abortDocument() override { d_.abortDocument(); }

    struct Text {
        QPointF at;
        QFont font;
        QString text;
    };
    std::vector<Text> texts;

private:
    QtPrintDevice& d_;
};

std::vector<DrawnTexts::Text> drawnTexts() {
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer);
    QtPrintDevice device(printer);
    DrawnTexts drawn(device);
    LayoutPrinter layout(drawn);
    printout(layout);
    return drawn.texts;
}

using Clock = std::chrono::steady_clock;
std::vector<double> printoutTimes;
std::vector<double> baselineTimes;
int messagesShown = 0;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The two sides take turns printout by printout, so that a busy machine slows both alike. Each writes
// the same PDF file on a printer of its own, kept from one turn to the next as the program keeps its
// printer.
void PrintoutAgainstBaseline(benchmark::State& state) {
    const std::vector<DrawnTexts::Text> texts = drawnTexts();
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer);
    QtPrintDevice device(printer);
    LayoutPrinter layout(device);
    QPrinter bare(QPrinter::HighResolution);
    toPdf(bare);
    const double unitsPerPoint = bare.resolution() / 72.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        printout(layout);
        const double printoutTime = since(start);

        const Clock::time_point baseline = Clock::now();
        QPainter painter(&bare);
        for (const DrawnTexts::Text& t : texts) {
            if (painter.font() != t.font) painter.setFont(t.font);
            painter.drawText(t.at * unitsPerPoint, t.text);
        }
        painter.end();
        const double baselineTime = since(baseline);

        printoutTimes.push_back(printoutTime);
        baselineTimes.push_back(baselineTime);
        state.SetIterationTime((printoutTime + baselineTime) / 1e3);
    }
    state.counters["texts"] = static_cast<double>(texts.size());
    if (messagesShown > 0 || analysis->errors.window()) state.SkipWithError("the printout raised a message");
}
BENCHMARK(PrintoutAgainstBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The analysis raises no message; one would wait for a user and spoil the run.
    platform::setModalResponder([](QDialog& d) {
        ++messagesShown;
        platform::pressButton(d, QStringLiteral("OK"));
    });
    QTemporaryDir dir;
    pdfFile = dir.filePath(QStringLiteral("analyse.pdf"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Analysis a;
    analysis = &a;
    MedianReporter reporter(MedianReporter::Clock::real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const bool ran = !printoutTimes.empty() && messagesShown == 0;
    const std::optional<double> printed =
        ran ? std::optional(MedianReporter::medianOf(printoutTimes)) : std::nullopt;
    const std::optional<double> baseline =
        ran ? std::optional(MedianReporter::medianOf(baselineTimes)) : std::nullopt;
    if (printed && baseline)
        std::printf(
            "\nthe analysis printout %.2f ms, the bare QPainter %.2f ms (medians of %zu turns each)\n",
            *printed, *baseline, printoutTimes.size());
    return printRatio("the analysis printout against a bare QPainter", printed, baseline, kLimit) ? 0 : 1;
}
