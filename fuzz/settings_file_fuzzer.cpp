// The settings file reader on arbitrary bytes: whatever file lies in the program folder, reading it
// neither fails nor raises a run-time error.

#include "files/settings_file.h"
#include "fuzz_support.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    x_Modul_VL state;
    state.app_path = scratchFolder();
    {
        QFile file(SettingsFile::filePath(state));
        const auto length = static_cast<qint64>(size);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(reinterpret_cast<const char*>(data), length) == length,
                "the settings file can be written", [&] { return file.errorString(); });
    }
    try {
        SettingsFile::iniladen(state);
    } catch (const RuntimeError& e) {
        fuzzFailure("reading the settings raises no run-time error", QString::number(e.number()));
    }
    return 0;
}
