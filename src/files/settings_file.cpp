#include "files/settings_file.h"

#include "files/record_syntax.h"
#include "shared/text.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <set>

namespace {
constexpr int lowest_key = 0;
constexpr int highest_key = 20;
// Keys 1 to 12 are the records of the file; 0 and 13 to 20 may be read but are never written back.
constexpr int first_written_key = 1;
constexpr int last_written_key = 12;

// The key as a whole number (a key with decimals is rounded, halves to even), or nothing when the field
// ends the reading.
std::optional<int> readKey(RecordReader& reader) {
    const auto number = reader.readNumber();
    if (!number) return std::nullopt;
    const double key = std::nearbyint(*number);
    if (!(key >= lowest_key && key <= highest_key)) return std::nullopt;
    return static_cast<int>(key);
}

// Reads the records up to the end of the file or up to the first one that cannot be read; the records
// before it stay read. Gives the keys that were read.
std::set<int> readRecords(const QByteArray& bytes, x_Modul_VL& state) {
    std::set<int> read;
    RecordReader reader(bytes);
    while (!reader.atEnd()) {
        const auto key = readKey(reader);
        if (!key) break;
        const auto value = reader.readText();
        if (!value) break;
        state.settings[*key] = *value;
        read.insert(*key);
    }
    return read;
}

// Keys 5 and 6 come from the file as the first two company lines and are kept in memory as the joined
// line and the parts; a read that brings neither (a file that breaks off early) leaves their lines in
// the parts of the previous read. Joining always, also after a broken read, keeps both forms in memory,
// so that the next write stores the four lines again and not line 2 as line 1.
void joinCompanyHeader(x_Modul_VL& state, const std::set<int>& read, const QString& partsBefore,
                       const CompanyHeader& fallback) {
    auto& s = state.settings;
    const QStringList before = partsBefore.split(u'|');
    const auto line = [&](int key, int i) { return read.count(key) ? s[key] : before.value(i); };
    CompanyHeader header =
        CompanyHeader::fromLines({line(SettingsFile::company_part1, 0), line(SettingsFile::company_part2, 1),
                                  s[SettingsFile::company_part3], s[SettingsFile::company_part4]});
    if (trimBlanks(header.line).isEmpty()) header = fallback;
    s[SettingsFile::company_line] = header.line;
    s[SettingsFile::company_parts] = header.parts;
}
} // namespace

CompanyHeader CompanyHeader::fromLines(const std::array<QString, 4>& lines) {
    CompanyHeader header;
    for (const QString& l : lines) {
        header.line += l;
        header.parts += l + u'|';
    }
    header.line.truncate(line_length);
    return header;
}

const CompanyHeader SettingsFile::default_company_header = CompanyHeader::fromLines({});

QString SettingsFile::filePath(const x_Modul_VL& state) {
    return QDir(state.app_path).filePath(QStringLiteral("vlrn.ini"));
}

QString SettingsFile::defaultDataPath(const x_Modul_VL& state) {
    return QDir::toNativeSeparators(QDir(state.app_path).filePath(QStringLiteral("daten")));
}

void SettingsFile::iniladen(x_Modul_VL& state) {
    iniladen(state, default_company_header);
}

void SettingsFile::iniladen(x_Modul_VL& state, const CompanyHeader& fallback) {
    QFile file(filePath(state));
    if (!file.exists()) {
        state.settings[data_path] = defaultDataPath(state);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return;
    file.close();
    const QString partsBefore = state.settings[company_parts];
    joinCompanyHeader(state, readRecords(bytes, state), partsBefore, fallback);
}

bool SettingsFile::inispeichern(x_Modul_VL& state) {
    RecordWriter records;
    for (int key = first_written_key; key <= last_written_key; ++key)
        records.number(key).text(state.settings[key]).endRecord();

    return writeRecordFile(filePath(state), records.bytes());
}

bool SettingsFile::inispeichern(x_Modul_VL& state, const std::array<QString, 4>& companyLines) {
    std::array<QString, 4> inMemory;
    for (int i = 0; i < 4; ++i) {
        inMemory[i] = state.settings[company_part1 + i];
        state.settings[company_part1 + i] = companyLines[i];
    }
    const bool saved = inispeichern(state);
    for (int i = 0; i < 4; ++i)
        state.settings[company_part1 + i] = inMemory[i];
    return saved;
}

std::array<QString, 4> SettingsFile::companyLinesToKeep(const x_Modul_VL& state) {
    const QString& parts = state.settings[company_parts];
    if (parts.count(u'|') == 4) {
        const QStringList split = parts.split(u'|');
        return {split[0], split[1], split[2], split[3]};
    }
    x_Modul_VL onDisk;
    QFile file(filePath(state));
    if (file.open(QIODevice::ReadOnly)) readRecords(file.readAll(), onDisk);
    return {onDisk.settings[company_part1], onDisk.settings[company_part2], onDisk.settings[company_part3],
            onDisk.settings[company_part4]};
}
