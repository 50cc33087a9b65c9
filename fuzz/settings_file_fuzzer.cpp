// The settings file reader on arbitrary bytes: whatever file lies in the program folder, reading it
// neither fails nor raises a run-time error.

#include "files/settings_file.h"
#include "fuzz_support.h"

#include <QByteArrayView>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    x_Modul_VL state;
    state.app_path = scratchFolder();
    putFile(SettingsFile::filePath(state), QByteArrayView(data, static_cast<qsizetype>(size)));
    try {
        SettingsFile::iniladen(state);
    } catch (const RuntimeError& e) {
        fuzzFailure("reading the settings raises no run-time error", QString::number(e.number()));
    }
    return 0;
}
