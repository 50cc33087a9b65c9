#pragma once

#include "chemistry/main_captions.h"
#include "chemistry/subcalc.h"
#include "format/werteingabe.h"
#include "messages/message_display.h"
#include "shared/error_report.h"
#include "shared/module_state.h"

#include <QStringList>
#include <deque>
#include <map>
#include <vector>

// Records every report of the error window.
class RecordingErrorReport : public ErrorReport {
public:
    void message(int res, const QString& tz) override { reports.push_back({res, tz}); }
    struct Report {
        int res;
        QString tz;
    };
    std::vector<Report> reports;
};

// Records every message shown and answers it like a user: the next scripted button bit, or "OK" (1).
class RecordingMessageDisplay : public MessageDisplay {
public:
    explicit RecordingMessageDisplay(x_Modul_VL& state) : state_(state) {}
    void show(MessageRequest& request) override {
        shown.push_back(request);
        int answer = btn_ok;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        state_.msg_answer = static_cast<qint16>(answer);
    }
    std::vector<MessageRequest> shown;
    std::deque<int> answers;

private:
    x_Modul_VL& state_;
};

// Records the captions the chemistry writes into the main window.
class RecordingCaptions : public MainCaptions {
public:
    void setLabel2Caption(int index, const QString& caption) override {
        captions[index] = caption;
        writes.push_back({index, caption});
    }
    std::map<int, QString> captions;
    struct Write {
        int index;
        QString caption;
    };
    std::vector<Write> writes;
};

// The chemistry over the recording fakes, with a module state of its own.
struct RecordingChemistry {
    x_Modul_VL s;
    RecordingErrorReport errors;
    Werteingabe wf{errors};
    RecordingMessageDisplay display{s};
    RecordingCaptions captions;
    subcalc calc{s, wf, display, captions};
};
