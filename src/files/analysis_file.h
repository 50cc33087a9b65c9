#pragma once
// The analysis file (".vla"): the header of one analysis and one record per quantity with a display
// text, in the record syntax of the text files. Core only: the open dialog, the header dialog's boxes,
// the main window and the message window are reached through their interfaces.

#include "files/file_dialogs.h"
#include "files/header_fields.h"
#include "messages/message_display.h"
#include "shared/module_state.h"

#include <QByteArray>
#include <QString>

// How the reader is called: into the current analysis, or into one column of the overview.
constexpr int load_overview = 9;

// The name line of an analysis or project file, from the file title the save dialog returned: outer
// blanks removed, and the last four characters cut when the title holds the extension (".vla" or
// ".vlk", exact case) anywhere.
QString fileNameLine(const QString& dname, const QString& extension);

// The bytes of the analysis file of the current analysis: saved_name, the header, "ende", a record for
// every quantity 1 to 15 and 20 to 26 with a display text, the end record 999, 0, 0.
QByteArray analysisFileBytes(const x_Modul_VL& state);

// Dateien.dateispeichern: stores the name line formed from dname as saved_name and writes the file
// pfad. False when it could not be written; an existing file then stays as it was.
bool dateispeichern(x_Modul_VL& state, const QString& pfad, const QString& dname);

// What the analysis reader works with. main, the main window, is cleared before a load_main reads
// (without one only the analysis in the state is erased); load_overview does not use it.
struct AnalysisReading {
    x_Modul_VL& state;
    FileDialogs& dialogs;
    HeaderFields& fields;
    MessageDisplay& messages;
    MainAnalysis* main = nullptr;
};

// Dateien.dateiladen: f is load_main (0) or load_overview (9) on entry and load_ok (0),
// load_cancelled (1) or load_not_found (53) on return. The user chooses the file in the open dialog;
// a file that cannot be opened is load_not_found and changes nothing. A file that cannot be read to
// its end keeps what was read before the fault, is still load_ok, and the user is told.
void dateiladen(Value& f, const AnalysisReading& with);
