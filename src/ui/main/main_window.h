#pragma once
// The main window and the program's start-up. GUI layer: uses the core, the platform layer and Qt Widgets.

#include "shared/module_state.h"

#include <QMainWindow>

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(x_Modul_VL& state, QWidget* parent = nullptr);

    void Form_Load();

private:
    x_Modul_VL& s;
};
