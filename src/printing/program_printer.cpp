#include "printing/program_printer.h"

#include "platform/platform.h"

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

void ProgramPrinter::showPrinter(QWidget* parent) {
    platform::showPrinterSetup(device(), parent);
}
