// The analysis file reader on arbitrary bytes, into an overview column and into the current analysis:
// whatever file the user opens, reading it raises no run-time error and ends with load_ok; into the
// overview it leaves the analysis as it was, into the analysis it clears the analysis once, fills the
// header dialog for viewing and leaves no sampling date that the date picker cannot show.

#include "analysis_load.h"
#include "fuzz_support.h"

#include <QByteArrayView>

namespace {
// An analysis on screen before the read, so that a read into the overview has something to keep.
void putAnalysis(x_Modul_VL& s) {
    s.analysis_header[header::project] = QStringLiteral("offen");
    s.values[field::ph] = Fixed::fromUnits(75000);
    s.value_texts[field::ph] = QStringLiteral("7,5000");
}

void readIntoOverview() {
    AnalysisLoad r;
    putAnalysis(r.s);
    const x_Modul_VL before = r.s;
    require(r.load(load_overview) == load_ok, "a read into the overview is load_ok");
    require(r.main.clears == 0, "a read into the overview does not clear the analysis");
    for (int n = field::first; n <= field::last; ++n)
        require(r.s.values[n] == before.values[n] && r.s.value_texts[n] == before.value_texts[n],
                "a read into the overview leaves the analysis", [n] { return QString::number(n); });
    for (int i = 0; i <= 10; ++i)
        require(r.s.analysis_header[i] == before.analysis_header[i],
                "a read into the overview leaves the header");
    require(!r.fields.dateToggleVisible, "a read into the overview leaves the date toggle");
}

void readIntoAnalysis() {
    AnalysisLoad r;
    putAnalysis(r.s);
    require(r.load(load_main) == load_ok, "a read into the analysis is load_ok");
    require(r.main.clears == 1, "a read into the analysis clears it once");
    require(r.fields.dateToggleVisible == false, "a read into the analysis hides the date toggle");
    const QString& date = r.s.analysis_header[header::sampling_date];
    require(date.isEmpty() || pickerDate(date), "the sampling date read is empty or one the picker shows",
            [&] { return date; });
    require(r.fields.samplingDateVisible == !date.isEmpty(), "the picker is shown with a sampling date only");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    putFile(analysisFilePath(), QByteArrayView(data, static_cast<qsizetype>(size)));
    readIntoOverview();
    readIntoAnalysis();
    return 0;
}
