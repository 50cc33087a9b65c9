#pragma once

#include "printing/print_device.h"

#include <vector>

// The width of a character column: the classic average character width of the font, the average of
// the lower-case letters and the blank weighted by how often they occur in English text. Columns are
// a grid of the font's name and size: the style flags emphasise text but do not move the columns.
double columnWidth(FontMetrics& metrics, const PrintFont& font);

// The printer interface over a printing surface: keeps the print position, lays text out in character
// columns, spaces the lines by their fonts and starts a new page when the next line does not fit. A
// line is placed once it ends, so that its texts in different sizes share one baseline.
class LayoutPrinter : public Printer {
public:
    explicit LayoutPrinter(PrintDevice& device) : device_(device) {}

    void setFontName(const QString& name) override { font_.name = name; }
    void setFontSize(double points) override { font_.size = points; }
    void setTitleStyle(bool on) override { font_.title = on; }
    void setHeadingStyle(bool on) override { font_.heading = on; }
    void setOrientation(int orientation) override { device_.setOrientation(orientation); }
    int orientation() const override { return device_.orientation(); }
    void print(const PrintItems& items, LineEnd end = LineEnd::ends) override;
    void endDoc() override;
    void killDoc() override;

    const PrintFont& font() const { return font_; }

private:
    struct Run {
        double x;
        PrintFont font;
        QString text;
    };
    struct Column {
        QString name;
        double size;
        double width;
    };

    void tabTo(int n);
    void place(const QString& text);
    void finishLine();
    void reset();
    double currentColumnWidth();

    PrintDevice& device_;
    PrintFont font_;
    bool open_ = false;
    QSizeF page_;
    double x_ = 0;
    double y_ = 0;
    std::vector<Run> line_;
    std::vector<Column> columns_;
};
