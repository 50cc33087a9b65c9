#pragma once
// The tool windows of the main window: the info texts, the about window and the titration-volume
// temperature correction. GUI layer: uses the core, the platform layer and Qt Widgets.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The info window: a few lines on how the four pH values of the main window are obtained and when
// they hold. A fresh window for every opening, filled by infotxt1 and shown modally.
class info1 : public QDialog {
    Q_OBJECT
public:
    explicit info1(QWidget* parent = nullptr);

    void Form_Load();
    // Shows the list and appends the info lines to it.
    void infotxt1();
    // "schliessen"
    void Command1_Click();

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image4 = nullptr;
};
