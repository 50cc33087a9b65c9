#include "printing/layout_printer.h"

#include "shared/text.h"

#include <algorithm>

namespace {
// Rounding of the text measures must not push a text that fits exactly onto the next line.
constexpr double kTolerance = 1e-6;

// How often each lower-case letter and the blank occur in a thousand characters of English text: the
// weights of the classic average character width of a font.
struct Weight {
    char c;
    int weight;
};
constexpr Weight kWeights[] = {
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
    {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
    {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166},
};

// The longest start of text that fits into room: broken after a word where one fits, otherwise after
// as many characters as fit, and at least one character, so that every line takes some of the text.
qsizetype fittingLength(FontMetrics& metrics, const PrintFont& font, const QString& text, double room) {
    qsizetype fits = 0;
    while (fits < text.size() && metrics.textWidth(font, text.left(fits + 1)) <= room + kTolerance)
        ++fits;
    if (fits == 0) return 1;
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), fits);
    return blank > 0 ? blank : fits;
}
} // namespace

double columnWidth(FontMetrics& metrics, const PrintFont& font) {
    PrintFont regular;
    regular.name = font.name;
    regular.size = font.size;
    double sum = 0;
    for (const Weight& w : kWeights)
        sum += w.weight * metrics.textWidth(regular, QString(QLatin1Char(w.c)));
    return sum / 1000;
}

double LayoutPrinter::currentColumnWidth() {
    for (const Column& c : columns_)
        if (c.name == font_.name && c.size == font_.size) return c.width;
    columns_.push_back({font_.name, font_.size, columnWidth(device_, font_)});
    return columns_.back().width;
}

void LayoutPrinter::print(const PrintItems& items, LineEnd end) {
    if (!open_) {
        columns_.clear();
        page_ = device_.beginDocument();
        open_ = true;
    }
    for (const PrintItem& item : items) {
        switch (item.kind) {
        case PrintItem::Kind::tab:
            tabTo(item.column);
            break;
        case PrintItem::Kind::text:
            place(item.content);
            break;
        case PrintItem::Kind::date:
            place(dateText(item.day));
            break;
        }
    }
    if (end == LineEnd::ends) finishLine();
}

void LayoutPrinter::tabTo(int n) {
    const double x = (std::max(n, 1) - 1) * currentColumnWidth();
    if (x_ > x + kTolerance) finishLine();
    x_ = x;
}

// A text that would cross the right edge goes on in its own column of the next lines.
void LayoutPrinter::place(const QString& text) {
    const double column = x_;
    QString rest = text;
    while (!rest.isEmpty()) {
        const double room = page_.width() - x_;
        const double width = device_.textWidth(font_, rest);
        // Blanks at the end of a text print nothing and may run past the edge.
        if (width <= room + kTolerance ||
            device_.textWidth(font_, trimTrailingBlanks(rest)) <= room + kTolerance) {
            line_.push_back({x_, font_, rest});
            x_ += width;
            return;
        }
        const qsizetype n = fittingLength(device_, font_, rest, room);
        line_.push_back({x_, font_, rest.left(n)});
        rest = rest.mid(n);
        while (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
        finishLine();
        x_ = column;
    }
}

// The line takes the height of the fonts printed on it, an empty line that of the current font; a line
// that does not fit below the last one goes onto a new page.
void LayoutPrinter::finishLine() {
    double spacing = 0;
    double ascent = 0;
    if (line_.empty()) {
        spacing = device_.lineSpacing(font_);
        ascent = device_.ascent(font_);
    }
    for (const Run& r : line_) {
        spacing = std::max(spacing, device_.lineSpacing(r.font));
        ascent = std::max(ascent, device_.ascent(r.font));
    }
    if (y_ > 0 && y_ + spacing > page_.height() + kTolerance) {
        device_.newPage();
        y_ = 0;
    }
    for (const Run& r : line_)
        device_.drawText(QPointF(r.x, y_ + ascent), r.font, r.text);
    line_.clear();
    y_ += spacing;
    x_ = 0;
}

void LayoutPrinter::reset() {
    open_ = false;
    line_.clear();
    x_ = 0;
    y_ = 0;
}

void LayoutPrinter::endDoc() {
    if (!open_) return;
    if (!line_.empty()) finishLine();
    reset();
    device_.endDocument();
}

void LayoutPrinter::killDoc() {
    if (!open_) return;
    reset();
    device_.abortDocument();
}
