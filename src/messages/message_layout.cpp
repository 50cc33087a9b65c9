#include "messages/message_layout.h"

#include "shared/fields.h"
#include "shared/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using namespace nachricht_design;

const QString kLineBreak = QStringLiteral("\n\r");
const QString kCaptionIndent = QStringLiteral("      ");
const QString kElision = QStringLiteral(". . . ");

// Lines longer than this are broken after the first kCutLength characters; a text longer than
// twice kCutLength keeps only its beginning and its end.
constexpr int kLongestMeasure = 150;
constexpr int kMeasureAfterCut = 100;
constexpr int kCutLength = 120;

// A caller's value as a number; a text that is no number counts as 0, like an empty value.
double numberOf(const Value& v) {
    if (isText(v)) return parseWholeNumber(std::get<QString>(v)).value_or(0);
    return valueToDouble(v);
}

int floorInt(double d) {
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::floor(d), -limit, limit));
}

// The colour a window property takes when a plain number is stored into it: red in the lowest byte.
Rgb colourNumber(int n) {
    return {n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF};
}

int digitAt(const QString& col, qsizetype i) {
    if (i < 0 || i >= col.size() || col[i] < QLatin1Char('0') || col[i] > QLatin1Char('9')) return 0;
    return col[i].unicode() - '0';
}

Rgb paletteColour(int digit) {
    switch (digit) {
    case 1:
        return blue;
    case 2:
        return green;
    case 3:
        return cyan;
    case 4:
        return yellow;
    default:
        return colourNumber(digit);
    }
}

Rgb textPaletteColour(int digit) {
    switch (digit) {
    case 1:
        return blue;
    case 2:
        return green;
    default:
        return colourNumber(digit);
    }
}

Rgb buttonPaletteColour(int digit) {
    if (digit == 0) return {255, 255, 255};
    return paletteColour(digit);
}

struct LineMeasures {
    int count;
    int largest;
};

// Counts the lines as the window has always done: a line feed is appended, every line feed found
// while the scan stands before the last two characters closes a line, and one more is added at the
// end. Joined lines separated by a line feed and a carriage return thus give two lines more than
// they have, and every line but the first measures its length plus 2 (the carriage return and its
// line feed).
LineMeasures measureLines(const QString& text) {
    const QString t = text + QLatin1Char('\n');
    int count = 1;
    qsizetype scan = 1;
    qsizetype previousBreak = 0;
    int largest = 0;
    while (scan + 1 < t.size()) {
        const qsizetype lineFeed = t.indexOf(QLatin1Char('\n'), scan - 1) + 1;
        largest = std::max(largest, static_cast<int>(lineFeed - previousBreak));
        previousBreak = lineFeed;
        scan = lineFeed + 1;
        ++count;
    }
    return {count + 1, largest};
}

std::vector<int> shownButtons(double typ) {
    std::vector<int> indexes;
    if (typ > 15) {
        indexes.push_back(5);
        typ -= 16;
    }
    if (typ > 7) {
        indexes.push_back(4);
        typ -= 8;
    }
    if (typ > 3) {
        indexes.push_back(3);
        typ -= 4;
    }
    if (typ > 1) {
        indexes.push_back(2);
        typ -= 2;
    }
    if (typ > 0) indexes.push_back(1);
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

std::vector<MessageButtonPlace> placeButtons(const std::vector<int>& indexes, int width, int height) {
    const int n = static_cast<int>(indexes.size());
    const int b = button.width;
    const int top = height - 1000;
    std::vector<MessageButtonPlace> places;
    if (n == 1) {
        places.push_back({indexes[0], floorInt((width - b) / 2.0), top});
        return places;
    }
    int left = 700;
    int gap = floorInt(double(width - n * b - 1400) / (n - 1));
    if (gap < 0) {
        left = 400;
        gap = floorInt(double(width - n * b - 800) / (n - 1));
    }
    for (int index : indexes) {
        places.push_back({index, left, top});
        left += b + gap;
    }
    return places;
}
} // namespace

MessageLayout messageLayout(const MessageRequest& request, TwipsSize design) {
    MessageLayout m;
    QString col = request.col;
    QString t = request.t;

    const qsizetype bar = col.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        const double points = leadingNumber(midFrom1(col, 5));
        // A size of 0 or below is no size; the window keeps its own.
        if (points > 0) m.fontPoints = points;
        col = col.left(bar);
    }

    double typ = numberOf(request.typ);
    if (!(typ > 0)) typ = 1;
    const double picture = numberOf(request.pic);
    int pic = sym_none;
    if (picture < 0)
        pic = sym_error;
    else if (picture < sym_match + 0.5) // five pictures belong to the window; a higher number shows none
        pic = static_cast<int>(std::lrint(picture));

    const LineMeasures lines = measureLines(t);
    m.count = lines.count;
    m.largest = lines.largest;

    const std::vector<int> buttonIndexes = shownButtons(typ);
    const int buttonCount = static_cast<int>(buttonIndexes.size());

    if (m.largest == 0) m.largest = static_cast<int>(t.size());
    if (m.largest > kLongestMeasure) {
        m.largest = kMeasureAfterCut;
        if (t.size() > 2 * kCutLength)
            t = t.left(kCutLength) + kLineBreak + kElision + t.right(kCutLength);
        else
            t = t.left(kCutLength) + kLineBreak + t.mid(kCutLength);
    }
    m.text = t;

    m.width = std::max({800 + 105 * m.largest, 1000 + buttonCount * button.width, 4000});
    m.height = std::max(1500 + 200 * m.count, 2700);

    m.labelLeft = label_left;
    m.labelTop = label_top;
    m.labelHeight = 250 * m.count;
    m.caption = kCaptionIndent + request.u;

    const double x = numberOf(request.X);
    if (x == 0) {
        m.left = floorInt((15200 - design.width) / 2.0);
        m.top = floorInt((10700 - design.height) / 2.0);
    } else {
        m.left = floorInt(x);
        m.top = floorInt(numberOf(request.Y));
    }

    if (pic > 0) {
        m.symbol = pic;
        m.symbolLeft = symbol_left;
        m.symbolTop = symbol_top;
    } else {
        m.symbol = sym_none;
        m.width -= 2000;
        m.labelLeft -= 700;
    }

    m.frameLeft = frame_left;
    m.frameTop = frame_top;
    m.frame = {m.width - 260, m.height - 520};
    m.client = {m.frame.width + 2 * m.frameLeft, m.frame.height + 2 * m.frameTop};

    m.buttons = placeButtons(buttonIndexes, m.width, m.height);

    if (col.isEmpty()) {
        m.frameColour = frame_colour_plain;
    } else {
        m.background = paletteColour(digitAt(col, 0));
        m.textColour = textPaletteColour(digitAt(col, 1));
        m.buttonBackground = buttonPaletteColour(digitAt(col, col.size() - 1));
    }
    return m;
}
