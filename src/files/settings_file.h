#pragma once

#include "shared/module_state.h"

#include <QString>
#include <array>

// The company header in the two forms the settings keep in memory: the joined line that heads every
// printout, and the four lines each followed by "|", which the company-header editor splits again.
struct CompanyHeader {
    QString line;
    QString parts;

    // The printed company line has room for 115 characters; the parts keep the lines whole.
    static constexpr int line_length = 115;
    static CompanyHeader fromLines(const std::array<QString, 4>& lines);
};

// The settings file "vlrn.ini" in the program folder: the company header lines and the data folder.
class SettingsFile {
public:
    // Keys of the settings in the file and in memory.
    static constexpr int company_part1 = 5;
    static constexpr int company_part2 = 6;
    static constexpr int company_part3 = 7;
    static constexpr int company_part4 = 8;
    static constexpr int data_path = 10;
    // In memory, after a complete read, keys 5 and 6 hold the two forms of the company header.
    static constexpr int company_line = 5;
    static constexpr int company_parts = 6;

    // Takes the place of a blank company line read from the file; empty unless configured here.
    static const CompanyHeader default_company_header;

    static QString filePath(const x_Modul_VL& state);
    // The data folder when there is no settings file: "daten" in the program folder.
    static QString defaultDataPath(const x_Modul_VL& state);

    // Dateien.iniladen: reads the file into settings.
    static void iniladen(x_Modul_VL& state);
    // The same with the company header that replaces a blank company line.
    static void iniladen(x_Modul_VL& state, const CompanyHeader& fallback);
    // Dateien.inispeichern: writes keys 1 to 12; false when the file could not be replaced.
    static bool inispeichern(x_Modul_VL& state);

    // Writes the settings with the four company lines in keys 5 to 8, as the file keeps them; keys 5 to 8
    // in memory hold what they held before, whether the write succeeded or not.
    static bool inispeichern(x_Modul_VL& state, const std::array<QString, 4>& companyLines);
    // The four company lines as the file holds them, for a write that leaves the company header alone.
    // company_parts gives them back only when it holds exactly the four "|" of the joined form: a line
    // with a "|" of its own, or settings read only in part, would put the lines into the wrong records.
    // Otherwise they are keys 5 to 8 of the file on disk, read up to its first bad record; a key it does
    // not hold is empty.
    static std::array<QString, 4> companyLinesToKeep(const x_Modul_VL& state);
};
