#pragma once

#include "files/overview_view.h"
#include "printing/printer.h"

class ErrorReport;

// The controls of the main window that the analysis printout reads, by field number: the input boxes,
// the result labels, the unit labels, the names, the symbols and the unit buttons.
enum class MainControl { Text1, Label2, Label3, Label5, Label6, Command1 };

// The main window as the analysis printout reads it.
class AnalysisSource {
public:
    virtual ~AnalysisSource() = default;
    // The text that the control of field f shows; run-time error 9 where the window has no such control.
    virtual QString text(MainControl control, int f) const = 0;
};

// Drucker.papier: the body of a printout below its header, and the end of the printer's document. X is
// the kind of printout as the dialog keeps it: 2 the analysis of the main window in three blocks of
// rows, 3 the overview grid with one column per loaded analysis. A failing step is skipped and the
// printout goes on; a document the printer could not print is reported through the error window. A
// window that is not there (nullptr) fails every step that reads it.
void papier(Printer& printer, const QString& X, const AnalysisSource* analysis, const OverviewView* overview,
            ErrorReport& errors);

// The value of an analysis row: without outer blanks, right-aligned in eight characters; a longer value
// is printed whole.
QString printedValue(const QString& text);
// A date cell of the overview, dd.mm.yyyy, printed with a two-digit year; any other text whole.
QString printedOverviewDate(const QString& cell);
