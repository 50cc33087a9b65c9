// The latency of one input, offscreen: leaving the pH box after a typed value, through the input check,
// the whole recalculation and the redisplay, beside a baseline that only sets as many texts on the
// same widgets. The analysis raises no message. Prints the ratio of the two, which is to stay at or
// below 3; the exit code says whether it does.
#include "chemistry/subcalc.h"
#include "format/werteingabe.h"
#include "messages/bb_msg.h"
#include "messages/nachricht.h"
#include "platform/platform.h"
#include "shared/module_state.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr double kLimit = 3.0;

// The main window with the program's chemistry around it, holding a whole heating-water analysis.
struct Analysis {
    Analysis() {
        s.last_field = 0; // no intro window
        w.attach(calc, format, errors);
        w.show();
        QApplication::setActiveWindow(&w);
        const struct {
            int ix;
            const char* text;
        } inputs[] = {{1, "450"}, {2, "7,3"}, {3, "12"},  {5, "3,2"}, {6, "0,3"},
                      {20, "12"}, {23, "60"}, {24, "15"}, {25, "25"}, {26, "0,1"}};
        for (const auto& in : inputs)
            typeAndLeave(in.ix, QString::fromUtf8(in.text), in.ix == 26 ? 1 : 26);
    }

    void typeAndLeave(int ix, const QString& text, int next) {
        enterBox(ix, text);
        w.Text1[next]->setFocus();
    }
    void enterBox(int ix, const QString& text) {
        w.Text1[ix]->setFocus();
        w.Text1[ix]->selectAll();
        QTest::keyClicks(w.Text1[ix], text);
    }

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

    x_Modul_VL s;
    ErrorWindow errors;
    Werteingabe format{errors};
    MainWindow w{s};
    NachrichtDisplay messages{s, &w};
    subcalc calc{s, format, messages, w};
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

// Keeps the processor time per iteration of each benchmark (the median when repeated), which a busy
// machine disturbs less than the elapsed time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median) medians.insert_or_assign(name, r.GetAdjustedCPUTime());
            if (r.run_type == Run::RT_Iteration) last.insert_or_assign(name, r.GetAdjustedCPUTime());
        }
    }
    bool has(const std::string& name) const { return medians.count(name) || last.count(name); }
    double time(const std::string& name) const {
        const auto m = medians.find(name);
        return m != medians.end() ? m->second : last.at(name);
    }

private:
    std::map<std::string, double> medians;
    std::map<std::string, double> last;
};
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
