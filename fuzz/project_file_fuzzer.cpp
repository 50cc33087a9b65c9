// The project file reader on arbitrary bytes: whatever file the user opens, reading it raises no
// run-time error and touches no column beyond the eighth; the columns it marks loaded are the first
// ones, the sample designation and the creation date of the header stay, a file read whole is shown
// in the header dialog, and no sampling date is left there that the date picker cannot show.

#include "files/project_file.h"
#include "fuzz_support.h"
#include "support/file_fakes.h"
#include "support/sample_overview.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    x_Modul_VL s;
    s.analysis_header[header::sample_name] = QStringLiteral("Probe bleibt");
    s.analysis_header[header::creation_date] = QStringLiteral("02.02.2022");
    FakeOverview overview;
    RecordingHeaderFields fields;
    bool whole = false;
    try {
        whole = readProject(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), s,
                            overview, fields);
    } catch (const RuntimeError& e) {
        fuzzFailure("reading a project file raises no run-time error", QString::number(e.number()));
    }

    for (int k = 2; k <= overview::columns; ++k)
        require(!overview.loaded[k] || overview.loaded[k - 1], "the loaded columns are the first ones",
                [k] { return QString::number(k); });
    require(s.analysis_header[header::sample_name] == QStringLiteral("Probe bleibt") &&
                s.analysis_header[header::creation_date] == QStringLiteral("02.02.2022"),
            "a project leaves the sample designation and the creation date");
    // The header dialog is filled once "endread" is read, and only then; its sampling date may still
    // be the fault that makes the file incomplete.
    const bool shown = !fields.texts.empty();
    require(!whole || shown, "a project read whole is shown for viewing");
    if (shown) {
        const QString& date = s.analysis_header[header::sampling_date];
        require(date.isEmpty() || pickerDate(date),
                "the sampling date shown is empty or one the picker shows", [&] { return date; });
        require(fields.dateToggleVisible == false && fields.samplingDateVisible == !date.isEmpty(),
                "a project shown for viewing hides the date toggle, and the picker without a date");
    }
    return 0;
}
