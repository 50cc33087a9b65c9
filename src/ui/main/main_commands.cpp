// The commands of the main window that act on the analysis as a whole (save, load, restart), the
// manual, and the ways to end the program, each after the save-first question where the analysis would
// be given up.
#include "ui/main/main_window.h"

#include "files/dateien.h"
#include "files/settings_file.h"
#include "messages/message_tables.h"
#include "platform/platform.h"
#include "shared/error_report.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "ui/main/start.h"
#include "ui/tools/dimum.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {
// The answer of the save-first question that makes the asking command stop.
const QString kStop = QStringLiteral("abbruch");
const QString kUnsaved = QStringLiteral("1");
const QString kManualName = QStringLiteral("hb_vlrn");
const QString kManualExtension = QStringLiteral(".pdf");

const QString kLoadLocation = QStringLiteral(" ps_mnudladen");
const QString kSaveLocation = QStringLiteral(" ps_mnudspeichern");
const QString kRestartLocation = QStringLiteral(" ps_mnuneustart");
const QString kEndLocation = QStringLiteral(" ps_beenden");
const QString kUnloadLocation = QStringLiteral(" ps_formunload");
const QString kManualLocation = QStringLiteral(" ps_handbuch");

// Runs a command; a run-time error ends it and is reported with the command's location text.
template <typename Command> void guarded(ErrorReport* errors, const QString& location, Command command) {
    try {
        command();
    } catch (const RuntimeError& e) {
        if (errors) errors->message(error_report, errorReportText(e.number(), location));
    }
}

// The value still in its box taken in, then the save-first question; true when the command may give up
// the analysis.
bool analysisMayGo(MainWindow& w) {
    w.leaveFocusedBox();
    QString xs;
    w.datensich(xs);
    return xs != kStop;
}
} // namespace

void MainWindow::attachMessages(MessageDisplay& messages) {
    messages_ = &messages;
}

bool MainWindow::attached() const {
    return calc_ && wf_ && errors_ && messages_;
}

void MainWindow::connectMenuCommands() {
    connect(Command2, &QPushButton::clicked, this, &MainWindow::Command2_Click);
    connect(mnu_ende, &QAction::triggered, this, &MainWindow::mnu_ende_Click);
    connect(mnu_save, &QAction::triggered, this, &MainWindow::mnu_save_Click);
    connect(mnu_load, &QAction::triggered, this, &MainWindow::mnu_load_Click);
    connect(mnu_neustart, &QAction::triggered, this, &MainWindow::mnu_neustart_Click);
    connect(mnu2_handbuch, &QAction::triggered, this, &MainWindow::mnu2_handbuch_Click);
}

void MainWindow::datensich(QString& xs) {
    if (s.file_state[fstate::save_state] != kUnsaved) return;
    // Without the message window nothing can be asked, and nothing typed is given up unasked.
    if (!attached()) {
        xs = kStop;
        return;
    }
    Value res = qint32(msg_save_first);
    showNumberedMessage(MessageTable::file, s, *messages_, res, QString());
    const double answer = valueToDouble(res);
    if (answer == btn_yes) {
        Dateien d(s, *messages_, *errors_, this);
        d.selectMode(Dateien::Mode::save_analysis);
        platform::showModal(d);
        // Saved or not, the user has turned to saving; the command that asked does not go on.
        xs = kStop;
    } else if (answer == btn_cancel) {
        xs = kStop;
    }
}

void MainWindow::Command2_Click() {
    guarded(errors_, kEndLocation, [this] {
        if (analysisMayGo(*this)) platform::endProgram();
    });
}

void MainWindow::mnu_ende_Click() {
    Command2_Click();
}

void MainWindow::Form_Unload(bool& Cancel) {
    // The ending closes every window, this one included: it has asked already, or asks nothing.
    if (platform::programEnding()) return;
    // The intro and the unit conversion each lead back to this window; closing the program from behind
    // them would leave their question open.
    if (!isEnabled()) {
        Cancel = true;
        // The window the user is to finish first comes to the front, where a click on this one's frame
        // may have hidden it.
        for (QWidget* waiting : {static_cast<QWidget*>(intro_.data()), static_cast<QWidget*>(unit_.data())}) {
            if (!waiting) continue;
            waiting->raise();
            waiting->activateWindow();
        }
        return;
    }
    // Until the question has been answered the program goes on, also when asking fails.
    Cancel = true;
    guarded(errors_, kUnloadLocation, [&] {
        if (!analysisMayGo(*this)) return;
        Cancel = false;
        // Tool windows of their own (the overview, the temperature correction) go with this one.
        platform::endProgram();
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool Cancel = false;
    Form_Unload(Cancel);
    if (Cancel)
        event->ignore();
    else
        event->accept();
}

void MainWindow::mnu_save_Click() {
    if (!attached()) return;
    guarded(errors_, kSaveLocation, [&] {
        leaveFocusedBox();
        s.has_data = false;
        for (int i = field::lf; i <= 30; ++i)
            if (!s.value_texts[i].isEmpty()) s.has_data = true;
        if (s.has_data) {
            Dateien d(s, *messages_, *errors_, this);
            d.selectMode(Dateien::Mode::save_analysis);
            platform::showModal(d);
        } else {
            Value res = qint32(msg_no_data_to_save);
            showNumberedMessage(MessageTable::file, s, *messages_, res, QString());
        }
    });
}

void MainWindow::mnu_load_Click() {
    if (!attached()) return;
    guarded(errors_, kLoadLocation, [&] {
        if (!analysisMayGo(*this)) return;
        Dateien d(s, *messages_, *errors_, this);
        d.Command1->hide();
        Value f;
        do {
            f = qint32(load_main);
            d.dateiladen(f, this);
        } while (valueToDouble(f) == load_not_found);
        if (valueToDouble(f) == load_ok) {
            d.selectMode(Dateien::Mode::view_analysis);
            platform::showModal(d);
        }
        // Neither a loaded analysis nor the one kept after a cancel has a field the user handled last:
        // the hardness balance would otherwise apply that field's rule and clear what the file or the
        // user gave beside it.
        s.last_field = 0;
        berechnen();
    });
}

void MainWindow::mnu_neustart_Click() {
    if (!attached()) return;
    guarded(errors_, kRestartLocation, [&] {
        if (!analysisMayGo(*this)) return;
        s.eraseForRestart();
        darstellen();
        SettingsFile::iniladen(s);
        // The redisplay does not touch the two captions the chemistry writes.
        Label2[20]->setText(QString());
        Label2[21]->setText(QString());
    });
}

void MainWindow::mnu2_handbuch_Click() {
    guarded(errors_, kManualLocation, [this] {
        leaveFocusedBox();
        const QDir folder(QDir::fromNativeSeparators(s.app_path));
        const QString manual = folder.filePath(kManualName + kManualExtension);
        // A folder of that name is no manual.
        if (!QFileInfo(manual).isFile()) return;
        platform::openDocument(QDir::toNativeSeparators(manual));
    });
}
