#pragma once

#include "files/file_dialogs.h"
#include "files/header_fields.h"
#include "shared/module_state.h"
#include "shared/runtime_error.h"

#include <QDate>
#include <QString>
#include <deque>
#include <map>
#include <optional>
#include <vector>

// Answers the open and save dialogs like a user: the next scripted path (the default extension added
// as the dialogs add it), or a cancel. Keeps every request.
class ScriptedFileDialogs : public FileDialogs {
public:
    ChosenFile showOpen(const FileDialogRequest& request) override { return answer(request); }
    ChosenFile showSave(const FileDialogRequest& request) override { return answer(request); }

    std::deque<std::optional<QString>> answers; // nothing is a cancel
    std::vector<FileDialogRequest> requests;

private:
    ChosenFile answer(const FileDialogRequest& request) {
        requests.push_back(request);
        std::optional<QString> path;
        if (!answers.empty()) {
            path = answers.front();
            answers.pop_front();
        }
        if (!path) throw RuntimeError(rt::dialog_cancelled);
        const QString full = withDefaultExtension(*path, request.defaultExtension);
        return {full, fileTitleOf(full)};
    }
};

// Records what the readers put into the header dialog.
class RecordingHeaderFields : public HeaderFields {
public:
    void setText(int box, const QString& text) override { texts[box] = text; }
    void setSamplingDate(const QDate& date) override { samplingDate = date; }
    void setSamplingDateVisible(bool visible) override { samplingDateVisible = visible; }
    void setDateToggleVisible(bool visible) override { dateToggleVisible = visible; }

    std::map<int, QString> texts;
    std::optional<QDate> samplingDate;
    std::optional<bool> samplingDateVisible;
    std::optional<bool> dateToggleVisible;
};

// The main window's clearing of the analysis, counted.
class RecordingMainAnalysis : public MainAnalysis {
public:
    explicit RecordingMainAnalysis(x_Modul_VL& state) : state_(state) {}
    void datenkill(const Value&) override {
        ++clears;
        state_.eraseAnalysis();
    }
    int clears = 0;

private:
    x_Modul_VL& state_;
};
