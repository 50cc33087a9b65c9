#pragma once

#include "chemistry/subcalc.h"
#include "format/werteingabe.h"
#include "messages/nachricht.h"
#include "shared/module_state.h"
#include "support/fakes.h"
#include "ui/main/main_window.h"

#include <QString>

// The main window with the chemistry of the program around it, over a module state of its own: the
// message window is the program's, answered through ModalScript; run-time errors are recorded.
struct MainWindowWithChemistry {
    MainWindowWithChemistry() { w.attach(calc, wf, errors); }

    x_Modul_VL s;
    RecordingErrorReport errors;
    Werteingabe wf{errors};
    MainWindow w{s};
    NachrichtDisplay messages{s, &w};
    subcalc calc{s, wf, messages, w};
};

// Answers the next message window with "OK" and keeps the text it showed and, without the blanks the
// window puts before it, its title.
void answerMessageOk(QString* text, QString* title = nullptr);
