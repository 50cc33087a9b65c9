#pragma once

#include "printing/page_body.h"

class MainWindow;

// The main window as the analysis printout reads it: what its controls show, by field number.
class MainWindowPrintout : public AnalysisSource {
public:
    explicit MainWindowPrintout(const MainWindow& window) : w_(window) {}
    QString text(MainControl control, int f) const override;

private:
    const MainWindow& w_;
};
