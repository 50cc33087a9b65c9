#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Keeps the processor time per iteration of each benchmark (the median when repeated), which a busy
// machine disturbs less than the elapsed time, for a ratio of two of them.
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
