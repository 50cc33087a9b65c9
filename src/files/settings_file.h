#pragma once

#include "shared/module_state.h"

// The settings file "vlrn.ini" in the program folder: the company header lines and the data folder.
class SettingsFile {
public:
    // Dateien.iniladen: reads the file into settings.
    static void iniladen(x_Modul_VL& state);
    // Dateien.inispeichern: writes keys 1 to 12; false when the file could not be replaced.
    static bool inispeichern(x_Modul_VL& state);
};
