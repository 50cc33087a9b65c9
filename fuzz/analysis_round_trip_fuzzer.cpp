// The analysis written and read back, into the analysis and into an overview column. The input is the
// file title of the save dialog and header elements 1 to 7, each a text ended by a double quote, and
// then records of nine bytes and a text: the field number (the first byte modulo 41), the stored
// value in ten-thousandths (eight bytes, the machine's byte order, so every value of the four-decimal
// range) and the display text up to the next double quote.
//
// A text of the record files holds no double quote (the writer puts an apostrophe in its place), so no
// text of the input can hold one; the header dialog writes only a sampling date its picker shows, or
// none. Everything else comes back: outer blanks, commas and line ends of the texts, "ende" as a header
// text, every value exactly. Only the quantities 1 to 15 and 20 to 26 with a display text have a
// record; every other field is read back empty, and a blank sampling date is read as none.

#include "analysis_load.h"
#include "fuzz_support.h"

#include <QByteArrayView>
#include <cstring>

namespace {
bool hasRecord(const x_Modul_VL& w, int n) {
    const bool quantity = (n >= field::lf && n <= field::si) || (n >= field::se && n <= field::fe);
    return quantity && !w.value_texts[n].isEmpty();
}

QString before(int n) {
    return QStringLiteral("vorher ") + QString::number(n);
}

QString headerLine(int i) {
    return QStringLiteral("header ") + QString::number(i);
}

// The header dialog's boxes as the readers fill them: Text1 to Text4, Text6 and Text7 from the header
// elements of the same number.
void requireBoxes(const RecordingHeaderFields& fields, const x_Modul_VL& w) {
    for (int box : {1, 2, 3, 4, 6, 7}) {
        const auto shown = fields.texts.find(box);
        require(shown != fields.texts.end() && shown->second == w.analysis_header[box],
                "the header dialog shows the header written", [&] {
                    return mismatch(QStringLiteral("Text") + QString::number(box),
                                    shown == fields.texts.end() ? QStringLiteral("(none)") : shown->second,
                                    w.analysis_header[box]);
                });
    }
    require(fields.texts.size() == 6, "the header dialog shows nothing but the header");
}

void readIntoAnalysis(const x_Modul_VL& w) {
    AnalysisLoad r;
    r.requireWhole(load_main);
    const auto& h = r.s.analysis_header;
    require(h[header::file_name] == w.file_state[fstate::saved_name], "the name line comes back",
            [&] { return mismatch(headerLine(0), h[header::file_name], w.file_state[fstate::saved_name]); });
    for (int i = header::project; i <= header::remark; ++i) {
        const QString written =
            i == header::sampling_date ? samplingDateRead(w.analysis_header[i]) : w.analysis_header[i];
        require(h[i] == written, "the header comes back",
                [&] { return mismatch(headerLine(i), h[i], written); });
    }
    for (int n = field::first; n <= field::last; ++n) {
        const bool kept = hasRecord(w, n);
        const Fixed value = kept ? w.values[n] : Fixed();
        const QString text = kept ? w.value_texts[n] : QString();
        require(r.s.values[n] == value && r.s.value_texts[n] == text,
                "the values and display texts come back, and only those of the quantities with a record",
                [&] {
                    return mismatch(QStringLiteral("field ") + QString::number(n),
                                    QString::number(r.s.values[n].units()) + u' ' + r.s.value_texts[n],
                                    QString::number(value.units()) + u' ' + text);
                });
    }

    requireBoxes(r.fields, w);
    const auto date = pickerDate(h[header::sampling_date]);
    require(r.fields.dateToggleVisible == false && r.fields.samplingDate == date &&
                r.fields.samplingDateVisible == date.has_value(),
            "the picker shows the sampling date written, and is hidden without one");
}

void readIntoOverview(const x_Modul_VL& w) {
    AnalysisLoad r;
    for (int n = field::first; n <= field::last; ++n)
        r.s.overview_texts[n] = before(n);
    r.requireWhole(load_overview);
    const auto& fs = r.s.file_state;
    require(fs[fstate::overview_name] == w.file_state[fstate::saved_name] &&
                fs[fstate::overview_date] == w.analysis_header[header::creation_date],
            "the name line and the creation date come back into the overview's file state");
    for (int n = field::first; n <= field::last; ++n) {
        const QString text = hasRecord(w, n) ? w.value_texts[n] : before(n);
        require(r.s.overview_texts[n] == text, "the display texts come back into the overview", [&] {
            return mismatch(QStringLiteral("field ") + QString::number(n), r.s.overview_texts[n], text);
        });
    }
    requireBoxes(r.fields, w);
    const auto date = pickerDate(w.analysis_header[header::sampling_date]);
    require(r.fields.samplingDate == date &&
                r.fields.samplingDateVisible == (date ? std::nullopt : std::optional<bool>(false)),
            "the picker takes the sampling date written, and is hidden without one");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArrayView rest(data, static_cast<qsizetype>(size));
    x_Modul_VL w;
    const QString dname = nextText(rest);
    for (int i = header::project; i <= header::remark; ++i)
        w.analysis_header[i] = nextText(rest);
    keepPickerDate(w.analysis_header[header::sampling_date]);
    constexpr qsizetype number_bytes = 9;
    while (rest.size() >= number_bytes) {
        const int n = static_cast<unsigned char>(rest[0]) % (field::last + 1);
        qint64 units = 0;
        std::memcpy(&units, rest.data() + 1, sizeof units);
        rest = rest.sliced(number_bytes);
        w.values[n] = Fixed::fromUnits(units);
        w.value_texts[n] = nextText(rest);
    }
    require(dateispeichern(w, analysisFilePath(), dname), "the analysis can be written");
    readIntoAnalysis(w);
    readIntoOverview(w);
    return 0;
}
