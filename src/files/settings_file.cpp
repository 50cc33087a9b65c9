#include "files/settings_file.h"

void SettingsFile::iniladen(x_Modul_VL&) {}

bool SettingsFile::inispeichern(x_Modul_VL&) {
    return false;
}
