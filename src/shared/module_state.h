#pragma once

#include "shared/bounded_array.h"
#include "shared/fields.h"
#include "shared/fixed.h"
#include "shared/value.h"

#include <QString>

// The module-wide state of the running program: the current analysis by field number, its header and
// file state, the settings, the working table of the unit conversion, the temperature-corrected pK
// values and the flags of the main window. The program holds exactly one instance and hands every
// window a reference to it; tests make their own.
class x_Modul_VL {
public:
    qint16 last_field = 0;
    BoundedArray<double, 0, 5> pk_values; // 1 pks, 3 pk1, 4 pk2
    bool edit_flag = false;
    BoundedArray<QString, 0, 40> overview_texts;
    BoundedArray<Fixed, 0, 40> values;
    BoundedArray<QString, 0, 40> value_texts;
    BoundedTable<Value, 30, 2> unit_table; // columns: 0 valence, 1 molar_mass, 2 row_value
    BoundedArray<QString, 0, 20> settings;
    QString app_path;
    bool has_data = false;
    BoundedArray<QString, 0, 10> file_state;
    BoundedArray<QString, 0, 10> analysis_header;
    BoundedArray<QString, 0, 10> print_settings;
    qint16 msg_answer = 0;

    // Clearing one field always clears both its value and its text.
    void clearField(int f) {
        values[f] = Fixed();
        value_texts[f].clear();
    }

    // main.datenkill: the analysis and its file state; the two flags of the main window.
    void eraseAnalysis();
    // NEUSTART: in addition the header and the unit table, and last_field back to 0. Reading the
    // settings again is the caller's step.
    void eraseForRestart();
    void eraseOverviewTexts() { overview_texts.erase(); }
};
