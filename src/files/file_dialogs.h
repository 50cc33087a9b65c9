#pragma once

#include <QString>
#include <optional>

// The open and save dialogs as the file procedures use them: the properties set before showing a dialog
// and the file the user chose. The GUI shows them through the platform layer; core tests answer them
// with a fake.
struct FileDialogRequest {
    QString initialFolder;
    // The common dialog's form: a description and its pattern, separated by "|" ("Veltrona-Dateien|*.vla").
    QString filter;
    // Without the point; a name chosen without an extension comes back with it.
    QString defaultExtension;
    // The name proposed in the save dialog.
    QString fileName;
    // The save dialog asks before a chosen file that exists is replaced.
    bool overwritePrompt = true;
};

struct ChosenFile {
    QString path;  // the full path
    QString title; // the file's name without its folder
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Cancelling or closing a dialog is run-time error 32755.
    virtual ChosenFile showOpen(const FileDialogRequest& request) = 0;
    virtual ChosenFile showSave(const FileDialogRequest& request) = 0;
};

// A path's file name: what follows its last separator, "/" or "\" (the files come from Windows machines
// as well).
QString fileTitleOf(const QString& path);
// The default extension of a dialog: a file name without any point gets "." and the extension.
QString withDefaultExtension(const QString& path, const QString& extension);
// The extension of a path's file name replaced: everything after the last point of the file name, or
// "." and the extension appended when the file name has none. The folders stay whole, points and all.
QString withExtension(const QString& path, const QString& extension);

// The open dialog of the file readers: the data folder, the filter "Veltrona-Dateien|*." with the
// extension, the extension as default; the chosen path without outer blanks, or nothing when the user
// cancelled (every failure number above 32000 is a dialog's cancel).
std::optional<QString> chooseFileToOpen(FileDialogs& dialogs, const QString& dataPath,
                                        const QString& extension);
// "Veltrona-Dateien|*." followed by the extension.
QString fileFilter(const QString& extension);
