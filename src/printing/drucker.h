#pragma once
// The print dialog Drucker and the kinds of printout. GUI layer: uses the printing core, the program's
// printer, the key filter of the header texts, the platform layer and Qt Widgets.

#include "files/remark_text.h"
#include "platform/platform.h"
#include "printing/page_body.h"
#include "shared/module_state.h"
#include "shared/value.h"

#include <QDialog>
#include <array>

class ErrorReport;
class PrintOutput;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What a printout is made from: the program's state and printer, the error window, and the windows it
// prints. The window that its kind does not print may be absent.
struct PrintContext {
    x_Modul_VL& state;
    PrintOutput& output;
    ErrorReport& errors;
    const AnalysisSource* analysis = nullptr;
    const OverviewView* overview = nullptr;
};

// Prints the current analysis (print_analysis) or the overview (print_overview): the print dialog is
// prepared for the kind and shown modally; it has closed when this returns.
void showPrintDialog(const PrintContext& context, int kind, QWidget* parent);

// The print dialog: the header fields of the current analysis, of which the project, the sample
// designation and the remark may be edited before "drucken" writes them back, opens the print setup
// and prints; "abbrechen", Escape and the close box leave without writing anything back. One window
// serves one printout: the load step in the constructor fills it from analysis_header.
class Drucker : public QDialog {
    Q_OBJECT
public:
    Drucker(const PrintContext& context, QWidget* parent = nullptr);

    void Form_Load();
    // Prepares the window for a kind of printout; an overview is printed in landscape.
    void druckart(const Value& X);
    // 0 or empty: print_font is "Arial".
    void schrift(const Value& X);
    // The page header from the window's boxes.
    void druckkopf();
    // The page body of the kind (its decimal text) and the end of the document.
    void papier(const QString& X);
    void Command2_Click();
    void Command3_Click();
    // KeyAscii is set to 0 to refuse the key.
    void Text1_KeyPress(int Index, qint16& KeyAscii);
    void Text4_KeyPress(qint16& KeyAscii);

    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    std::array<QLineEdit*, 4> Text1{}; // 0 sampling date, 1 today, 2 project, 3 sample designation
    QPlainTextEdit* Text4 = nullptr;
    std::array<QLineEdit*, 3> Text2{}; // 1 file name, 2 the kind
    QLineEdit* Text5 = nullptr;        // the kind
    QWidget* Image1 = nullptr;
    platform::CommonDialog CommonDialog1{this};

public slots:
    // Escape and the close box are "abbrechen".
    void reject() override;

private:
    void buildControls();
    // The remark of Text4, with the line ends it came with.
    QString remark() const;
    void endDocument();

    PrintContext c_;
    RemarkText remark_;
};
