#pragma once

#include "chemistry/subcalc.h"
#include "format/werteingabe.h"
#include "messages/bb_msg.h"
#include "messages/nachricht.h"
#include "printing/program_printer.h"
#include "shared/module_state.h"
#include "ui/main/main_window.h"

#include <memory>

// One run of the program: the one module state, the error window, the number texts, the main window
// (the first window the platform shows), the message window and the chemistry, which writes two of the
// main window's captions. The printer outlives the windows that print on it.
class Program {
public:
    Program();
    ~Program();
    // Shows the main window with the intro window beside it.
    void start();

    x_Modul_VL state;
    ErrorWindow errors;
    Werteingabe format{errors};
    ProgramPrinter printer;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<NachrichtDisplay> messages;
    std::unique_ptr<subcalc> chemistry;
};
