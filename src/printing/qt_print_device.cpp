#include "printing/qt_print_device.h"

#include "shared/runtime_error.h"

#include <QFile>
#include <QPrinter>

namespace {
const QMarginsF kMargins(10, 10, 10, 10);
constexpr double points_per_inch = 72;
} // namespace

QFont qtFont(const PrintFont& font) {
    QFont f(font.name);
    f.setPointSizeF(font.size);
    f.setBold(font.heading);
    f.setItalic(font.title);
    return f;
}

QtPrintDevice::QtPrintDevice(QPrinter& printer) : printer_(printer) {}

QtPrintDevice::~QtPrintDevice() {
    if (painter_.isActive()) painter_.end();
}

// The measures come from the printer's resolution, so that they are those of the printed glyphs; the
// faces are kept, since a printout measures the same few fonts over and over.
const QtPrintDevice::Face& QtPrintDevice::face(const PrintFont& font) {
    for (const Face& f : faces_)
        if (f.font == font) return f;
    const QFont qt = qtFont(font);
    faces_.push_back({font, qt, QFontMetricsF(qt, &printer_)});
    return faces_.back();
}

double QtPrintDevice::pointsPerUnit() const {
    return points_per_inch / printer_.resolution();
}

double QtPrintDevice::textWidth(const PrintFont& font, const QString& text) {
    return face(font).metrics.horizontalAdvance(text) * pointsPerUnit();
}

double QtPrintDevice::lineSpacing(const PrintFont& font) {
    return face(font).metrics.lineSpacing() * pointsPerUnit();
}

double QtPrintDevice::ascent(const PrintFont& font) {
    return face(font).metrics.ascent() * pointsPerUnit();
}

int QtPrintDevice::orientation() const {
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? orientation_landscape
                                                                         : orientation_portrait;
}

void QtPrintDevice::setOrientation(int orientation) {
    printer_.setPageOrientation(orientation == orientation_landscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
}

QSizeF QtPrintDevice::beginDocument() {
    // The print-setup dialog may have given the printer the margins of another paper.
    printer_.setPageMargins(kMargins, QPageLayout::Point);
    // The printer chosen there may also have another resolution than the one measured for so far.
    faces_.clear();
    failed_ = !painter_.begin(&printer_);
    return printer_.pageLayout().paintRect(QPageLayout::Point).size();
}

void QtPrintDevice::newPage() {
    if (failed_ || !printer_.newPage()) failed_ = true;
}

void QtPrintDevice::drawText(const QPointF& position, const PrintFont& font, const QString& text) {
    if (failed_) return;
    const Face& f = face(font);
    if (painter_.font() != f.qt) painter_.setFont(f.qt);
    painter_.drawText(position / pointsPerUnit(), text);
}

void QtPrintDevice::endDocument() {
    bool printed = !failed_ && printer_.printerState() != QPrinter::Error;
    if (painter_.isActive()) printed = painter_.end() && printed;
    failed_ = false;
    if (!printed) throw RuntimeError(rt::printer_error);
}

void QtPrintDevice::abortDocument() {
    if (painter_.isActive()) {
        printer_.abort();
        painter_.end();
    }
    failed_ = false;
    // A PDF file is written as it is printed; what a cancelled document wrote goes with it.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}
