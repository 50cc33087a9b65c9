#include "files/analysis_file.h"

#include "files/record_syntax.h"
#include "messages/message_tables.h"
#include "shared/fields.h"
#include "shared/text.h"

#include <cmath>

namespace {
const QString kExtension = QStringLiteral("vla");
const QString kHeaderEnd = QStringLiteral("ende");
// The end record is 999, 0, 0; records from 100 on that are not the end record are passed over.
constexpr int end_record = 999;
constexpr int first_passed_over = 100;

// The quantities that have a record: the pH and carbonate block, then the hardness block.
bool hasRecord(int n) {
    return (n >= field::lf && n <= field::si) || (n >= field::se && n <= field::fe);
}

// Reads the value records up to the end record or the end of the file and hands each one to store;
// false when a record cannot be read or store refuses it.
template <typename Store> bool readValueRecords(RecordReader& reader, Store store) {
    while (!reader.atEnd()) {
        const auto number = reader.readNumber();
        const auto value = reader.readNumberText();
        const auto text = reader.readText();
        if (!number || !value || !text) return false;
        const double n = std::nearbyint(*number);
        if (n == end_record) return true;
        if (n >= first_passed_over) continue;
        if (n < field::first || n > field::last) return false;
        if (!store(static_cast<int>(n), *value, *text)) return false;
    }
    return true;
}

// The header lines of the file into their places, one after the other; false when one is missing.
template <typename Place> bool readHeaderLines(RecordReader& reader, int count, Place place) {
    for (int line = 1; line <= count; ++line) {
        const auto text = reader.readText();
        if (!text || !place(line, *text)) return false;
    }
    return true;
}

// After a load_main: the header of the file into the header dialog for viewing.
bool fillForViewing(const AnalysisReading& with) {
    auto& h = with.state.analysis_header;
    HeaderFields& fields = with.fields;
    fields.setDateToggleVisible(false);
    for (int box : {header::project, header::project_no, header::sample_name, header::client})
        fields.setText(box, h[box]);
    fields.setText(6, h[header::creation_date]);
    fields.setText(7, h[header::remark]);
    return showSamplingDate(fields, h[header::sampling_date]);
}

bool readIntoAnalysis(const QByteArray& bytes, const AnalysisReading& with) {
    x_Modul_VL& s = with.state;
    RecordReader reader(bytes);
    // Lines 1 to 8 are header elements 0 to 7; line 9 is "ende".
    bool complete = readHeaderLines(reader, 9, [&s](int line, const QString& text) {
        if (line <= 8) s.analysis_header[line - 1] = text;
        return true;
    });
    complete = complete && readValueRecords(reader, [&s](int n, QByteArrayView value, const QString& text) {
                   try {
                       s.values[n] = numberFieldValue(value);
                   } catch (const RuntimeError&) {
                       return false;
                   }
                   s.value_texts[n] = text;
                   return true;
               });
    // Also after a fault, so that the header dialog shows this file's header and not the previous one.
    const bool shown = fillForViewing(with);
    return complete && shown;
}

bool readIntoOverview(const QByteArray& bytes, const AnalysisReading& with) {
    x_Modul_VL& s = with.state;
    HeaderFields& fields = with.fields;
    RecordReader reader(bytes);
    const bool complete = readHeaderLines(reader, 9, [&](int line, const QString& text) {
        switch (line) {
        case 1:
            s.file_state[fstate::overview_name] = text;
            break;
        case 6:
            if (trimBlanks(text).isEmpty()) {
                fields.setSamplingDateVisible(false);
            } else if (const auto date = pickerDate(text)) {
                fields.setSamplingDate(*date);
            } else {
                return false;
            }
            break;
        case 7:
            fields.setText(6, text);
            s.file_state[fstate::overview_date] = text;
            break;
        case 8:
            fields.setText(7, text);
            break;
        case 9:
            break;
        default:
            fields.setText(line - 1, text);
        }
        return true;
    });
    return complete && readValueRecords(reader, [&s](int n, QByteArrayView, const QString& text) {
               s.overview_texts[n] = text;
               return true;
           });
}
} // namespace

QString fileNameLine(const QString& dname, const QString& extension) {
    QString name = trimBlanks(dname);
    if (name.contains(u'.' + extension)) name.chop(4);
    return name;
}

QByteArray analysisFileBytes(const x_Modul_VL& s) {
    RecordWriter file;
    file.text(s.file_state[fstate::saved_name]).endRecord();
    for (int i = header::project; i <= header::remark; ++i)
        file.text(s.analysis_header[i]).endRecord();
    file.text(kHeaderEnd).endRecord();
    for (int n = field::first; n <= field::last; ++n)
        if (hasRecord(n) && !s.value_texts[n].isEmpty())
            file.number(qint64(n)).number(s.values[n]).text(s.value_texts[n]).endRecord();
    file.number(qint64(end_record)).number(qint64(0)).number(qint64(0)).endRecord();
    return file.bytes();
}

bool dateispeichern(x_Modul_VL& state, const QString& pfad, const QString& dname) {
    state.file_state[fstate::saved_name] = fileNameLine(dname, kExtension);
    return writeRecordFile(pfad, analysisFileBytes(state));
}

void dateiladen(Value& f, const AnalysisReading& with) {
    const auto chosen = chooseFileToOpen(with.dialogs, with.state.settings[skey::data_path], kExtension);
    if (!chosen) {
        f = qint32(load_cancelled);
        return;
    }
    const QString& path = *chosen;
    const bool intoOverview = valueToDouble(f) == load_overview;

    // Read before anything is cleared: a file that cannot be read leaves the current analysis as it was.
    const auto bytes = readRecordFile(path);
    if (!bytes) {
        f = qint32(load_not_found);
        return;
    }
    bool complete = false;
    if (intoOverview) {
        f = qint32(load_ok);
        complete = readIntoOverview(*bytes, with);
    } else {
        if (with.main)
            with.main->datenkill(qint32(0));
        else
            with.state.eraseAnalysis();
        complete = readIntoAnalysis(*bytes, with);
    }
    if (!complete) {
        Value res = qint32(msg_file_incomplete);
        showNumberedMessage(MessageTable::file, with.state, with.messages, res, path);
    }
}
