#pragma once

#include "messages/bb_msg.h"
#include "shared/module_state.h"
#include "ui/main/main_window.h"

#include <memory>

// One run of the program: the one module state, the error window and the main window, the first window
// the platform shows.
class Program {
public:
    Program();
    ~Program();
    // Shows the main window with the intro window beside it.
    void start();

    x_Modul_VL state;
    ErrorWindow errors;
    std::unique_ptr<MainWindow> main;
};
