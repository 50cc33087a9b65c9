#pragma once
// The data-folder chooser datenpfad: the folder in which analyses and projects are saved and looked for.
// GUI layer: uses the settings file, the message tables, the platform layer and Qt Widgets.

#include "messages/message_display.h"
#include "shared/module_state.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
namespace platform {
class DriveList;
class FolderList;
} // namespace platform

// A window of its own, shown without blocking: it shows the folder preset so far and lets the user
// choose another one in a drive list and a folder list. "OK/speichern" stores the chosen folder as
// data_path in the settings and the settings file, and leaves the company header of the file as it
// was; "abbrechen" and the close box close the window and store nothing. The window is discarded when
// it closes. Its load step makes the preset the program's current folder, for the rest of the run.
class datenpfad : public QWidget {
    Q_OBJECT
public:
    datenpfad(x_Modul_VL& state, MessageDisplay& messages, QWidget* parent = nullptr);

    void Form_Load();
    // The folder list moves to the chosen drive.
    void Drive1_Change();
    // A single click opens the entry of the row, a parent or a subfolder.
    void Dir1_Click(int row);
    // 1 "OK/speichern", 2 "abbrechen".
    void Command1_Click(int Index);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 3> Label3{}; // 1 the preset folder, 2 the folder chosen in the lists
    platform::DriveList* Drive1 = nullptr;
    platform::FolderList* Dir1 = nullptr;
    std::array<QPushButton*, 3> Command1{};

private:
    void buildControls();
    // The folder list shows folder; nothing changes when it cannot be read.
    void openFolder(const QString& folder);
    int message(int number, const QString& tz);
    void confirm();

    x_Modul_VL& s;
    MessageDisplay& messages_;
};

// A data folder that the settings file can hold: a double quote would end its text field, and a
// character that Windows-1252 cannot hold would come back as another one.
bool storableDataPath(const QString& folder);
