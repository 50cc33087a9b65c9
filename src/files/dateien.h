#pragma once
// The header dialog Dateien: the header of an analysis or a project, edited and saved in the two save
// modes, shown read-only in the two view modes. GUI layer: uses the core's file procedures, the platform
// layer and Qt Widgets.

#include "files/header_fields.h"
#include "files/project_file.h"
#include "files/remark_text.h"
#include "messages/message_display.h"
#include "platform/platform.h"
#include "shared/error_report.h"
#include "shared/module_state.h"
#include "shared/runtime_error.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One window serves one use: its caller creates it (the load step runs then), selects the mode, lets a
// reader fill it for viewing, shows it modally through platform::showModal and discards it afterwards,
// whether it was shown or not. "speichern" saves and closes; "zur Eingabemaske", Escape and the close box
// close it without saving.
class Dateien : public QDialog, public HeaderFields {
    Q_OBJECT
public:
    enum class Mode {
        save_analysis, // the main menu's save command and the save-first question
        save_project,  // the overview's "speichern als Projekt"; save_state becomes "projekt"
        view_analysis, // after load_main; the overview also hides Label5 and Label8
        view_project,  // after loading a project
    };

    Dateien(x_Modul_VL& state, MessageDisplay& messages, ErrorReport& errors, QWidget* parent = nullptr);

    // Sets the controls that make up a mode, as the callers do before a reader fills the window.
    void selectMode(Mode mode);
    // Writes the project in save_project mode.
    void setProjectWriter(ProjectWriter* writer) { projectWriter_ = writer; }

    void Form_Load();
    // Each time the window becomes active: the boxes are editable exactly in the save modes.
    void Form_Activate();
    void Label8_Click();
    void Command1_Click();
    void Command2_Click();
    // The key handler of Text1 to Text4 and Text7: Enter moves on along the chain, then text_check.
    void Text_KeyPress(int box, qint16& KeyAscii);

    // The analysis file, written and read with this window's boxes and dialogs (see analysis_file.h).
    bool dateispeichern(const QString& pfad, const QString& dname);
    // main is the main window that a load_main clears before it reads.
    void dateiladen(Value& f, MainAnalysis* main = nullptr);
    // The project file into the overview, with this window's boxes and dialogs (see project_file.h).
    void projektladen(Value& f, OverviewColumns& overview);

    // The boxes as the readers fill them.
    void setText(int box, const QString& text) override;
    void setSamplingDate(const QDate& date) override;
    void setSamplingDateVisible(bool visible) override;
    void setDateToggleVisible(bool visible) override;

    // The remark as the window holds it: a remark the user did not change comes back exactly as it was
    // set, line ends and all; an edited one has CR LF line ends, as the files do.
    QString remark() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPlainTextEdit* Text7 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    platform::CommonDialog CommonDialog1{this};

    // Saving stores the picker's date as the sampling date; otherwise the sampling date is empty.
    bool sampling_date_set = false;

public slots:
    // Escape and the close box are "zur Eingabemaske".
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void setRemark(const QString& text);
    QWidget* nextInChain(int box) const;
    void report(const RuntimeError& e, const QString& location);
    void tell(int message, const QString& path);
    bool replaceConfirmed(const QString& path);

    x_Modul_VL& s;
    MessageDisplay& messages_;
    ErrorReport& errors_;
    ProjectWriter* projectWriter_ = nullptr;
    RemarkText remark_;
};
