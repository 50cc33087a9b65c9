/*
 * Writes the overview to a project file and reads it back. Writing puts the saved name, five
 * header texts and the loaded columns into a RecordWriter; reading takes the same sequence from a
 * RecordReader, field by field, straight into the state and the overview. Nothing is rolled back
 * after a fault. The header dialog is filled last, from the header just read.
 */
#include "files/project_file.h"

#include "files/analysis_file.h"
#include "files/record_syntax.h"
#include "messages/message_tables.h"
#include "shared/fields.h"

namespace {
const QString kExtension = QStringLiteral("vlk");
const QString kHeaderEnd = QStringLiteral("ende");
const QString kBlockEnd = QStringLiteral("enddat");
const QString kFileEnd = QStringLiteral("endread");

// The header of a project has no sample designation and no creation date.
constexpr int kHeaderElements[] = {header::file_name, header::project,       header::project_no,
                                   header::client,    header::sampling_date, header::remark};

// One block: the title, the date cell of row 0, then up to 24 quantity cells until "enddat". A block
// beyond the eighth column, or with a 25th quantity, is a fault; the cells set before it stay.
bool readBlock(RecordReader& reader, int k, const QString& title, OverviewColumns& overview) {
    const auto date = reader.readText();
    // The column number is tested only here, so a ninth title is accepted when "endread" is the
    // text in its place.
    if (!date || k > overview::columns) return false;
    const int column = overview::gridColumnOf(k);
    overview.setColumnTitle(k, title);
    overview.setCellText(0, column, *date);
    for (int row = 1;; ++row) {
        const auto text = reader.readText();
        if (!text) return false;
        // This test comes before the row limit: a full block has its "enddat" at row 25, which
        // would otherwise be a fault.
        if (*text == kBlockEnd) break;
        if (row > overview::last_row) return false;
        overview.setCellText(row, column, *text);
    }
    // Reached only after "enddat", so a block cut short sets its title and cells without this
    // mark.
    overview.markColumnLoaded(k);
    return true;
}

// The header of the project into the header dialog for viewing; Text3 and Text6 keep what the
// dialog's load step put there.
bool fillForViewing(x_Modul_VL& s, HeaderFields& fields) {
    auto& h = s.analysis_header;
    fields.setDateToggleVisible(false);
    for (int box : {header::project, header::project_no, header::client, header::remark})
        fields.setText(box, h[box]);
    return showSamplingDate(fields, h[header::sampling_date]);
}
} // namespace

QByteArray projectFileBytes(const x_Modul_VL& s, const OverviewView& overview) {
    RecordWriter file;
    file.text(s.file_state[fstate::saved_name]).endRecord();
    // The first element is skipped because saved_name has already been written in its place; the
    // reader puts that text into file_name.
    for (int i : kHeaderElements)
        if (i != header::file_name) file.text(s.analysis_header[i]).endRecord();
    file.text(kHeaderEnd).endRecord();
    for (int k = 1; k <= overview::columns; ++k) {
        // Gaps are not recorded: loaded columns 2 and 5 come back as columns 1 and 2.
        if (!overview.columnLoaded(k)) continue;
        file.text(overview.columnTitle(k)).endRecord();
        for (int row = 0; row <= overview::last_row; ++row)
            file.text(overview.cellText(row, overview::gridColumnOf(k))).endRecord();
        file.text(kBlockEnd).endRecord();
    }
    file.text(kFileEnd).endRecord();
    return file.bytes();
}

bool projektspeichern(x_Modul_VL& state, const OverviewView& overview, const QString& pfad,
                      const QString& dname) {
    // Set before the bytes are built, because they start with this name. It stays set when writing
    // fails.
    state.file_state[fstate::saved_name] = fileNameLine(dname, kExtension);
    return writeRecordFile(pfad, projectFileBytes(state, overview));
}

bool readProject(const QByteArray& bytes, x_Modul_VL& s, OverviewColumns& overview, HeaderFields& fields) {
    RecordReader reader(bytes);
    for (int i : kHeaderElements) {
        const auto text = reader.readText();
        if (!text) return false;
        s.analysis_header[i] = *text;
    }
    // Any text passes as the end of the header; only a missing field is a fault.
    if (!reader.readText()) return false;
    for (int k = 1;; ++k) {
        const auto title = reader.readText();
        if (!title) return false;
        // The end mark stands where a title would, so a column titled "endread" would end the
        // reading early.
        if (*title == kFileEnd) break;
        if (!readBlock(reader, k, *title, overview)) return false;
    }
    return fillForViewing(s, fields);
}

void projektladen(Value& f, const ProjectReading& with) {
    const auto path = chooseFileToOpen(with.dialogs, with.state.settings[skey::data_path], kExtension);
    if (!path) {
        f = qint32(load_cancelled);
        return;
    }
    const auto bytes = readRecordFile(*path);
    if (!bytes) {
        f = qint32(load_not_found);
        return;
    }
    // f is left alone after a fault too, so the caller learns of it only through the message.
    if (!readProject(*bytes, with.state, with.overview, with.fields)) {
        Value res = qint32(msg_file_incomplete);
        showNumberedMessage(MessageTable::file, with.state, with.messages, res, *path);
    }
}
