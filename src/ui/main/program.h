#pragma once

#include "chemistry/subcalc.h"
#include "files/analysen.h"
#include "format/werteingabe.h"
#include "messages/bb_msg.h"
#include "messages/nachricht.h"
#include "printing/program_printer.h"
#include "shared/module_state.h"
#include "ui/main/main_window.h"

#include <QPointer>
#include <memory>

// One run of the program: the one module state, the error window, the number texts, the main window
// (the first window the platform shows), the message window and the chemistry, which writes two of the
// main window's captions, and the overview while it is open. The printer outlives the windows that
// print on it.
class Program {
public:
    Program();
    ~Program();
    // Shows the main window with the intro window beside it.
    void start();
    // "Analysen Übersicht": the overview, shown without blocking; one window, raised again while it is
    // open, a fresh one with empty columns after it was closed.
    void showOverview();

    x_Modul_VL state;
    ErrorWindow errors;
    Werteingabe format{errors};
    ProgramPrinter printer;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<NachrichtDisplay> messages;
    std::unique_ptr<subcalc> chemistry;
    QPointer<analysen> overview;
};
