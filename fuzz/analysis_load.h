#pragma once
// The analysis reader as the fuzz targets drive it: the file the user picks in the open dialog, read
// into a state of its own through recording fakes of the header dialog, the message window and the
// main window.

#include "files/analysis_file.h"
#include "fuzz_support.h"
#include "support/fakes.h"
#include "support/file_fakes.h"

#include <QDir>

// The analysis file of this process in the scratch folder.
inline const QString& analysisFilePath() {
    static const QString path = QDir(scratchFolder()).filePath(QStringLiteral("analyse.vla"));
    return path;
}

class AnalysisLoad {
public:
    AnalysisLoad() { s.settings[skey::data_path] = scratchFolder(); }

    // Dateien.dateiladen with load_main or load_overview on the analysis file; f on return. No run-time
    // error may come out, and a fault is told once at most.
    int load(int mode) {
        dialogs.answers.push_back(analysisFilePath());
        Value f = qint32(mode);
        try {
            dateiladen(f, {s, dialogs, fields, messages, &main});
        } catch (const RuntimeError& e) {
            fuzzFailure("reading an analysis file raises no run-time error", QString::number(e.number()));
        }
        require(messages.shown.size() <= 1, "a read tells the user of a fault once at most");
        return static_cast<int>(valueToDouble(f));
    }

    // A file this program wrote is read whole: load_ok, and nothing to tell.
    void requireWhole(int mode) {
        const int f = load(mode);
        require(f == load_ok && messages.shown.empty(), "the analysis written is read whole", [&] {
            return messages.shown.empty() ? QStringLiteral("f = ") + QString::number(f)
                                          : messages.shown.front().t;
        });
    }

    x_Modul_VL s;
    ScriptedFileDialogs dialogs;
    RecordingHeaderFields fields;
    RecordingMessageDisplay messages{s};
    RecordingMainAnalysis main{s};
};
