#include "chemistry/subcalc.h"

// Each step reads the fields as the earlier steps of this run left them, and the fields of the later
// steps as the previous run left them: the calculated conductivity of the first step uses the species
// and the hardness balance of the previous run, the saturation index and the excess carbon dioxide the
// previous hardness balance. The order is part of the results.
void subcalc::berechnen() {
    ph_aus_lf();
    c_formen();
    phaus_c();
    ph_beit();
    ph_aus_ksr();
    phausks82();
    s_index();
    co2agg();
    secamg();
    khnkh();
}

// The capacity goes before anything is computed, so that no result of the recalculation stands on a
// value the window no longer holds.
void subcalc::emptyLockedCapacity() {
    const Fixed p = s.values[field::ph];
    if (p >= 1.0 && p < 8.2)
        s.clearField(field::ks82);
    else if (p >= 8.2)
        s.clearField(field::kb82);
}
