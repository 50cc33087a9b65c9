/*
 * Tests loading and saving of the numbered settings in vlrn.ini, with a temporary folder standing
 * in for the program folder. Loading puts each record under its key and then builds two in-memory
 * forms of the four company lines: key 5 holds them joined, key 6 holds them separated by bars.
 * Saving writes keys 1 to 12 as they stand, so the separate lines must be put back into keys 5 to
 * 8 beforehand. Much of the rest concerns damage: a broken file must not cost settings already
 * held, and a failed write must leave the previous file whole.
 */
#include "files/settings_file.h"
#include "support/sample_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#if defined(Q_OS_UNIX)
#include "support/file_size_limit.h"
#include "support/record_cuts.h"
#endif

namespace {
QString T(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The four company lines of tests/data/vlrn.ini, with the blanks that separate them in the joined line.
const QString sampleLines[4] = {T(u"Wassertechnik Beispiel GmbH  "), T(u"Hauptstraße 5  "),
                                T(u"12345 Musterstädt  "), T(u"Tel. 01234 / 56789-0")};

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and
// fresh settings.
class SettingsFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    x_Modul_VL state;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The code under test finds its file through app_path, while the helpers use dir; both
        // have to name the same folder.
        state.app_path = QDir::toNativeSeparators(dir.path());
    }

    QString iniPath() const { return dir.filePath(QStringLiteral("vlrn.ini")); }

    // Opened without the text flag, so the bytes, CRLF included, reach the disk unchanged. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    void writeIni(const QByteArray& bytes) const {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // EXPECT is used because ASSERT cannot stand in a function that returns a value; if the file
    // does not open, the result is empty.
    QByteArray iniBytes() const {
        QFile file(iniPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // What the two writers of the file do around the write: the four separate company lines into keys
    // 5 to 8, the write, and the two in-memory forms back into keys 5 and 6.
    bool saveKeepingCompanyHeader() {
        // Both forms are kept aside because the loop overwrites keys 5 and 6 with single lines.
        const QString line = state.settings[5];
        const QString parts = state.settings[6];
        // Key 6 ends in a bar, so four lines split into five pieces, the last one empty and
        // unused. An empty key 6 gives a single empty piece; value(i) then returns an empty text
        // for the missing ones, and four empty lines are written.
        const QStringList split = parts.split(u'|');
        for (int i = 0; i < 4; ++i)
            state.settings[5 + i] = split.value(i);
        const bool saved = SettingsFile::inispeichern(state);
        // Restored whether or not the write succeeded, so a failed save does not leave single
        // lines in place of the two forms. Keys 7 and 8 keep the lines from the split.
        state.settings[5] = line;
        state.settings[6] = parts;
        return saved;
    }

    // The key is part of each value, so a value that ended up under a wrong key is noticed.
    void presetAll(const QString& text) {
        for (int key = 0; key <= 20; ++key)
            state.settings[key] = text + QString::number(key);
    }
};

QByteArray twelveEmptyRecords() {
    QByteArray bytes;
    for (int key = 1; key <= 12; ++key)
        bytes += QByteArray::number(key) + ",\"\"\r\n";
    return bytes;
}
} // namespace

TEST_F(SettingsFileTest, WithoutAFileOnlyTheDataFolderIsSet) {
    presetAll(QStringLiteral("vorher "));
    // The default folder is filled in where key 10 is empty and there is no file. When a file
    // exists but breaks off before key 10, the key stays empty, as ReadingStopsAtTheFirstBadRecord
    // shows.
    state.settings[10].clear();
    SettingsFile::iniladen(state);

    EXPECT_EQ(state.settings[10], QDir::toNativeSeparators(dir.filePath(QStringLiteral("daten"))));
    for (int key = 0; key <= 20; ++key)
        if (key != 10)
            EXPECT_EQ(state.settings[key], QStringLiteral("vorher ") + QString::number(key)) << key;
    // Loading must not create the file.
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// The default header passed in replaces a blank header only when a file has been read; without
// one, even a given default is left unused.
TEST_F(SettingsFileTest, FirstStartWithoutAFileLeavesTheCompanyLineEmpty) {
    SettingsFile::iniladen(state, CompanyHeader::fromLines({QStringLiteral("Vorgabe GmbH")}));
    EXPECT_EQ(state.settings[5], QString());
    EXPECT_EQ(state.settings[6], QString());
}

TEST_F(SettingsFileTest, ReadsTheFourCompanyLinesIntoTheTwoForms) {
    writeIni(sampleFile("vlrn.ini"));
    SettingsFile::iniladen(state);

    EXPECT_EQ(state.settings[5],
              T(u"Wassertechnik Beispiel GmbH  Hauptstraße 5  12345 Musterstädt  Tel. 01234 / 56789-0"));
    // Each of the four lines is followed by a bar, the last one too. Key 5 adds no separators, so
    // its gaps are the blanks at the ends of the lines themselves.
    EXPECT_EQ(state.settings[6],
              T(u"Wassertechnik Beispiel GmbH  |Hauptstraße 5  |12345 Musterstädt  |Tel. 01234 / 56789-0|"));
    EXPECT_EQ(state.settings[7], sampleLines[2]);
    EXPECT_EQ(state.settings[8], sampleLines[3]);
    EXPECT_EQ(state.settings[10], T(u"C:\\Veltrona\\Daten für Analysen"));
    EXPECT_EQ(state.settings[3], QStringLiteral("2"));
    EXPECT_EQ(state.settings[12], QStringLiteral("x"));
}

TEST_F(SettingsFileTest, WritingTheReadSettingsGivesTheSameFile) {
    const QByteArray sample = sampleFile("vlrn.ini");
    writeIni(sample);
    SettingsFile::iniladen(state);
    // The old file is removed so that the comparison below can only see bytes written by the save.
    QFile::remove(iniPath());

    ASSERT_TRUE(saveKeepingCompanyHeader());
    EXPECT_EQ(iniBytes(), sample);
}

TEST_F(SettingsFileTest, ANewDataFolderKeepsTheCompanyHeaderAcrossARestart) {
    // Not const, because replace() in the last check changes it in place.
    QByteArray expected = sampleFile("vlrn.ini");
    writeIni(expected);
    SettingsFile::iniladen(state);
    const QString line = state.settings[5];
    const QString parts = state.settings[6];

    state.settings[10] = QStringLiteral("/srv/analysen");
    ASSERT_TRUE(saveKeepingCompanyHeader());

    // A new object stands for a restarted program: whatever it holds afterwards came from the
    // file.
    x_Modul_VL restarted;
    restarted.app_path = state.app_path;
    SettingsFile::iniladen(restarted);
    EXPECT_EQ(restarted.settings[5], line);
    EXPECT_EQ(restarted.settings[6], parts);
    EXPECT_EQ(restarted.settings[10], QStringLiteral("/srv/analysen"));
    // Only the value of key 10 may differ from the sample. The search text is given in
    // Windows-1252 bytes, as it stands in the file.
    EXPECT_EQ(iniBytes(), expected.replace("C:\\Veltrona\\Daten f\xFCr Analysen", "/srv/analysen"));
}

TEST_F(SettingsFileTest, ABlankCompanyLineTakesTheDefaultHeader) {
    writeIni("5,\"   \"\r\n6,\"\"\r\n7,\" \"\r\n8,\"  \"\r\n10,\"/daten\"\r\n");

    SettingsFile::iniladen(state);
    // The four lines consist of blanks only, which counts as no header at all. Without a default,
    // key 5 is empty and key 6 keeps just its four bars.
    EXPECT_EQ(state.settings[5], QString());
    EXPECT_EQ(state.settings[6], QStringLiteral("||||"));

    // Two lines are given for four places; the missing ones become empty, so key 6 still has four
    // bars.
    const CompanyHeader configured = CompanyHeader::fromLines({T(u"Labor Süd  "), QStringLiteral("Tel. 1")});
    SettingsFile::iniladen(state, configured);
    EXPECT_EQ(state.settings[5], T(u"Labor Süd  Tel. 1"));
    EXPECT_EQ(state.settings[6], T(u"Labor Süd  |Tel. 1|||"));
    // The default goes into keys 5 and 6 only; key 7 keeps the blank read from the file.
    EXPECT_EQ(state.settings[7], QStringLiteral(" "));
    EXPECT_EQ(state.settings[10], QStringLiteral("/daten"));
}

TEST_F(SettingsFileTest, TheJoinedLineIsCutTo115CharactersAndThePartsStayWhole) {
    const QString lines[4] = {QString(40, u'a'), QString(40, u'b'), QString(40, u'c'), QString(40, u'd')};
    QByteArray file;
    for (int i = 0; i < 4; ++i)
        file += QByteArray::number(5 + i) + ",\"" + lines[i].toLatin1() + "\"\r\n";
    writeIni(file);
    SettingsFile::iniladen(state);

    // 40 + 40 + 35 characters make 115, so the third line is cut and the fourth is missing. Key 6
    // must stay whole because saving takes the lines from there, and a cut would otherwise reach
    // the file.
    EXPECT_EQ(state.settings[5], QString(40, u'a') + QString(40, u'b') + QString(35, u'c'));
    EXPECT_EQ(state.settings[6], lines[0] + u'|' + lines[1] + u'|' + lines[2] + u'|' + lines[3] + u'|');
}

// Keys 0 to 20 have a place in memory, but only 1 to 12 are saved, in ascending order whatever the
// order read. The unset ones are written as empty texts.
TEST_F(SettingsFileTest, KeysOutsideOneToTwelveAreReadButNotWrittenBack) {
    writeIni("0,\"null\"\r\n13,\"dreizehn\"\r\n20,\"zwanzig\"\r\n9,\"neun\"\r\n");
    SettingsFile::iniladen(state);
    EXPECT_EQ(state.settings[0], QStringLiteral("null"));
    EXPECT_EQ(state.settings[13], QStringLiteral("dreizehn"));
    EXPECT_EQ(state.settings[20], QStringLiteral("zwanzig"));

    ASSERT_TRUE(saveKeepingCompanyHeader());
    EXPECT_EQ(iniBytes(), twelveEmptyRecords().replace("9,\"\"", "9,\"neun\""));
}

TEST_F(SettingsFileTest, LaterRecordsReplaceEarlierOnesAndAbsentKeysKeepTheirValue) {
    state.settings[11] = QStringLiteral("bleibt");
    // The last record has no line end.
    writeIni("10,\"/alt\"\r\n 10 , \"/neu\"\r\n5,\"Firma\"");
    SettingsFile::iniladen(state);

    EXPECT_EQ(state.settings[10], QStringLiteral("/neu"));
    EXPECT_EQ(state.settings[11], QStringLiteral("bleibt"));
    EXPECT_EQ(state.settings[5], QStringLiteral("Firma"));
    EXPECT_EQ(state.settings[6], QStringLiteral("Firma||||"));
}

TEST_F(SettingsFileTest, ReadingStopsAtTheFirstBadRecord) {
    // The good records set lines one and two of the company header; line three comes from the
    // value put into key 7 before loading.
    const QByteArray good = "1,\"eins\"\r\n5,\"Firma\"\r\n6,\"Zeile 2\"\r\n";
    const QByteArray after = "7,\"sieben\"\r\n12,\"zwölf\"\r\n";
    struct Case {
        const char* what;
        // A key must be a number from 0 to 20, so an empty line fails as an empty key. The binary
        // case states its length of 16, since it contains zero bytes that would otherwise end it
        // early.
        QByteArray bad;
    } cases[] = {
        {"key 21", "21,\"x\"\r\n" + after},
        {"negative key", "-1,\"x\"\r\n" + after},
        {"key that is not a number", "x,\"x\"\r\n" + after},
        {"empty line", "\r\n" + after},
        {"missing closing quote", "7,\"sieben\r\n12,zwoelf\r\n"},
        {"file ends inside a record", "7"},
        {"binary data", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16) + after},
    };
    for (const auto& c : cases) {
        x_Modul_VL s;
        s.app_path = state.app_path;
        s.settings[7] = QStringLiteral("vorher");
        writeIni(good + c.bad);
        SettingsFile::iniladen(s);

        EXPECT_EQ(s.settings[1], QStringLiteral("eins")) << c.what;
        // The company header is joined from the lines read and the third one memory holds.
        EXPECT_EQ(s.settings[5], QStringLiteral("FirmaZeile 2vorher")) << c.what;
        EXPECT_EQ(s.settings[6], QStringLiteral("Firma|Zeile 2|vorher||")) << c.what;
        // The value of the bad record is not stored, not even in part: the unclosed "sieben"
        // leaves key 7 as it was.
        EXPECT_EQ(s.settings[7], QStringLiteral("vorher")) << c.what;
        // Key 12 comes after the bad record, so a value here would mean that reading had resumed
        // behind it.
        EXPECT_EQ(s.settings[12], QString()) << c.what;
        EXPECT_EQ(s.settings[10], QString()) << c.what;
    }
}

TEST_F(SettingsFileTest, AfterABrokenReadTheNextWriteKeepsEveryCompanyLine) {
    // A bad record right after the company lines: the header is whole in memory and on the next write.
    QByteArray broken = sampleFile("vlrn.ini");
    // Relies on "9," occurring first at the start of record 9; a company line in the sample
    // containing these characters would move the bad record into the middle of a text.
    broken.insert(broken.indexOf("9,"), "x,\"kaputt\"\r\n");
    writeIni(broken);
    SettingsFile::iniladen(state);
    EXPECT_EQ(state.settings[5], sampleLines[0] + sampleLines[1] + sampleLines[2] + sampleLines[3]);
    EXPECT_EQ(state.settings[6],
              sampleLines[0] + u'|' + sampleLines[1] + u'|' + sampleLines[2] + u'|' + sampleLines[3] + u'|');
    ASSERT_TRUE(saveKeepingCompanyHeader());
    x_Modul_VL reread;
    reread.app_path = state.app_path;
    SettingsFile::iniladen(reread);
    for (int key = 5; key <= 8; ++key)
        EXPECT_EQ(reread.settings[key], state.settings[key]) << key;

    // A restart that meets a file broken before its company lines keeps the lines read before.
    const QString line = state.settings[5];
    const QString parts = state.settings[6];
    // The second record has a key but no value, so no company line is read and the header must not
    // be rebuilt.
    writeIni("10,\"/neu\"\r\n5");
    SettingsFile::iniladen(state);
    EXPECT_EQ(state.settings[5], line);
    EXPECT_EQ(state.settings[6], parts);
    EXPECT_EQ(state.settings[10], QStringLiteral("/neu"));

    // One that brings a new first line joins it with the other three.
    writeIni("5,\"Neue Firma  \"\r\nx");
    // The second line no longer has a key of its own, since key 6 holds all four with bars; it has
    // to be taken from there to be joined again.
    SettingsFile::iniladen(state);
    EXPECT_EQ(state.settings[5], T(u"Neue Firma  ") + sampleLines[1] + sampleLines[2] + sampleLines[3]);
    EXPECT_EQ(state.settings[6].split(u'|').value(1), sampleLines[1]);
}

TEST_F(SettingsFileTest, ALineOf100MegabytesIsReadUpToItsRecord) {
    const qsizetype size = 100 * 1024 * 1024; // written in pieces, so that the test holds no copy of it
    struct Case {
        const char* what;
        QByteArray before;
        char fill;
        QByteArray after;
        const char* key9;
        // The same in all cases: the company line read before the huge line must survive and be
        // joined, whatever happens to key 9.
        const char* key6;
    } cases[] = {
        {"key field", "", '7', ",\"x\"\r\n", "", "Firma||||"},
        {"unclosed text", "9,\"", '\xE4', "", "", "Firma||||"},
        {"rest of the line after a text", "9,\"a\"", ' ', "\r\n", "a", "Firma||||"},
    };
    for (const auto& c : cases) {
        x_Modul_VL s;
        s.app_path = state.app_path;
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("5,\"Firma\"\r\n" + c.before);
        // One chunk of 1 MiB is written 100 times, which keeps the memory used by the test small.
        const QByteArray chunk(1024 * 1024, c.fill);
        for (qsizetype written = 0; written < size; written += chunk.size())
            file.write(chunk);
        file.write(c.after);
        // Closing flushes the buffered bytes; otherwise loading could see a shorter file.
        file.close();

        SettingsFile::iniladen(s);
        EXPECT_EQ(s.settings[9], QLatin1String(c.key9)) << c.what;
        EXPECT_EQ(s.settings[5], QStringLiteral("Firma")) << c.what;
        EXPECT_EQ(s.settings[6], QLatin1String(c.key6)) << c.what;
    }
}

// Something does exist under the file's name here, but it cannot be read as a file, so every key,
// 10 included, keeps its value.
TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileIsNotRead) {
    presetAll(QStringLiteral("vorher "));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("vlrn.ini")));
    SettingsFile::iniladen(state);
    for (int key = 0; key <= 20; ++key)
        EXPECT_EQ(state.settings[key], QStringLiteral("vorher ") + QString::number(key)) << key;
    EXPECT_FALSE(SettingsFile::inispeichern(state));
}

TEST_F(SettingsFileTest, WritesTwelveRecordsAndLeavesTheSettingsAsTheyWere) {
    presetAll(QString());
    // The Ω has no place in Windows-1252 and is written as a question mark. In memory it must
    // remain, which the comparison with the copy shows.
    state.settings[3] = T(u"25 °C, µS/cm, Ω");
    const x_Modul_VL before = state;

    ASSERT_TRUE(SettingsFile::inispeichern(state));
    QByteArray expected;
    for (int key = 1; key <= 12; ++key)
        expected += QByteArray::number(key) + ",\"" +
                    (key == 3 ? QByteArray("25 \xB0"
                                           "C, \xB5S/cm, ?")
                              : QByteArray::number(key)) +
                    "\"\r\n";
    EXPECT_EQ(iniBytes(), expected);
    for (int key = 0; key <= 20; ++key)
        EXPECT_EQ(state.settings[key], before.settings[key]) << key;

    // An empty value is two double quotes and reads back as an empty text.
    x_Modul_VL empty;
    empty.app_path = state.app_path;
    ASSERT_TRUE(SettingsFile::inispeichern(empty));
    EXPECT_EQ(iniBytes(), twelveEmptyRecords());
    // A value is put in first, so the empty result proves that the record "" replaced it rather
    // than being passed over.
    state.settings[4] = QStringLiteral("x");
    SettingsFile::iniladen(state);
    EXPECT_EQ(state.settings[4], QString());
}

TEST_F(SettingsFileTest, AProgramFolderThatCannotHoldTheFileFailsTheWrite) {
    // The parent of the file is a regular file, which stops the write also for a privileged user.
    const QString notAFolder = dir.filePath(QStringLiteral("programm"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    state.app_path = notAFolder;

    EXPECT_FALSE(SettingsFile::inispeichern(state));
    // Only the regular file is left, so the failed write leaves nothing of its own behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"programm"});
}

#if defined(Q_OS_UNIX)
TEST_F(SettingsFileTest, AWriteInterruptedAtAnyRecordLeavesThePreviousFileWhole) {
    const QByteArray previous = sampleFile("vlrn.ini");
    writeIni(previous);
    SettingsFile::iniladen(state);
    state.settings[10] = QStringLiteral("/neu");
    const x_Modul_VL changed = state;

    // The new file as it is written when nothing stops it, and where each of its records starts.
    QTemporaryDir elsewhere;
    // The reference copy is saved into another folder, so the previous file stays untouched for
    // the cuts that follow.
    state.app_path = elsewhere.path();
    ASSERT_TRUE(saveKeepingCompanyHeader());
    state.app_path = changed.app_path;
    QFile newFile(QDir(elsewhere.path()).filePath(QStringLiteral("vlrn.ini")));
    ASSERT_TRUE(newFile.open(QIODevice::ReadOnly));
    const QByteArray written = newFile.readAll();
    const std::vector<qsizetype> cuts = cutsAtEveryRecord(written);
    // Before and inside each of the twelve records.
    ASSERT_EQ(cuts.size(), 24u);

    for (const qsizetype limit : cuts) {
        // Every round starts from the same settings, because a save changes keys 7 and 8 in
        // memory.
        state = changed;
        bool saved = true;
        {
            // The inner block ends the life of the limit object right after the save, before the
            // results are examined.
            const FileSizeLimit sizeLimit(static_cast<rlim_t>(limit));
            saved = saveKeepingCompanyHeader();
        }
        EXPECT_FALSE(saved) << limit << " bytes";
        EXPECT_EQ(iniBytes(), previous) << limit << " bytes";
        // No partly written file may remain beside the old one either.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"vlrn.ini"});
    }

    // With room for the whole file the same write replaces it.
    state = changed;
    {
        // A limit of exactly the file's size is enough, which shows that the failures above came
        // from the cut and not from the setup.
        const FileSizeLimit sizeLimit(static_cast<rlim_t>(written.size()));
        ASSERT_TRUE(saveKeepingCompanyHeader());
    }
    EXPECT_EQ(iniBytes(), written);
}
#endif
