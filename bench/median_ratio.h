#pragma once
// The ratio that a benchmark with a bound prints: of the medians of its two sides, whatever mode the
// benchmark runs in (one run each, repetitions, aggregates only). Each side's time per iteration is the
// median aggregate where the library reports one, else the median of the runs it reports.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { cpu, real };
    explicit MedianReporter(Clock clock) : clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const double t = clock_ == Clock::cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_[name] = t;
            if (r.run_type == Run::RT_Iteration) runs_[name].push_back(t);
        }
    }

    std::optional<double> median(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        const auto r = runs_.find(name);
        if (r == runs_.end() || r->second.empty()) return std::nullopt;
        return medianOf(r->second);
    }

    static double medianOf(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    Clock clock_;
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> runs_;
};

// Prints the ratio a / b and its bound, if it has one; false when it is above the bound or cannot be
// formed.
inline bool printRatio(const std::string& what, std::optional<double> a, std::optional<double> b,
                       std::optional<double> bound) {
    if (!a || !b || *b <= 0) {
        std::printf("%s: no ratio, a side did not run\n", what.c_str());
        return false;
    }
    const double ratio = *a / *b;
    if (!bound) {
        std::printf("%s: ratio of medians %.2f\n", what.c_str(), ratio);
        return true;
    }
    std::printf("%s: ratio of medians %.2f (bound %.1f)%s\n", what.c_str(), ratio, *bound,
                ratio > *bound ? "  ABOVE THE BOUND" : "");
    return ratio <= *bound;
}
