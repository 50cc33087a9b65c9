// The latency of one input, offscreen: leaving the pH box after a typed value, through the input check,
// the whole recalculation, the redisplay and the repaint of the window, beside a baseline that sets only
// the texts that change on the same widgets and repaints the same widgets. The two sides take turns
// input by input, so that a busy machine slows both alike; the ratio of their medians is to stay at or
// below 3, and the exit code says whether it does.
#include "median_ratio.h"
#include "platform/platform.h"
#include "typed_analysis.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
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

// Paints what is due now, as the window system's next frame would.
void repaint() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// What is painted while it is installed: each widget with the region of it.
class PaintRecorder : public QObject {
public:
    PaintRecorder() { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }
    std::map<QWidget*, QRegion> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(watched))
                painted[w] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// What the baseline does for the input of one pH value: the texts that change, and what the program's
// own input repaints.
struct BaselineTurn {
    std::vector<std::pair<QWidget*, QString>> texts;
    std::map<QWidget*, QRegion> repainted;
};

using Clock = std::chrono::steady_clock;
std::vector<double> inputTimes;
std::vector<double> baselineTimes;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void InputAgainstBaseline(benchmark::State& state) {
    Analysis& a = *analysis;
    // One input of each pH value, recorded: the texts it changes and what it repaints. The analysis
    // holds the first value, so the second comes first.
    BaselineTurn turns[2];
    for (const int k : {1, 0}) {
        const auto before = a.shownTexts();
        a.enterBox(2, kPh[k]);
        repaint();
        PaintRecorder recorder;
        a.w.Text1[3]->setFocus();
        repaint();
        const auto after = a.shownTexts();
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i].second != before[i].second) turns[k].texts.push_back(after[i]);
        turns[k].repainted = recorder.painted;
    }
    int turn = 1;
    for (auto _ : state) {
        a.enterBox(2, kPh[turn]);
        repaint();
        const Clock::time_point input = Clock::now();
        a.w.Text1[3]->setFocus();
        repaint();
        const double inputTime = since(input);

        // The window shows the other value again, as it stood before this input.
        const BaselineTurn& back = turns[1 - turn];
        for (const auto& [widget, text] : back.texts)
            setText(widget, text);
        repaint();
        const BaselineTurn& same = turns[turn];
        const Clock::time_point baseline = Clock::now();
        for (const auto& [widget, text] : same.texts)
            setText(widget, text);
        for (const auto& [widget, region] : same.repainted)
            widget->update(region);
        repaint();
        const double baselineTime = since(baseline);

        inputTimes.push_back(inputTime);
        baselineTimes.push_back(baselineTime);
        state.SetIterationTime((inputTime + baselineTime) / 1e6);
        turn = 1 - turn;
    }
    if (messagesShown > 0 || a.errors.window()) state.SkipWithError("the analysis raised a message");
}
BENCHMARK(InputAgainstBaseline)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    // A blinking cursor would repaint a box now and then, in the middle of either side.
    QApplication::setCursorFlashTime(0);
    // A message window would wait for a user; this one is answered at once and spoils the run.
    platform::setModalResponder([](QDialog& d) {
        ++messagesShown;
        platform::pressButton(d, QStringLiteral("OK"));
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    analysis = std::make_unique<Analysis>();
    // The window paints only once the window system has exposed it.
    if (!QTest::qWaitForWindowExposed(&analysis->w)) return 2;
    MedianReporter reporter(MedianReporter::Clock::real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    analysis.reset();

    const bool ran = !inputTimes.empty() && messagesShown == 0;
    const std::optional<double> input =
        ran ? std::optional(MedianReporter::medianOf(inputTimes)) : std::nullopt;
    const std::optional<double> baseline =
        ran ? std::optional(MedianReporter::medianOf(baselineTimes)) : std::nullopt;
    if (input && baseline)
        std::printf("\none input %.0f us, the baseline %.0f us (medians of %zu turns each)\n", *input,
                    *baseline, inputTimes.size());
    if (const auto core = reporter.median("TheCoreAlone"); core && input)
        std::printf("of one input, the input check and the recalculation take %.0f %%\n",
                    100 * *core / *input);
    return printRatio("one input against its baseline", input, baseline, 3.0) ? 0 : 1;
}
