// The project written and read back into an empty overview. The input is one byte whose bits 0 to 7
// mark overview columns 1 to 8 loaded, then texts each ended by a double quote: the name line, header
// elements 1 to 7, and for each loaded column its title and its 25 cells, row 0 first.
//
// A text of the record files holds no double quote (the writer puts an apostrophe in its place), so no
// text of the input can hold one; the header dialog writes only a sampling date its picker shows, or
// none. Two texts are the format's own: a title "endread" ends the file and a quantity cell "enddat"
// ends its block, so an input with one of them is no project this format can carry. Everything else
// comes back: outer blanks, commas and line ends of the texts, "ende", "enddat" as a title or a date
// cell, "endread" as a cell. The loaded columns fill columns 1, 2, ... in ascending order and the
// others stay empty; the header comes back in elements 0, 1, 2, 4, 5 and 7, a blank sampling date as
// none, elements 3 and 6 keep what they held, and the header dialog shows it.

#include "files/project_file.h"
#include "fuzz_support.h"
#include "support/file_fakes.h"
#include "support/sample_overview.h"

#include <QByteArrayView>
#include <vector>

namespace {
const QString kFileEnd = QStringLiteral("endread");
const QString kBlockEnd = QStringLiteral("enddat");
const QString kSampleName = QStringLiteral("Probe bleibt");
const QString kCreationDate = QStringLiteral("02.02.2022");

QString headerLine(int i) {
    return QStringLiteral("header ") + QString::number(i);
}

QString cellName(int row, int k) {
    return QStringLiteral("column ") + QString::number(k) + QStringLiteral(" row ") + QString::number(row);
}

void requireColumns(const FakeOverview& read, const FakeOverview& written) {
    std::vector<int> loaded;
    for (int k = 1; k <= overview::columns; ++k)
        if (written.loaded[k]) loaded.push_back(k);
    for (int k = 1; k <= overview::columns; ++k) {
        const bool filled = k <= static_cast<int>(loaded.size());
        const int from = filled ? loaded[static_cast<std::size_t>(k - 1)] : 0;
        require(read.loaded[k] == filled, "the loaded columns fill the first ones",
                [k] { return QString::number(k); });
        const QString title = filled ? written.titles[from] : QString();
        require(read.titles[k] == title, "the titles come back", [&] {
            return mismatch(QStringLiteral("title ") + QString::number(k), read.titles[k], title);
        });
        const QStringList cells = filled ? written.column(from) : QStringList(overview::last_row + 1);
        const QStringList got = read.column(k);
        for (int row = 0; row <= overview::last_row; ++row)
            require(got[row] == cells[row], "the cells come back",
                    [&] { return mismatch(cellName(row, k), got[row], cells[row]); });
    }
}

void requireHeader(const x_Modul_VL& r, const x_Modul_VL& w) {
    const auto& h = r.analysis_header;
    const QString expected[] = {
        w.file_state[fstate::saved_name],
        w.analysis_header[header::project],
        w.analysis_header[header::project_no],
        kSampleName,
        w.analysis_header[header::client],
        samplingDateRead(w.analysis_header[header::sampling_date]),
        kCreationDate,
        w.analysis_header[header::remark],
    };
    for (int i = header::file_name; i <= header::remark; ++i)
        require(h[i] == expected[i], "the header comes back, and the elements a project has not stay",
                [&] { return mismatch(headerLine(i), h[i], expected[i]); });
}

void requireBoxes(const RecordingHeaderFields& fields, const x_Modul_VL& r) {
    for (int box : {header::project, header::project_no, header::client, header::remark}) {
        const auto shown = fields.texts.find(box);
        require(shown != fields.texts.end() && shown->second == r.analysis_header[box],
                "the header dialog shows the header read", [box] { return QString::number(box); });
    }
    require(fields.texts.size() == 4, "the header dialog's other boxes keep what they showed");
    const auto date = pickerDate(r.analysis_header[header::sampling_date]);
    require(fields.dateToggleVisible == false && fields.samplingDate == date &&
                fields.samplingDateVisible == date.has_value(),
            "the picker shows the sampling date written, and is hidden without one");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return -1;
    const unsigned loaded = data[0];
    QByteArrayView rest(data + 1, static_cast<qsizetype>(size - 1));
    x_Modul_VL w;
    w.file_state[fstate::saved_name] = nextText(rest);
    for (int i = header::project; i <= header::remark; ++i)
        w.analysis_header[i] = nextText(rest);
    keepPickerDate(w.analysis_header[header::sampling_date]);
    FakeOverview written;
    for (int k = 1; k <= overview::columns; ++k) {
        const int column = overview::gridColumnOf(k);
        if (!(loaded & (1u << (k - 1)))) {
            // Not loaded, and therefore not written, whatever the column shows.
            written.titles[k] = QStringLiteral("frei");
            written.setCellText(0, column, QStringLiteral("frei"));
            continue;
        }
        written.loaded[k] = true;
        written.titles[k] = nextText(rest);
        if (written.titles[k] == kFileEnd) return -1;
        for (int row = 0; row <= overview::last_row; ++row) {
            const QString cell = nextText(rest);
            if (row > 0 && cell == kBlockEnd) return -1;
            written.setCellText(row, column, cell);
        }
    }

    x_Modul_VL r;
    r.analysis_header[header::sample_name] = kSampleName;
    r.analysis_header[header::creation_date] = kCreationDate;
    FakeOverview read;
    RecordingHeaderFields fields;
    try {
        require(readProject(projectFileBytes(w, written), r, read, fields),
                "the project written is read whole");
    } catch (const RuntimeError& e) {
        fuzzFailure("writing and reading a project raises no run-time error", QString::number(e.number()));
    }
    requireColumns(read, written);
    requireHeader(r, w);
    requireBoxes(fields, r);
    return 0;
}
