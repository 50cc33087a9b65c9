// The recalculation runs after every accepted input. What it cannot do without are the powers of ten
// and the logarithms of the chemistry; everything else (formatting the results, storing them) must
// stay within five times that. Each water is measured twice: the whole chain, and a baseline that
// makes exactly the calls of pow and log10 that the chain makes on that water, with the same
// arguments, and nothing else. The ratio of the medians of the two is printed after the benchmarks, in
// every mode the benchmark runs in, and the program fails when it is above the bound.
//
// The calls are recorded from the chain itself: this program is linked with pow and log10 wrapped by
// the linker, so that every call of the chain passes a recorder first. The chain is timed through
// that wrapper while the baseline calls the functions directly, so the wrapper counts against the
// chain. Per recalculation the chain makes, with the pass count p of the stepwise search:
//   pH from conductivity: 1 log10 and 2 pow (hydrogen and hydroxide)
//   species: 2 pow; above pH 9.5 a third (hydroxide)
//   stepwise search: 2 pow per pass (the shares of the species), a third per pass from pH 9.5
//   polynomial pH: 5 pow (r^2 to r^6); pH from Ks8,2: 1 log10 when Ks8,2 is 0.002 or more
//   saturation index: 1 pow and 1 log10; excess carbon dioxide: 1 pow when Kb8,2 is given
// which gives 41 calls for the acidic water (p = 14), 121 for the alkaline one (p = 54) and 215 for
// the one that ends at the pass limit (p = 101); the counters of the baseline show the recorded ones.
#include "chemistry/subcalc.h"
#include "median_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

extern "C" double __real_pow(double, double);
extern "C" double __real_log10(double);

namespace {
struct MathCall {
    bool isPow;
    double x;
    double y;
};

std::vector<MathCall>* recording = nullptr;
} // namespace

extern "C" double __wrap_pow(double x, double y) {
    if (recording) recording->push_back({true, x, y});
    return __real_pow(x, y);
}

extern "C" double __wrap_log10(double x) {
    if (recording) recording->push_back({false, x, 0});
    return __real_log10(x);
}

namespace {
class NoReport : public ErrorReport {
public:
    void message(int, const QString&) override { ++reported; }
    int reported = 0;
};

// A benchmark water raises no message; one that does is not what is being measured.
class NoMessages : public MessageDisplay {
public:
    void show(MessageRequest&) override { ++shown; }
    int shown = 0;
};

class NoCaptions : public MainCaptions {
    void setLabel2Caption(int, const QString&) override {}
};

struct Input {
    int ix;
    const char* text;
};

struct Water {
    const char* name;
    std::vector<Input> inputs;
};

// The search from pH 7 with Kb8,2 converges at 7.26 in pass 14.
const Water acidic{"acidic_kb82",
                   {{field::lf, "500"},
                    {field::ph, "7,5"},
                    {field::temp, "10"},
                    {field::ks43, "2,0"},
                    {field::kb82, "0,3"},
                    {field::se, "15"},
                    {field::ca, "80"},
                    {field::cl, "30"},
                    {field::fe, "0,1"}}};

// The search from pH 8.2 with Ks8,2 converges at 9.26 in pass 54.
const Water alkaline{"alkaline_ks82",
                     {{field::lf, "800"},
                      {field::ph, "8,6"},
                      {field::temp, "20"},
                      {field::ks82, "0,2"},
                      {field::ks43, "3,0"},
                      {field::se, "12"},
                      {field::ca, "60"},
                      {field::cl, "40"}}};

// Near the answer the carbonate changes by more than the tolerance per step: the search alternates
// between 9.46 and 9.48 up to the pass limit.
const Water passLimit{"pass_limit",
                      {{field::lf, "600"},
                       {field::ph, "9,0"},
                       {field::temp, "20"},
                       {field::ks82, "0,2"},
                       {field::ks43, "2,0"},
                       {field::se, "10"},
                       {field::ca, "50"},
                       {field::cl, "20"}}};

const Water* const waters[] = {&acidic, &alkaline, &passLimit};

// One analysis typed box by box as the main window does it, recalculated after every input.
class Analysis {
public:
    explicit Analysis(const Water& water) {
        for (const Input& in : water.inputs) {
            state.last_field = static_cast<qint16>(in.ix);
            QString text = QString::fromUtf8(in.text);
            int fh = 0;
            calc.checkeingabe(in.ix, text, fh);
            calc.berechnen();
        }
    }

    // From here on every recalculation of the analysis does the same work, without a message.
    bool steady() {
        const auto values = state.values;
        const auto texts = state.value_texts;
        calc.berechnen();
        for (int f = field::first; f <= field::last; ++f)
            if (!(state.values[f] == values[f]) || state.value_texts[f] != texts[f]) return false;
        return quiet();
    }
    bool quiet() const { return messages.shown == 0 && errors.reported == 0; }

    std::vector<MathCall> mathCalls() {
        std::vector<MathCall> calls;
        recording = &calls;
        calc.berechnen();
        recording = nullptr;
        return calls;
    }

    x_Modul_VL state;
    NoReport errors;
    Werteingabe wf{errors};
    NoMessages messages;
    NoCaptions captions;
    subcalc calc{state, wf, messages, captions};
};

void BM_chain(benchmark::State& st, const Water* water) {
    Analysis a(*water);
    if (!a.steady()) {
        st.SkipWithError("not a steady analysis without messages");
        return;
    }
    for (auto _ : st) {
        a.calc.berechnen();
        benchmark::ClobberMemory();
    }
    if (!a.quiet()) st.SkipWithError("a message was shown");
}

void BM_baseline(benchmark::State& st, const Water* water) {
    Analysis a(*water);
    if (!a.steady()) {
        st.SkipWithError("not a steady analysis without messages");
        return;
    }
    const std::vector<MathCall> calls = a.mathCalls();
    int pows = 0;
    for (const MathCall& c : calls)
        pows += c.isPow ? 1 : 0;
    st.counters["pow"] = pows;
    st.counters["log10"] = static_cast<double>(calls.size()) - pows;
    // The compiler does not know the wrapped names as the library functions, so it can neither fold
    // nor drop a call; each takes its arguments from the recording.
    for (auto _ : st) {
        for (const MathCall& c : calls) {
            const double r = c.isPow ? __real_pow(c.x, c.y) : __real_log10(c.x);
            benchmark::DoNotOptimize(r);
        }
    }
}

BENCHMARK_CAPTURE(BM_chain, acidic_kb82, &acidic);
BENCHMARK_CAPTURE(BM_baseline, acidic_kb82, &acidic);
BENCHMARK_CAPTURE(BM_chain, alkaline_ks82, &alkaline);
BENCHMARK_CAPTURE(BM_baseline, alkaline_ks82, &alkaline);
BENCHMARK_CAPTURE(BM_chain, pass_limit, &passLimit);
BENCHMARK_CAPTURE(BM_baseline, pass_limit, &passLimit);

} // namespace

// Exits with 2 when a ratio is above the bound or cannot be formed, so that a script can tell.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter(MedianReporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    constexpr double bound = 5;
    bool within = true;
    int formed = 0;
    std::printf("\n");
    for (const Water* w : waters) {
        const std::string name = w->name;
        const auto chain = reporter.median("BM_chain/" + name);
        const auto base = reporter.median("BM_baseline/" + name);
        if (!chain && !base) continue; // not selected by the filter
        within = printRatio("chain/baseline " + name, chain, base, bound) && within;
        ++formed;
    }
    if (formed == 0) std::printf("no water ran on both sides\n");
    return within && formed > 0 ? 0 : 2;
}
