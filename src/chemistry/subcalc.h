#pragma once
// The water chemistry: the input check of a typed value and every calculation procedure, over the
// module state. Core only: messages go through MessageDisplay, the two main-window captions through
// MainCaptions.

#include "chemistry/main_captions.h"
#include "format/werteingabe.h"
#include "messages/message_display.h"
#include "shared/module_state.h"

class subcalc {
public:
    subcalc(x_Modul_VL& state, Werteingabe& format, MessageDisplay& messages, MainCaptions& captions)
        : s(state), wf(format), display(messages), captions(captions) {}

    // Tests and stores one typed value; fh: 0 accepted, input_rejected, input_invalid.
    void checkeingabe(int ix, QString& ein, int& fh);
    // Shows input message res with tz inserted; res returns the pressed button bit.
    void message(Value& res, const QString& tz);

    void konst_k();
    void c_formen();
    void phaus_c();
    void ph_aus_lf();
    void ph_beit();
    void ph_aus_ksr();
    void phausks82();
    void s_index();
    void ionstrong();
    void co2agg();
    void secamg();
    void khnkh();

    // A water below pH 8.2 has no acid capacity to that pH, and one at or above it no base capacity:
    // the capacity the measured pH excludes is emptied, before the main window recalculates.
    void emptyLockedCapacity();

    // The recalculation after every accepted input, the ten steps in their fixed order (the main
    // window redisplays afterwards).
    void berechnen();

private:
    x_Modul_VL& s;
    Werteingabe& wf;
    MessageDisplay& display;
    MainCaptions& captions;
};
