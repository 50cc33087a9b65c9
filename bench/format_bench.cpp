// The display formatting runs for every result of every recalculation.
#include "format/werteingabe.h"

#include <benchmark/benchmark.h>

namespace {
class NoReport : public ErrorReport {
    void message(int, const QString&) override {}
};

void BM_formz_mode3(benchmark::State& state) {
    NoReport errors;
    Werteingabe w(errors);
    double v = 122.03412345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.text(v, 3));
        v += 0.001;
    }
}
BENCHMARK(BM_formz_mode3);
} // namespace

BENCHMARK_MAIN();
