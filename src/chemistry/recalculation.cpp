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
