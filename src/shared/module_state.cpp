/*
 * Resets the state in two depths: a restart erases the analysis first, then its header and working
 * data, and keeps the settings.
 */
#include "shared/module_state.h"

void x_Modul_VL::eraseAnalysis() {
    values.erase();
    value_texts.erase();
    file_state.erase();
    edit_flag = false;
    has_data = false;
}

void x_Modul_VL::eraseForRestart() {
    eraseAnalysis();
    analysis_header.erase();
    unit_table.erase();
    last_field = 0;
}
