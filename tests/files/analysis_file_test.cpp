/*
 * Exercises reading and writing of analysis files against a temporary folder, with fakes standing
 * in for the dialogs, the header boxes, the main window and the message window. dateispeichern
 * turns the state into a file, and dateiladen asks the open dialog for a path and fills either the
 * analysis or an overview column. The tests compare whole files byte for byte, read them back, and
 * then feed in damaged, missing or cancelled input. The fixture's load() queues the dialog answer
 * first and then makes the call, whose single Value argument carries the mode in and the result
 * out.
 */
#include "files/analysis_file.h"
#include "files/file_dialogs.h"
#include "files/record_syntax.h"
#include "messages/message_tables.h"
#include "shared/fields.h"
#include "shared/text.h"
#include "support/fakes.h"
#include "support/file_fakes.h"
#include "support/sample_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <ostream>

namespace {
// Decodes the literals as UTF-8, so that the umlauts in names and header texts compare correctly.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// The number and its text are independent: the text is what was displayed and may be rounded or
// fixed. ph25 holds 70851, that is 7.0851, but shows "7,09".
struct Quantity {
    int field;
    // Counted in ten-thousandths: 3500000 stands for 350.0000.
    qint64 units;
    const char* text;
};

// The analysis of the sample file analysis.vla: a zero, a negative value, four decimals, the pH from
// conductivity (field 10) with the fixed text "n.b.", and texts of fields that have no record.
const Quantity kSampleQuantities[] = {
    {field::lf, 3500000, "350,0000"}, {field::ph, 71234, "7,1234"},   {field::temp, 0, "0,0000"},
    {field::ks43, 25000, "2,5000"},   {field::ph25, 70851, "7,09"},   {field::ph_lf, 84000, "n.b."},
    {field::hco3, 1525000, "152,5"},  {field::si, -22500, "-2,25"},   {field::se, 125000, "12,5000"},
    {field::kh, 70168, "7,02"},       {field::cl, 355000, "35,5000"},
};

// Indexed by the header constants. The first slot is null because the loops start at
// header::project; the file name is derived from the title at saving time and is no sample text.
const char* const kSampleHeader[] = {
    nullptr,
    "Heizkreis Mühlenweg",
    "P-2023/17",
    "Vorlauf Kessel 2",
    "Stadtwerke Überlingen",
    "12.05.2023",
    "15.05.2023",
    "Probe trüb, nach Spülung\r\nerneut messen",
};

// Fills a state with everything the sample file contains, plus three fields that the file must
// leave out. The same function supplies the input for writing and the expected state for reading.
void fillSample(x_Modul_VL& s) {
    for (int i = header::project; i <= header::remark; ++i)
        s.analysis_header[i] = q(kSampleHeader[i]);
    for (const Quantity& v : kSampleQuantities) {
        s.values[v.field] = Fixed::fromUnits(v.units);
        s.value_texts[v.field] = q(v.text);
    }
    // Not one of the quantities the file keeps.
    s.values[0] = Fixed::fromInt(1);
    s.value_texts[0] = QStringLiteral("0");
    s.values[16] = Fixed::fromInt(1);
    s.value_texts[16] = QStringLiteral("x");
    s.values[field::ion_strength] = Fixed::fromUnits(5000);
    s.value_texts[field::ion_strength] = QStringLiteral("0,5");
}

// The state, the dialogs, the header dialog's boxes, the main window and the message window of one read.
class AnalysisFileTest : public ::testing::Test {
protected:
    // The open dialog is expected to start in this folder, so the setting has to be in place
    // before the first load.
    AnalysisFileTest() { s.settings[skey::data_path] = dir.folder(); }

    QString path(const QString& name) const { return dir.path(name); }
    QString put(const QString& name, const QByteArray& bytes) const { return dir.put(name, bytes); }

    // Reads the file the user picks in the open dialog; f on return.
    int load(int mode, const QString& picked) {
        // The scripted dialog takes its answer from this queue, so the answer must be there before
        // dateiladen runs.
        dialogs.answers.push_back(picked);
        Value f = qint32(mode);
        // f goes in as the load mode and comes back as the result code.
        dateiladen(f, {s, dialogs, fields, messages, &main});
        return static_cast<int>(valueToDouble(f));
    }

    std::vector<QString> shownTexts() const {
        std::vector<QString> t;
        for (const MessageRequest& m : messages.shown)
            t.push_back(m.t);
        return t;
    }

    TestFolder dir;
    // Declared ahead of messages and main, which are both constructed with it; members are built
    // in declaration order.
    x_Modul_VL s;
    ScriptedFileDialogs dialogs;
    RecordingHeaderFields fields;
    RecordingMessageDisplay messages{s};
    RecordingMainAnalysis main{s};
};

// Only the beginning of the message, since the full text also names the file.
const QString kIncompleteStart = q(" Die Datei konnte nicht vollständig gelesen werden !");

// Nine header lines with an empty sampling date.
const QByteArray kHeader = "\"name\"\r\n\"Projekt\"\r\n\"1\"\r\n\"Probe\"\r\n\"Kunde\"\r\n\"\"\r\n"
                           "\"01.02.2023\"\r\n\"\"\r\n\"ende\"\r\n";
} // namespace

// The extension is passed without its dot and compared case-sensitively, so "PROBE1.VLA" stays
// whole. In "alt.vla.txt" the match is in the middle, yet the last four characters ".txt" go,
// which leaves "alt.vla".
TEST(AnalysisFileName, FromTheFileTitle) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"probe1.vla", "probe1"},
        {"  probe1.vla  ", "probe1"},
        {"PROBE1.VLA", "PROBE1.VLA"},
        {"Kessel 12.05.2023", "Kessel 12.05.2023"},
        // The extension anywhere in the title cuts its last four characters.
        {"alt.vla.txt", "alt.vla"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNameLine(q(c.title), QStringLiteral("vla")), q(c.name)) << c.title;
    EXPECT_EQ(fileNameLine(QStringLiteral("projekt.vlk"), QStringLiteral("vlk")), QStringLiteral("projekt"));
}

// Surrounding blanks are accepted, but the form must be two-digit day, two-digit month and
// four-digit year, separated by dots.
TEST(PickerDate, TakesDaysOfTheCalendarFromTheFirstDayThePickerShows) {
    EXPECT_EQ(pickerDate(QStringLiteral("12.05.2023")), QDate(2023, 5, 12));
    EXPECT_EQ(pickerDate(QStringLiteral(" 29.02.2024 ")), QDate(2024, 2, 29));
    EXPECT_EQ(pickerDate(QStringLiteral("01.01.1601")), QDate(1601, 1, 1));
    // In order: a day the calendar lacks, the day before the lower limit, missing leading zeros,
    // wrong separators, a two-digit year, a word and an empty text. Each gives no date.
    for (const char* bad : {"31.02.2023", "31.12.1600", "1.5.2023", "12-05-2023", "12.05.23", "heute", ""})
        EXPECT_FALSE(pickerDate(q(bad))) << bad;
    EXPECT_EQ(dateText(QDate(2023, 5, 2)), QStringLiteral("02.05.2023"));
    // Years are padded to four digits, and the picker's lower limit of 1601 does not apply to
    // formatting.
    EXPECT_EQ(dateText(QDate(812, 1, 1)), QStringLiteral("01.01.0812"));
}

TEST_F(AnalysisFileTest, WritesTheSampleFileByteForByte) {
    fillSample(s);
    // The path and the title differ on purpose: the name inside the file and in the state comes
    // from the title, without its extension, and not from the path on disk.
    ASSERT_TRUE(dateispeichern(s, path(QStringLiteral("probe.vla")), q("Kühlkreis Süd.vla")));
    EXPECT_EQ(s.file_state[fstate::saved_name], q("Kühlkreis Süd"));
    QFile written(path(QStringLiteral("probe.vla")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Comparing raw bytes also pins the encoding, the line ends and the number format, which a
    // comparison after reading back could miss.
    EXPECT_EQ(written.readAll(), sampleFile("analysis.vla"));
}

TEST_F(AnalysisFileTest, ReadsTheSampleFileBackIntoTheAnalysis) {
    const QString file = put(QStringLiteral("probe.vla"), sampleFile("analysis.vla"));
    // Leftovers of an earlier analysis. The sample has no record for fe, so its value 3 disappears
    // only if loading clears the old analysis.
    s.file_state[fstate::save_state] = QStringLiteral("1");
    s.values[field::fe] = Fixed::fromInt(3);
    s.value_texts[field::fe] = QStringLiteral("3,0000");

    EXPECT_EQ(load(load_main, file), load_ok);

    EXPECT_EQ(main.clears, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(s.analysis_header[header::file_name], q("Kühlkreis Süd"));
    for (int i = header::project; i <= header::remark; ++i)
        EXPECT_EQ(s.analysis_header[i], q(kSampleHeader[i])) << i;
    x_Modul_VL expected;
    fillSample(expected);
    for (int n = field::first; n <= field::last; ++n) {
        // Records exist for lf to fe without 16. Elsewhere the expected entry is the default, even
        // though fillSample put something into fields 0, 16 and ion_strength.
        const bool kept = n >= field::lf && n <= field::fe && n != 16;
        EXPECT_EQ(s.values[n], kept ? expected.values[n] : Fixed()) << n;
        EXPECT_EQ(s.value_texts[n], kept ? expected.value_texts[n] : QString()) << n;
    }
    // Loading clears the file state with the analysis.
    EXPECT_EQ(s.file_state[fstate::save_state], QString());

    EXPECT_EQ(fields.dateToggleVisible, false);
    // The boxes are numbered like the header texts. The sampling date has no text here; it reaches
    // the picker as a QDate.
    EXPECT_EQ(fields.texts[1], q("Heizkreis Mühlenweg"));
    EXPECT_EQ(fields.texts[4], q("Stadtwerke Überlingen"));
    EXPECT_EQ(fields.texts[6], QStringLiteral("15.05.2023"));
    EXPECT_EQ(fields.texts[7], q(kSampleHeader[header::remark]));
    EXPECT_EQ(fields.samplingDate, QDate(2023, 5, 12));
    EXPECT_EQ(fields.samplingDateVisible, true);

    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].initialFolder, dir.folder());
    EXPECT_EQ(dialogs.requests[0].defaultExtension, QStringLiteral("vla"));
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("Veltrona-Dateien|*.vla"));
}

// In overview mode the same file goes into overview_texts and the overview entries of the file
// state. The pH of 8 and the project "offen" set beforehand show that the open analysis is left
// alone.
TEST_F(AnalysisFileTest, ReadsTheSampleFileIntoAnOverviewColumnAndLeavesTheAnalysis) {
    const QString file = put(QStringLiteral("probe.vla"), sampleFile("analysis.vla"));
    s.values[field::ph] = Fixed::fromInt(8);
    s.value_texts[field::ph] = QStringLiteral("8,0000");
    s.analysis_header[header::project] = QStringLiteral("offen");

    EXPECT_EQ(load(load_overview, file), load_ok);

    EXPECT_EQ(main.clears, 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(s.value_texts[field::ph], QStringLiteral("8,0000"));
    EXPECT_EQ(s.analysis_header[header::project], QStringLiteral("offen"));
    EXPECT_EQ(s.file_state[fstate::overview_name], q("Kühlkreis Süd"));
    // The column carries the creation date, 15.05.2023, and not the sampling date, 12.05.2023.
    EXPECT_EQ(s.file_state[fstate::overview_date], QStringLiteral("15.05.2023"));
    for (const Quantity& v : kSampleQuantities)
        EXPECT_EQ(s.overview_texts[v.field], q(v.text)) << v.field;
    EXPECT_EQ(s.overview_texts[16], QString());
    EXPECT_EQ(fields.texts[2], QStringLiteral("P-2023/17"));
    EXPECT_EQ(fields.texts[3], QStringLiteral("Vorlauf Kessel 2"));
    EXPECT_EQ(fields.texts[6], QStringLiteral("15.05.2023"));
    EXPECT_EQ(fields.texts[7], q(kSampleHeader[header::remark]));
    EXPECT_EQ(fields.samplingDate, QDate(2023, 5, 12));
    // Loading into the main window hides the date toggle; loading into the overview never touches
    // it, so the optional stays unset.
    EXPECT_FALSE(fields.dateToggleVisible.has_value());
}

TEST_F(AnalysisFileTest, AnOverviewColumnFromAFileWithoutSamplingDate) {
    // A record is the field number, the value with a decimal point, and the quoted display text
    // with a decimal comma. Record 999 ends the list.
    const QString file = put(QStringLiteral("ohne.vla"), kHeader + "2,7.5,\"7,5000\"\r\n999,0,0\r\n");
    EXPECT_EQ(load(load_overview, file), load_ok);
    EXPECT_EQ(fields.samplingDateVisible, false);
    // With an empty sampling date the picker is hidden and is not given a date at all.
    EXPECT_FALSE(fields.samplingDate.has_value());
    EXPECT_EQ(s.file_state[fstate::overview_name], QStringLiteral("name"));
    EXPECT_EQ(s.file_state[fstate::overview_date], QStringLiteral("01.02.2023"));
    EXPECT_EQ(s.overview_texts[field::ph], QStringLiteral("7,5000"));
}

TEST_F(AnalysisFileTest, WrittenAndReadBackTheAnalysisIsTheSame) {
    fillSample(s);
    s.value_texts[0].clear();
    // Field 16 lies inside the compared range but is not written, so its text must be empty here
    // to equal what comes back.
    s.value_texts[16].clear();
    s.value_texts[field::ion_strength].clear();
    const x_Modul_VL before = s;
    ASSERT_TRUE(dateispeichern(s, path(QStringLiteral("rund.vla")), QStringLiteral("rund.vla")));
    // Empties the state, so that equality afterwards can only come from the file.
    s.eraseForRestart();

    EXPECT_EQ(load(load_main, path(QStringLiteral("rund.vla"))), load_ok);

    EXPECT_EQ(s.analysis_header[header::file_name], QStringLiteral("rund"));
    for (int i = header::project; i <= header::remark; ++i)
        EXPECT_EQ(s.analysis_header[i], before.analysis_header[i]) << i;
    for (int n = field::lf; n <= field::fe; ++n) {
        EXPECT_EQ(s.value_texts[n], before.value_texts[n]) << n;
        // Field 16 still has the value 1 in the copy but no text and no record, so values are
        // compared only where a text exists.
        if (!before.value_texts[n].isEmpty()) EXPECT_EQ(s.values[n], before.values[n]) << n;
    }
}

// Values are stored as 64-bit counts of ten-thousandths. Just above 2^39 = 549755813888
// neighbouring doubles are 2^-13, about 0.000122, apart, so 549755813888.0001 has no double of its
// own and needs exact decimal parsing.
TEST_F(AnalysisFileTest, EveryValueOfTheFourDecimalRangeComesBackExactly) {
    // From 2^39 on a double's step is wider than a ten-thousandth: a value read by way of the nearest
    // double comes back changed there, and the range's ends do not come back at all.
    const qint64 units[] = {
        1,
        -1,
        5497558138880001,  // 549755813888.0001
        -5497558138880003, // -549755813888.0003
        9007199254740993,  // 2^53 + 1 ten-thousandths
        1234567890123456789,
        std::numeric_limits<qint64>::max() - 1,
        std::numeric_limits<qint64>::max(),
        std::numeric_limits<qint64>::min(),
    };
    // Each value gets a field of its own, counted up from lf.
    int n = field::lf;
    for (const qint64 u : units) {
        s.values[n] = Fixed::fromUnits(u);
        // The text is merely a distinct marker for each field; it also shows that texts stay with
        // their values.
        s.value_texts[n] = QString::number(u);
        ++n;
    }
    ASSERT_TRUE(dateispeichern(s, path(QStringLiteral("grenzen.vla")), QStringLiteral("grenzen.vla")));
    const x_Modul_VL written = s;
    s.eraseForRestart();

    EXPECT_EQ(load(load_main, path(QStringLiteral("grenzen.vla"))), load_ok);

    EXPECT_TRUE(messages.shown.empty());
    for (n = field::lf; n < field::lf + static_cast<int>(std::size(units)); ++n) {
        // Comparing the integer units shows a deviation of a single ten-thousandth.
        EXPECT_EQ(s.values[n].units(), written.values[n].units()) << n;
        EXPECT_EQ(s.value_texts[n], written.value_texts[n]) << n;
    }
}

TEST_F(AnalysisFileTest, OnlyTheHeaderAndTheEndRecordForAnEmptyAnalysis) {
    ASSERT_TRUE(dateispeichern(s, path(QStringLiteral("leer.vla")), QStringLiteral("leer.vla")));
    QFile file(path(QStringLiteral("leer.vla")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Nine header lines are always there: the name, seven texts, here empty, and "ende". A field
    // without a text adds no record, so the end record follows at once.
    EXPECT_EQ(file.readAll(),
              QByteArray("\"leer\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                         "\"ende\"\r\n999,0,0\r\n"));
}

TEST_F(AnalysisFileTest, AFileThatCannotBeWrittenIsAFailedWriteAndKeepsTheOldFile) {
    const QString old = put(QStringLiteral("alt.vla"), "alt");
    // A folder in place of the file cannot be replaced.
    ASSERT_TRUE(QDir(dir.folder()).mkdir(QStringLiteral("ordner.vla")));
    // Two causes of failure: here the target name is taken by a folder, and in the next call the
    // parent folder does not exist. Both must be reported through the return value.
    EXPECT_FALSE(dateispeichern(s, path(QStringLiteral("ordner.vla")), QStringLiteral("ordner.vla")));
    EXPECT_FALSE(dateispeichern(s, path(QStringLiteral("fehlt/probe.vla")), QStringLiteral("probe.vla")));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alt"));
}

// Whatever could be opened counts as load_ok, damaged or not; damage shows only as one message.
// Records read before the damage stay and later ones are lost.
TEST_F(AnalysisFileTest, OddFiles) {
    // Field 150 is skipped and reading goes on, while 41 and -1 stop it: pH keeps "7,5000" and
    // temperature stays empty. A file ending after a whole record is complete even without an end
    // record, but a bare 999 is not. The value of twenty nines fails because 64-bit
    // ten-thousandths end near 922337203685477.
    const struct Case {
        const char* name;
        QByteArray bytes;
        // False means that exactly one message about an incompletely read file is expected.
        bool complete;
        // What stands in pH and temperature afterwards.
        const char* ph;
        const char* temp;
    } cases[] = {
        {"no end record", kHeader + "2,7.5,\"7,5000\"\r\n3,10,\"10,0000\"", true, "7,5000", "10,0000"},
        {"garbage after the end record", kHeader + "2,7.5,\"7,5000\"\r\n999,0,0\r\n3,x,\"", true, "7,5000",
         ""},
        {"a record of 999 with any value and text", kHeader + "999,5,\"x\"\r\n2,7.5,\"7,5000\"\r\n", true, "",
         ""},
        {"field 150 passed over", kHeader + "150,1,\"a\"\r\n2,7.5,\"7,5000\"\r\n999,0,0\r\n", true, "7,5000",
         ""},
        {"a value without its leading zero", kHeader + "3,.5,\"0,5000\"\r\n999,0,0\r\n", true, "", "0,5000"},
        {"field 41", kHeader + "2,7.5,\"7,5000\"\r\n41,1,\"a\"\r\n3,10,\"10,0000\"\r\n", false, "7,5000", ""},
        {"field -1", kHeader + "2,7.5,\"7,5000\"\r\n-1,1,\"a\"\r\n3,10,\"10,0000\"\r\n", false, "7,5000", ""},
        {"a field number that is not a number", kHeader + "zwei,7.5,\"7,5000\"\r\n", false, "", ""},
        {"a value abc", kHeader + "3,10,\"10,0000\"\r\n2,abc,\"7,5000\"\r\n", false, "", "10,0000"},
        {"a value beyond the stored range", kHeader + "2,99999999999999999999,\"x\"\r\n", false, "", ""},
        {"a bare trailing 999", kHeader + "2,7.5,\"7,5000\"\r\n999", false, "7,5000", ""},
        {"the end inside a text", kHeader + "2,7.5,\"7,50", false, "", ""},
        {"the end inside the header", "\"name\"\r\n\"Projekt\"\r\n", false, "", ""},
        {"an empty file", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh state and an empty message list, because all of them reuse
        // one fixture and one file name.
        s = x_Modul_VL();
        s.settings[skey::data_path] = dir.folder();
        messages.shown.clear();
        const QString file = put(QStringLiteral("odd.vla"), c.bytes);

        EXPECT_EQ(load(load_main, file), load_ok);

        EXPECT_EQ(s.value_texts[field::ph], q(c.ph));
        EXPECT_EQ(s.value_texts[field::temp], q(c.temp));
        if (c.complete) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].t, numberedMessage(MessageTable::file, msg_file_incomplete, file).t);
            // The line above takes its expectation from the message table; this one pins the
            // wording itself.
            EXPECT_TRUE(messages.shown[0].t.startsWith(kIncompleteStart));
            EXPECT_TRUE(messages.shown[0].t.contains(file));
        }
        // The header dialog shows this file's header, however far the reading came.
        EXPECT_EQ(fields.texts[1], s.analysis_header[header::project]);
        EXPECT_EQ(fields.samplingDateVisible, false);
    }
}

TEST_F(AnalysisFileTest, ASamplingDateThePickerRefuses) {
    QByteArray bytes = kHeader;
    // The search text includes the start of the creation date, so that only the empty sampling
    // date is replaced and not the empty remark, which is also "".
    bytes.replace("\"\"\r\n\"01.02", "\"31.02.2023\"\r\n\"01.02");
    bytes += "2,7.5,\"7,5000\"\r\n999,0,0\r\n";
    const QString file = put(QStringLiteral("datum.vla"), bytes);

    EXPECT_EQ(load(load_main, file), load_ok);
    EXPECT_EQ(s.value_texts[field::ph], QStringLiteral("7,5000"));
    // In main mode an impossible date is stored as empty and reported once, but reading goes on,
    // so the pH record still arrives.
    EXPECT_EQ(s.analysis_header[header::sampling_date], QString());
    EXPECT_EQ(fields.samplingDateVisible, false);
    EXPECT_EQ(messages.shown.size(), 1u);

    // Into the overview the reading stops at the date.
    fields = RecordingHeaderFields();
    messages.shown.clear();
    EXPECT_EQ(load(load_overview, file), load_ok);
    EXPECT_EQ(s.file_state[fstate::overview_name], QStringLiteral("name"));
    EXPECT_EQ(fields.texts[4], QStringLiteral("Kunde"));
    // Box 6 comes after the sampling date and must never be reached. The fields were renewed
    // before this load, because the first one could have left an entry here.
    EXPECT_EQ(fields.texts.count(6), 0u);
    EXPECT_EQ(s.overview_texts[field::ph], QString());
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The file must be opened before anything is cleared; otherwise a wrong path would cost the user
// the open analysis.
TEST_F(AnalysisFileTest, AFileThatCannotBeOpenedIsNotFoundAndChangesNothing) {
    ASSERT_TRUE(QDir(dir.folder()).mkdir(QStringLiteral("ordner.vla")));
    // A missing file, a missing folder, a folder in place of a file, and an empty path. The empty
    // path is still an answer from the dialog and therefore not a cancellation.
    for (const QString& missing : {path(QStringLiteral("fehlt.vla")), path(QStringLiteral("fehlt/probe.vla")),
                                   path(QStringLiteral("ordner.vla")), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        s.values[field::ph] = Fixed::fromInt(8);
        s.value_texts[field::ph] = QStringLiteral("8,0000");
        s.file_state[fstate::save_state] = QStringLiteral("1");
        for (const int mode : {load_main, load_overview}) {
            EXPECT_EQ(load(mode, missing), load_not_found);
            EXPECT_EQ(main.clears, 0);
            EXPECT_EQ(s.value_texts[field::ph], QStringLiteral("8,0000"));
            EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST_F(AnalysisFileTest, ACancelledOpenDialogChangesNothing) {
    s.value_texts[field::ph] = QStringLiteral("8,0000");
    for (const int mode : {load_main, load_overview}) {
        // nullopt is the cancelled dialog. load() takes a path and cannot express that, so the
        // call is written out here.
        dialogs.answers.push_back(std::nullopt);
        Value f = qint32(mode);
        dateiladen(f, {s, dialogs, fields, messages, &main});
        EXPECT_EQ(valueToDouble(f), load_cancelled);
    }
    EXPECT_EQ(main.clears, 0);
    EXPECT_EQ(s.value_texts[field::ph], QStringLiteral("8,0000"));
    EXPECT_TRUE(fields.texts.empty());
}
