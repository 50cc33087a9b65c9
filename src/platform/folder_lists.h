#pragma once
// The drive list and the folder list that a window offers for choosing a folder, built on Qt Widgets.

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace platform {

// The drives of the machine, as QDir gives them: the drive letters on Windows, the one root "/" on
// Linux and macOS. Each entry is a drive's root folder.
class DriveList : public QComboBox {
public:
    explicit DriveList(QWidget* parent = nullptr);
    // The root folder of the chosen drive, with the platform's separators.
    QString drive() const;
    // Shows the drive that holds folder as the chosen one.
    void selectDriveOf(const QString& folder);
};

// A folder with its parents above it and its subfolders below it, each entry one line. The folder's
// own entry is the current one. A click on an entry is reported as the entry's row; Enter on the
// current entry as well.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The folder shown: its full path with the platform's separators, without a trailing separator
    // except for a drive's root.
    QString path() const { return path_; }
    // Shows folder; false, and the list left as it was, when the folder cannot be read.
    bool setPath(const QString& folder);
    // The full path of the folder of an entry; empty for a row without an entry.
    QString entryPath(int row) const;

signals:
    void entryClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
};

} // namespace platform
