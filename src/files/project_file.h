#pragma once
// The project file (".vlk"): the overview as it is shown, a short header and, for every loaded overview
// column, its title and the texts of its 25 grid cells, in the record syntax of the text files. Core
// only: the overview, the open dialog, the header dialog's boxes and the message window are reached
// through their interfaces.

#include "files/file_dialogs.h"
#include "files/header_fields.h"
#include "files/overview_view.h"
#include "messages/message_display.h"
#include "shared/module_state.h"

#include <QByteArray>
#include <QString>

// The overview as the project reader fills it: only titles, cells and the loaded mark; colours and
// buttons are the overview's own.
class OverviewColumns : public OverviewView {
public:
    virtual void setColumnTitle(int k, const QString& title) = 0;
    virtual void setCellText(int row, int column, const QString& text) = 0;
    virtual void markColumnLoaded(int k) = 0;
};

// The bytes of the project file: saved_name, project, project number, client, sampling date, remark,
// "ende"; for every loaded column 1 to 8 its title, its 25 cells and "enddat"; "endread".
QByteArray projectFileBytes(const x_Modul_VL& state, const OverviewView& overview);

// Dateien.projektspeichern: stores the name line formed from dname as saved_name and writes the file
// pfad. False when it could not be written; an existing file then stays as it was.
bool projektspeichern(x_Modul_VL& state, const OverviewView& overview, const QString& pfad,
                      const QString& dname);

// Reads the bytes of a project file: the header into analysis_header (elements 0, 1, 2, 4, 5, 7), the
// blocks into the overview's columns 1, 2, 3 ... in the order of the file, and, once "endread" is read,
// the header into the header dialog for viewing. Reading stops at the first fault (the file ends
// before "endread", a ninth block, a block of more than 24 quantities, a sampling date the picker
// cannot show); what was read before it stays. False after a fault.
bool readProject(const QByteArray& bytes, x_Modul_VL& state, OverviewColumns& overview, HeaderFields& fields);

// What the project reader works with.
struct ProjectReading {
    x_Modul_VL& state;
    FileDialogs& dialogs;
    HeaderFields& fields;
    MessageDisplay& messages;
    OverviewColumns& overview;
};

// Dateien.projektladen: the user chooses the file in the open dialog. f stays as the caller passed it
// when the file was read (empty or 0, load_ok), becomes load_cancelled (1) when the dialog was cancelled
// and load_not_found (53) when the file cannot be opened; neither changes anything. A file read only up
// to a fault keeps what was read and the user is told.
void projektladen(Value& f, const ProjectReading& with);
