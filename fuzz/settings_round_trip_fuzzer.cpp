// The settings written and read back: the input is up to twelve texts separated by double quotes, the
// one character no value can hold, as keys 1 to 12. After the write and a read into a fresh state
// every key holds what was written, keys 5 and 6 in the two forms of the company header, and the keys
// that are never written keep what they held.

#include "files/settings_file.h"
#include "fuzz_support.h"
#include "shared/text.h"

#include <QByteArrayView>

namespace {
constexpr int first_key = 1;
constexpr int last_key = 12;

QString before(int key) {
    return QStringLiteral("vorher ") + QString::number(key);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    x_Modul_VL written;
    written.app_path = scratchFolder();
    QByteArrayView rest(data, static_cast<qsizetype>(size));
    for (int key = first_key; key <= last_key && !rest.isEmpty(); ++key)
        written.settings[key] = nextText(rest);
    require(SettingsFile::inispeichern(written), "the settings can be written");

    x_Modul_VL read;
    read.app_path = written.app_path;
    for (int key = 0; key <= 20; ++key)
        read.settings[key] = before(key);
    SettingsFile::iniladen(read);

    const auto& w = written.settings;
    CompanyHeader header =
        CompanyHeader::fromLines({w[SettingsFile::company_part1], w[SettingsFile::company_part2],
                                  w[SettingsFile::company_part3], w[SettingsFile::company_part4]});
    if (trimBlanks(header.line).isEmpty()) header = SettingsFile::default_company_header;
    for (int key = 0; key <= 20; ++key) {
        QString expected = key >= first_key && key <= last_key ? w[key] : before(key);
        if (key == SettingsFile::company_line) expected = header.line;
        if (key == SettingsFile::company_parts) expected = header.parts;
        require(read.settings[key] == expected, "the settings read back are those written", [&] {
            return mismatch(QStringLiteral("key ") + QString::number(key), read.settings[key], expected);
        });
    }
    return 0;
}
