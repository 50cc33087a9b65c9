#pragma once

#include "chemistry/subcalc.h"
#include "format/werteingabe.h"
#include "messages/bb_msg.h"
#include "messages/nachricht.h"
#include "shared/module_state.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The main window with the program's chemistry around it, holding a whole heating-water analysis typed
// box by box. The analysis raises no message.
struct TypedAnalysis {
    TypedAnalysis() {
        s.last_field = 0; // no intro window
        w.attach(calc, format, errors);
        w.show();
        QApplication::setActiveWindow(&w);
        const struct {
            int ix;
            const char* text;
        } inputs[] = {{1, "450"}, {2, "7,3"}, {3, "12"},  {5, "3,2"}, {6, "0,3"},
                      {20, "12"}, {23, "60"}, {24, "15"}, {25, "25"}, {26, "0,1"}};
        for (const auto& in : inputs)
            typeAndLeave(in.ix, QString::fromUtf8(in.text), in.ix == 26 ? 1 : 26);
    }

    void typeAndLeave(int ix, const QString& text, int next) {
        enterBox(ix, text);
        w.Text1[next]->setFocus();
    }
    void enterBox(int ix, const QString& text) {
        w.Text1[ix]->setFocus();
        w.Text1[ix]->selectAll();
        QTest::keyClicks(w.Text1[ix], text);
    }

    x_Modul_VL s;
    ErrorWindow errors;
    Werteingabe format{errors};
    MainWindow w{s};
    NachrichtDisplay messages{s, &w};
    subcalc calc{s, format, messages, w};
};
