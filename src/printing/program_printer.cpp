/*
 * Makes the program's printer on first use, from the device up: the surface draws on the QPrinter,
 * the layout on the surface.
 */
#include "printing/program_printer.h"

QPrinter& ProgramPrinter::device() {
    if (!device_) device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *device_;
}

Printer& ProgramPrinter::printer() {
    if (!printer_) {
        surface_ = std::make_unique<QtPrintDevice>(device());
        printer_ = std::make_unique<LayoutPrinter>(*surface_);
    }
    return *printer_;
}
