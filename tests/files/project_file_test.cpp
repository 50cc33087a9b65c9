/*
 * Checks the writing and reading of project files, byte for byte against a sample and with short
 * files built here. A file is a header of six quoted texts closed by "ende", then one block per
 * loaded column, each with a title, a date and cell texts closed by "enddat", and "endread" at the
 * end. The writer takes the header from the module state and the columns from the overview. The
 * reader asks a scripted dialog for the file and fills the module state, the overview and the
 * header fields, which are fakes that record what they get.
 */
#include "files/project_file.h"
#include "messages/message_tables.h"
#include "shared/fields.h"
#include "support/fakes.h"
#include "support/file_fakes.h"
#include "support/sample_files.h"
#include "support/sample_overview.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// The header of the sample project; elements 3 and 6 are no part of a project.
void fillHeader(x_Modul_VL& s) {
    s.analysis_header[header::project] = q("Heizkreis Mühlenweg");
    s.analysis_header[header::project_no] = QStringLiteral("P-17");
    s.analysis_header[header::sample_name] = QStringLiteral("nicht im Projekt");
    s.analysis_header[header::client] = q("Stadtwerke Überlingen");
    s.analysis_header[header::sampling_date] = QStringLiteral("01.06.2023");
    s.analysis_header[header::creation_date] = QStringLiteral("20.06.2023");
    // The line break is part of the text and is written inside the quotes, so one element can
    // cover several lines of the file.
    s.analysis_header[header::remark] = QStringLiteral("erste Zeile\r\nzweite Zeile");
}

// The overview of the sample project: columns 2, 5 and 8 loaded, the last one in the grid column whose
// cells end with a blank.
FakeOverview sampleOverview() {
    FakeOverview o;
    // The columns between the loaded ones stay empty, so the writer has to skip them. Read back,
    // columns 2, 5 and 8 become 1, 2 and 3.
    o.fill(2, q("Kühlkreis Süd"), overviewCells(QStringLiteral("15.05.2023"), kAnalysisA));
    o.fill(5, QStringLiteral("Probe 2"), overviewCells(QStringLiteral("16.05.2023"), kAnalysisB));
    o.fill(8, QStringLiteral("Probe 3"), overviewCells(QStringLiteral("17.05.2023"), kAnalysisC, true));
    return o;
}

// The texts stand in the order file name, project, project number, client, sampling date and
// remark.
const QByteArray kHeader = "\"Projekt Mai\"\r\n\"Heizkreis\"\r\n\"P-17\"\r\n\"Kunde\"\r\n\"01.06.2023\"\r\n"
                           "\"Bemerkung\"\r\n\"ende\"\r\n";

// A block of a title, a date and `quantities` cell texts "1", "2", ... ended by "enddat".
QByteArray block(const char* title, int quantities, bool end = true) {
    QByteArray b = QByteArray("\"") + title + "\"\r\n\"01.01.2023\"\r\n";
    // Each text is the number of the row it belongs in, so a text that lands in another row is
    // noticed.
    for (int i = 1; i <= quantities; ++i)
        b += "\"" + QByteArray::number(i) + "\"\r\n";
    // Without "enddat" the block is left open, as in a file that breaks off.
    if (end) b += "\"enddat\"\r\n";
    return b;
}

class ProjectFileTest : public ::testing::Test {
protected:
    // The data folder is where the open dialog starts, which the test of the sample project checks
    // in the recorded request.
    ProjectFileTest() { s.settings[skey::data_path] = dir.folder(); }

    QString path(const QString& name) const { return dir.path(name); }
    QString put(const QString& name, const QByteArray& bytes) const { return dir.put(name, bytes); }

    // Reads the file the user picks; f as the reader leaves it.
    Value load(const std::optional<QString>& picked, Value f = Value()) {
        // One answer is queued for the one dialog the reader opens; an answer without a value
        // stands for a cancel.
        dialogs.answers.push_back(picked);
        projektladen(f, {s, dialogs, fields, messages, overview});
        return f;
    }

    TestFolder dir;
    // Declared before messages, which is built from it.
    x_Modul_VL s;
    ScriptedFileDialogs dialogs;
    RecordingHeaderFields fields;
    RecordingMessageDisplay messages{s};
    FakeOverview overview;
};
} // namespace

TEST_F(ProjectFileTest, WritesTheSampleProjectByteForByte) {
    fillHeader(s);
    const FakeOverview o = sampleOverview();
    // The path says where the bytes go, the last argument which name is stored. Its extension is
    // cut off, so "Projekt Mai.vlk" gives the first text "Projekt Mai" although the file is called
    // p.vlk.
    ASSERT_TRUE(projektspeichern(s, o, path(QStringLiteral("p.vlk")), QStringLiteral("Projekt Mai.vlk")));
    EXPECT_EQ(s.file_state[fstate::saved_name], QStringLiteral("Projekt Mai"));
    QFile written(path(QStringLiteral("p.vlk")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), sampleFile("project.vlk"));
}

TEST_F(ProjectFileTest, ReadsTheSampleProjectIntoTheFirstColumns) {
    const QString file = put(QStringLiteral("p.vlk"), sampleFile("project.vlk"));
    // The sample name and the creation date are not in the file. They are set beforehand so that
    // the test can tell whether reading leaves them alone.
    s.analysis_header[header::sample_name] = QStringLiteral("Probe bleibt");
    s.analysis_header[header::creation_date] = QStringLiteral("02.02.2022");

    Value f = load(file);

    EXPECT_TRUE(isEmpty(f));
    EXPECT_TRUE(messages.shown.empty());
    const FakeOverview written = sampleOverview();
    // Maps a column read back to the one it was written from: k = 2 is compared with written
    // column from[1] = 5.
    const int from[] = {2, 5, 8};
    for (int k = 1; k <= overview::columns; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(overview.loaded[k], k <= 3);
        if (k > 3) {
            EXPECT_EQ(overview.titles[k], QString());
            // A column that was not loaded consists of 25 empty texts, at the indices 0 to 24.
            EXPECT_EQ(overview.column(k), QStringList(25));
            continue;
        }
        EXPECT_EQ(overview.titles[k], written.titles[from[k - 1]]);
        EXPECT_EQ(overview.column(k), written.column(from[k - 1]));
    }
    // What was the last grid column keeps its blanks: a value row without a text holds one blank, the
    // rows between the groups hold none.
    EXPECT_EQ(overview.column(3)[1], QStringLiteral(" "));
    EXPECT_EQ(overview.column(3)[7], QString());

    EXPECT_EQ(s.analysis_header[header::file_name], QStringLiteral("Projekt Mai"));
    EXPECT_EQ(s.analysis_header[header::project], q("Heizkreis Mühlenweg"));
    EXPECT_EQ(s.analysis_header[header::project_no], QStringLiteral("P-17"));
    EXPECT_EQ(s.analysis_header[header::client], q("Stadtwerke Überlingen"));
    EXPECT_EQ(s.analysis_header[header::sampling_date], QStringLiteral("01.06.2023"));
    EXPECT_EQ(s.analysis_header[header::remark], QStringLiteral("erste Zeile\r\nzweite Zeile"));
    EXPECT_EQ(s.analysis_header[header::sample_name], QStringLiteral("Probe bleibt"));
    EXPECT_EQ(s.analysis_header[header::creation_date], QStringLiteral("02.02.2022"));

    EXPECT_EQ(fields.dateToggleVisible, false);
    EXPECT_EQ(fields.texts[1], q("Heizkreis Mühlenweg"));
    EXPECT_EQ(fields.texts[2], QStringLiteral("P-17"));
    EXPECT_EQ(fields.texts[4], q("Stadtwerke Überlingen"));
    EXPECT_EQ(fields.texts[7], QStringLiteral("erste Zeile\r\nzweite Zeile"));
    // Counting the entries shows that fields 3 and 6 were never set, which an empty text would not
    // tell.
    EXPECT_EQ(fields.texts.count(3), 0u);
    EXPECT_EQ(fields.texts.count(6), 0u);
    // The date text is day first: "01.06.2023" is the first of June.
    EXPECT_EQ(fields.samplingDate, QDate(2023, 6, 1));
    EXPECT_EQ(fields.samplingDateVisible, true);

    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].initialFolder, dir.folder());
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("Veltrona-Dateien|*.vlk"));
    EXPECT_EQ(dialogs.requests[0].defaultExtension, QStringLiteral("vlk"));
}

TEST_F(ProjectFileTest, AnOverviewWithoutAnalysesIsTheHeaderAndEndread) {
    fillHeader(s);
    s.analysis_header[header::sampling_date].clear();
    // The name is set by hand because projectFileBytes only builds the bytes; it is
    // projektspeichern that derives the name from a file title.
    s.file_state[fstate::saved_name] = QStringLiteral("alt");
    const QByteArray bytes = projectFileBytes(s, FakeOverview());
    EXPECT_EQ(bytes,
              q("\"alt\"\r\n\"Heizkreis Mühlenweg\"\r\n\"P-17\"\r\n\"Stadtwerke Überlingen\"\r\n\"\"\r\n"
                "\"erste Zeile\r\nzweite Zeile\"\r\n\"ende\"\r\n\"endread\"\r\n")
                  .toLatin1());

    // The state is emptied between writing and reading, so that what is checked below can only
    // come from the file. The data folder has to be set again with it.
    s = x_Modul_VL();
    s.settings[skey::data_path] = dir.folder();
    EXPECT_TRUE(isEmpty(load(put(QStringLiteral("leer.vlk"), bytes))));
    EXPECT_TRUE(messages.shown.empty());
    for (int k = 1; k <= overview::columns; ++k)
        EXPECT_FALSE(overview.loaded[k]) << k;
    EXPECT_EQ(s.analysis_header[header::file_name], QStringLiteral("alt"));
    EXPECT_EQ(s.analysis_header[header::sampling_date], QString());
    // An empty date just hides the date field and raises no message, unlike a date the field
    // refuses.
    EXPECT_EQ(fields.samplingDateVisible, false);
    EXPECT_EQ(fields.texts[1], q("Heizkreis Mühlenweg"));
}

TEST_F(ProjectFileTest, ShortBlocksAndFilesThatEndEarlyOrHoldMoreThanTheOverview) {
    const struct Case {
        const char* name;
        QByteArray bytes;
        // The file has all its parts up to "endread" and nothing in excess. If not, one message
        // names it as incomplete.
        bool complete;
        int loaded;      // columns marked loaded afterwards
        int column1Rows; // quantity rows of column 1 that hold a text
        bool headerDone; // the header elements were all read
    } cases[] = {
        {"a short block leaves the other rows", kHeader + block("a", 3) + "\"endread\"\r\n", true, 1, 3,
         true},
        {"no endread after two blocks", kHeader + block("a", 24) + block("b", 3), false, 2, 24, true},
        {"the end inside a block", kHeader + block("a", 10, false), false, 0, 10, true},
        {"a 25th quantity", kHeader + block("a", 25) + "\"endread\"\r\n", false, 0, 24, true},
        {"a ninth block", kHeader + block("a", 2).repeated(9) + "\"endread\"\r\n", false, 8, 2, true},
        {"the end inside a text", kHeader + "\"a\"\r\n\"01.01", false, 0, 0, true},
        {"the end inside the header", "\"Projekt Mai\"\r\n\"Heizkreis\"\r\n", false, 0, 0, false},
        {"an empty file", "", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State, overview, fields and messages all start empty in each round, since a broken file
        // leaves behind what was read before the fault.
        s = x_Modul_VL();
        s.settings[skey::data_path] = dir.folder();
        overview = FakeOverview();
        fields = RecordingHeaderFields();
        messages.shown.clear();
        const QString file = put(QStringLiteral("kaputt.vlk"), c.bytes);

        EXPECT_TRUE(isEmpty(load(file)));

        int loaded = 0;
        for (int k = 1; k <= overview::columns; ++k)
            loaded += overview.loaded[k] ? 1 : 0;
        // A column counts as loaded only when its "enddat" has been read. Ten texts without it
        // fill ten rows but leave the count at 0, and so does a 25th text standing where "enddat"
        // is due.
        EXPECT_EQ(loaded, c.loaded);
        const QStringList first = overview.column(1);
        // The rows read before the fault keep their texts and the rows after them stay empty. With
        // 25 quantities the first 24 are kept.
        for (int row = 1; row <= overview::last_row; ++row)
            EXPECT_EQ(first[row], row <= c.column1Rows ? QString::number(row) : QString()) << row;
        EXPECT_EQ(s.analysis_header[header::remark], c.headerDone ? QStringLiteral("Bemerkung") : QString());
        // The name is the first text of the file, so it is set even when the header breaks off
        // after two texts. Only the empty file yields none.
        EXPECT_EQ(s.analysis_header[header::file_name],
                  c.bytes.isEmpty() ? QString() : QStringLiteral("Projekt Mai"));
        // The header dialog is filled only from a whole file; a file read up to a fault is told.
        EXPECT_EQ(fields.texts.empty(), !c.complete);
        if (c.complete) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].t, numberedMessage(MessageTable::file, msg_file_incomplete, file).t);
        }
    }
}

TEST_F(ProjectFileTest, ASamplingDateThePickerRefusesIsTakenOutAndTold) {
    QByteArray bytes = kHeader + block("a", 1) + "\"endread\"\r\n";
    // Only the header holds this date; the block has 01.01.2023. February has no 31st day, so the
    // text has the right form but names no date.
    bytes.replace("01.06.2023", "31.02.2023");
    EXPECT_TRUE(isEmpty(load(put(QStringLiteral("datum.vlk"), bytes))));
    // The refused date does not stop the reading: the block after the header is still loaded.
    EXPECT_TRUE(overview.loaded[1]);
    EXPECT_EQ(s.analysis_header[header::sampling_date], QString());
    EXPECT_EQ(fields.samplingDateVisible, false);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ProjectFileTest, ACancelOrAFileThatCannotBeOpenedChangesNothing) {
    s.analysis_header[header::project] = QStringLiteral("offen");
    // The name exists but belongs to a folder, which cannot be read as a file. It is reported with
    // the same code as a missing file.
    ASSERT_TRUE(QDir(dir.folder()).mkdir(QStringLiteral("ordner.vlk")));
    const struct {
        std::optional<QString> picked;
        int f;
    } cases[] = {
        {std::nullopt, load_cancelled},
        {path(QStringLiteral("fehlt.vlk")), load_not_found},
        {path(QStringLiteral("fehlt/p.vlk")), load_not_found},
        {path(QStringLiteral("ordner.vlk")), load_not_found},
    };
    for (const auto& c : cases) {
        // f goes in as a number here, not empty, and comes back with the code for the reason.
        EXPECT_EQ(valueToDouble(load(c.picked, qint32(0))), c.f);
        EXPECT_EQ(s.analysis_header[header::project], QStringLiteral("offen"));
        EXPECT_TRUE(fields.texts.empty());
        EXPECT_TRUE(messages.shown.empty());
    }
    // A file that is read leaves f as the caller passed it.
    EXPECT_EQ(valueToDouble(load(put(QStringLiteral("p.vlk"), kHeader + "\"endread\"\r\n"), qint32(0))), 0);
}

TEST_F(ProjectFileTest, AFileThatCannotBeWrittenKeepsTheOldFile) {
    const QString old = put(QStringLiteral("alt.vlk"), "alt");
    ASSERT_TRUE(QDir(dir.folder()).mkdir(QStringLiteral("ordner.vlk")));
    const FakeOverview o = sampleOverview();
    // The first target is taken by a folder and the second lies in a folder that does not exist.
    // Both are reported by the return value, and the file already in the folder keeps its bytes.
    EXPECT_FALSE(projektspeichern(s, o, path(QStringLiteral("ordner.vlk")), QStringLiteral("ordner.vlk")));
    EXPECT_FALSE(projektspeichern(s, o, path(QStringLiteral("fehlt/p.vlk")), QStringLiteral("p.vlk")));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alt"));
}
