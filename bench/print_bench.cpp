// Rendering cost of a printout, offscreen: the analysis printout of the main window (page header and
// body through the layout engine and the Qt printer) written to a PDF file, against a baseline that
// draws the same strings in the same fonts at the same positions with a bare QPainter on a QPrinter.
// Prints the ratio of the two, which is to stay at or below 2; the exit code says whether it does.
#include "platform/platform.h"
#include "printing/layout_printer.h"
#include "printing/page_body.h"
#include "printing/page_header.h"
#include "printing/qt_print_device.h"
#include "ratio_reporter.h"
#include "typed_analysis.h"
#include "ui/main/main_print.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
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

void AnalysisPrintout(benchmark::State& state) {
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer);
    QtPrintDevice device(printer);
    LayoutPrinter layout(device);
    for (auto _ : state)
        printout(layout);
}
BENCHMARK(AnalysisPrintout)->Unit(benchmark::kMillisecond);

void BareQPainter(benchmark::State& state) {
    const std::vector<DrawnTexts::Text> texts = drawnTexts();
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer);
    const double unitsPerPoint = printer.resolution() / 72.0;
    for (auto _ : state) {
        QPainter painter(&printer);
        for (const DrawnTexts::Text& t : texts) {
            painter.setFont(t.font);
            painter.drawText(t.at * unitsPerPoint, t.text);
        }
        painter.end();
    }
    state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BareQPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The analysis raises no message; one would wait for a user.
    platform::setModalResponder([](QDialog& d) { platform::pressButton(d, QStringLiteral("OK")); });
    QTemporaryDir dir;
    pdfFile = dir.filePath(QStringLiteral("analyse.pdf"));
    Analysis a;
    analysis = &a;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reporter.has("AnalysisPrintout") || !reporter.has("BareQPainter")) {
        std::fprintf(stderr, "print_bench: no time for the ratio\n");
        return 2;
    }
    const double ratio = reporter.time("AnalysisPrintout") / reporter.time("BareQPainter");
    std::printf(
        "the analysis printout against drawing its texts with a bare QPainter: ratio %.2f (limit %.1f)\n",
        ratio, kLimit);
    return ratio <= kLimit ? 0 : 1;
}
