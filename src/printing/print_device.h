#pragma once

#include "printing/printer.h"

#include <QPointF>
#include <QSizeF>

// The font of printed text: its name, its size in points and the two style flags of the printer.
struct PrintFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool title = false;
    bool heading = false;
    bool operator==(const PrintFont&) const = default;
};

// The measures of a font on the printing surface, in points.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual double textWidth(const PrintFont& font, const QString& text) = 0;
    // From one baseline to the next.
    virtual double lineSpacing(const PrintFont& font) = 0;
    // From the top of a line to its baseline.
    virtual double ascent(const PrintFont& font) = 0;
};

// A printing surface as the layout engine drives it: its orientation, and one document at a time
// with its pages and the text drawn on them. Positions are points from the top left corner of the
// printable area, a text's position is the start of its baseline.
class PrintDevice : public FontMetrics {
public:
    virtual int orientation() const = 0;
    virtual void setOrientation(int orientation) = 0;
    // Starts a document on its first page; the size of the printable area in points.
    virtual QSizeF beginDocument() = 0;
    virtual void newPage() = 0;
    virtual void drawText(const QPointF& position, const PrintFont& font, const QString& text) = 0;
    // Run-time error 482 when the document could not be printed.
    virtual void endDocument() = 0;
    virtual void abortDocument() = 0;
};
