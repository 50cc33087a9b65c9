#pragma once

#include "printing/layout_printer.h"
#include "printing/qt_print_device.h"

#include <QPrinter>
#include <memory>

// Where a printout goes: the printer interface, and the printer device that the print-setup dialog
// chooses the printer and its settings for.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    virtual Printer& printer() = 0;
    virtual QPrinter& device() = 0;
};

// The program's printer: one QPrinter for the whole run, so that the printer and the settings chosen
// in the print-setup dialog, and the landscape orientation of an overview printout, hold for every
// later printout. It is made when it is first used, since a printer costs the start of the program
// the time of asking the print system for its printers.
class ProgramPrinter : public PrintOutput {
public:
    Printer& printer() override;
    QPrinter& device() override;

private:
    std::unique_ptr<QPrinter> device_;
    std::unique_ptr<QtPrintDevice> surface_;
    std::unique_ptr<LayoutPrinter> printer_;
};
