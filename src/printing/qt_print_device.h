#pragma once

#include "printing/print_device.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <vector>

class QPrinter;

// The Qt font of printed text: the heading style is bold, the title style italic. "Arial" is found as
// its metric twin, so that text keeps the widths the columns were designed for.
QFont qtFont(const PrintFont& font);

// A QPrinter as the printing surface: a painter begun at the start of a document and a new page of
// the printer for each page. Positions and measures are points; the margins are 10 points, or the
// printer's own where it cannot print as near to the edge. A document that cannot be begun, given a
// new page or ended (a printer that refuses the job, a PDF file that cannot be written) draws
// nothing further and fails at its end.
class QtPrintDevice : public PrintDevice {
public:
    explicit QtPrintDevice(QPrinter& printer);
    ~QtPrintDevice() override;

    double textWidth(const PrintFont& font, const QString& text) override;
    double lineSpacing(const PrintFont& font) override;
    double ascent(const PrintFont& font) override;
    int orientation() const override;
    void setOrientation(int orientation) override;
    QSizeF beginDocument() override;
    void newPage() override;
    void drawText(const QPointF& position, const PrintFont& font, const QString& text) override;
    void endDocument() override;
    void abortDocument() override;

private:
    struct Face {
        PrintFont font;
        QFont qt;
        QFontMetricsF metrics;
    };
    const Face& face(const PrintFont& font);
    double pointsPerUnit() const;

    QPrinter& printer_;
    QPainter painter_;
    bool failed_ = false;
    std::vector<Face> faces_;
};
