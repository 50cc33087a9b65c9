#pragma once

#include "printing/layout_printer.h"
#include "printing/qt_print_device.h"

#include <QPrinter>
#include <memory>

class QWidget;

// Where a printout goes: the printer interface, and the print-setup dialog that chooses the printer
// and its settings for it.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    virtual Printer& printer() = 0;
    // Run-time error 32755 when the user cancels the dialog.
    virtual void showPrinter(QWidget* parent) = 0;
};

// The program's printer: one QPrinter for the whole run, so that the printer and the settings chosen
// in the print-setup dialog, and the landscape orientation of an overview printout, hold for every
// later printout. It is made when it is first used, since a printer costs the start of the program
// the time of asking the print system for its printers.
class ProgramPrinter : public PrintOutput {
public:
    Printer& printer() override;
    void showPrinter(QWidget* parent) override;
    QPrinter& device();

private:
    std::unique_ptr<QPrinter> device_;
    std::unique_ptr<QtPrintDevice> surface_;
    std::unique_ptr<LayoutPrinter> printer_;
};
