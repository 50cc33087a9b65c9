// The latency of one input, offscreen: leaving the pH box after a typed value, through the input check,
// the whole recalculation and the redisplay, beside a baseline that only sets as many texts on the
// same widgets. The analysis raises no message. Prints the ratio of the two, which is to stay at or
// below 3; the exit code says whether it does.
#include "platform/platform.h"
#include "ratio_reporter.h"
#include "typed_analysis.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr double kLimit = 3.0;

// The analysis, and what its redisplay shows.
struct Analysis : TypedAnalysis {
    // Every text that a redisplay sets, on its widget.
    std::vector<std::pair<QWidget*, QString>> shownTexts() const {
        std::vector<std::pair<QWidget*, QString>> out;
        for (int i = 1; i <= 26; ++i) {
            if (w.Text1[i]) out.emplace_back(w.Text1[i], w.Text1[i]->text());
            if (w.Label2[i]) out.emplace_back(w.Label2[i], w.Label2[i]->text());
        }
        out.emplace_back(w.Label7, w.Label7->text());
        out.emplace_back(w.Command3, w.Command3->text());
        return out;
    }
};

std::unique_ptr<Analysis> analysis;
int messagesShown = 0;

// Two pH values taken in turn, so that every input changes the analysis.
const QString kPh[] = {QStringLiteral("7,3"), QStringLiteral("7,4")};

void setText(QWidget* widget, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        box->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setText(text);
}

void LeavingThePhBox(benchmark::State& state) {
    Analysis& a = *analysis;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        a.enterBox(2, kPh[turn]);
        turn = 1 - turn;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        a.w.Text1[3]->setFocus();
    }
    if (messagesShown > 0 || a.errors.window()) state.SkipWithError("the analysis raised a message");
}
BENCHMARK(LeavingThePhBox)->Unit(benchmark::kMicrosecond);

void SettingTheTexts(benchmark::State& state) {
    Analysis& a = *analysis;
    // The texts of the window after each of the two inputs.
    std::vector<std::pair<QWidget*, QString>> shown[2];
    for (int k = 0; k < 2; ++k) {
        a.typeAndLeave(2, kPh[k], 3);
        shown[k] = a.shownTexts();
    }
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        turn = 1 - turn;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (const auto& [widget, text] : shown[turn])
            setText(widget, text);
    }
}
BENCHMARK(SettingTheTexts)->Unit(benchmark::kMicrosecond);

// For the reading of the ratio: the input check and the recalculation alone, without the window.
void TheCoreAlone(benchmark::State& state) {
    Analysis& a = *analysis;
    int turn = 0;
    for (auto _ : state) {
        QString ein = kPh[turn];
        turn = 1 - turn;
        int fh = 0;
        a.s.last_field = field::ph;
        a.calc.checkeingabe(field::ph, ein, fh);
        a.calc.berechnen();
    }
}
BENCHMARK(TheCoreAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message window would wait for a user; this one is answered at once and spoils the run.
    platform::setModalResponder([](QDialog& d) {
        ++messagesShown;
        platform::pressButton(d, QStringLiteral("OK"));
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    analysis = std::make_unique<Analysis>();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    analysis.reset();

    if (!reporter.has("LeavingThePhBox") || !reporter.has("SettingTheTexts")) {
        std::fprintf(stderr, "input_bench: no time for the ratio\n");
        return 2;
    }
    const double input = reporter.time("LeavingThePhBox");
    const double ratio = input / reporter.time("SettingTheTexts");
    if (reporter.has("TheCoreAlone"))
        std::printf("of one input, the input check and the recalculation take %.0f %%\n",
                    100 * reporter.time("TheCoreAlone") / input);
    std::printf("one input against setting its texts: ratio %.2f (limit %.1f)\n", ratio, kLimit);
    return ratio <= kLimit ? 0 : 1;
}
