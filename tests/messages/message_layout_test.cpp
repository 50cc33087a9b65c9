/*
 * Checks the geometry and colours of a message window as plain numbers, without opening one. A
 * request holds the text, the buttons, the title, the position, the symbol and a style text. The
 * text yields a line count and a longest line; these give the height and width, and from the size
 * follow the frame, the inner area and the button places. A stream operator for each compared
 * struct makes a failed comparison readable.
 */
#include "messages/message_layout.h"
#include "messages/message_tables.h"
#include "shared/fields.h"

#include <gtest/gtest.h>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}
// Line feed first, then carriage return, the reverse of the usual pair. The breaks that the layout
// adds to a long text are expected in this order too.
const QString br = QStringLiteral("\n\r");

// A line of n characters that tells its positions apart.
QString line(int n, char first = 'a') {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QLatin1Char(char(first + i % 26));
    return s;
}

// X and Y default to 500 because an empty or zero X would centre the window and hide the effect of
// the other values.
MessageRequest request(const QString& t, Value typ, Value pic, Value X = qint32(500), Value Y = qint32(500),
                       const QString& col = QStringLiteral("210|10")) {
    return {t, typ, QStringLiteral("Titel"), X, Y, pic, col};
}

const QString kLine27 = line(27);
} // namespace

// Stands outside the unnamed namespace so that gtest finds it through the type of its argument.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "RGB(" << c.red << ", " << c.green << ", " << c.blue << ")";
}
std::ostream& operator<<(std::ostream& os, const TwipsSize& s) {
    return os << s.width << " x " << s.height;
}
std::ostream& operator<<(std::ostream& os, const MessageButtonPlace& b) {
    return os << "{" << b.index << ", " << b.left << ", " << b.top << "}";
}

TEST(MessageLayout, OneLineWithWarningAndOk) {
    const MessageLayout m = messageLayout(request(kLine27, qint32(btn_ok), qint32(sym_warning)));
    // Two more than the lines of the text, so one line gives 3 and seven give 9. A text of one
    // character or none gives 2.
    EXPECT_EQ(m.count, 3);
    EXPECT_EQ(m.largest, 28);
    EXPECT_EQ(m.text, kLine27);
    EXPECT_EQ(m.caption, q("      Titel"));
    // Each unit of the longest line adds 105 to a base of 800. Here 800 + 105 * 28 = 3740 stays
    // under the least width of 4000 for a window with a symbol.
    EXPECT_EQ(m.width, 4000);
    EXPECT_EQ(m.height, 2700);
    EXPECT_EQ(m.left, 500);
    EXPECT_EQ(m.top, 500);
    EXPECT_EQ(m.symbol, sym_warning);
    EXPECT_EQ(m.symbolLeft, 300);
    EXPECT_EQ(m.symbolTop, 650);
    EXPECT_EQ(m.labelLeft, 1095);
    EXPECT_EQ(m.labelTop, 495);
    // 250 for each unit of count, here 3 * 250.
    EXPECT_EQ(m.labelHeight, 750);
    // A button is 1200 wide, so a single one stands at (4000 - 1200) / 2 = 1400. Its top edge lies
    // 1000 above the outer height.
    EXPECT_EQ(m.buttons, (std::vector<MessageButtonPlace>{{1, 1400, 1700}}));
    EXPECT_EQ(m.frameLeft, 80);
    EXPECT_EQ(m.frameTop, 60);
    EXPECT_EQ(m.frame, (TwipsSize{3740, 2180}));
    EXPECT_EQ(m.client, (TwipsSize{3900, 2300}));
    EXPECT_EQ(m.background, (Rgb{0, 192, 0}));
    EXPECT_EQ(m.textColour, (Rgb{0, 0, 255}));
    EXPECT_EQ(m.buttonBackground, (Rgb{255, 255, 255}));
    EXPECT_EQ(m.frameColour, (Rgb{255, 255, 0}));
    EXPECT_EQ(m.fontPoints, 10);
}

TEST(MessageLayout, SizesPositionsAndButtonPlaces) {
    const QString fourLines =
        line(31) + br + line(31, 'A') + br + br + q("Eingabe-Bereich: 0,5 - 5000 µS/cm");
    QString sevenLines = line(10);
    for (int i = 1; i < 7; ++i)
        sevenLines += br + line(10);
    const QString line31 = line(31);
    // clang-format off
    struct Case {
        const char* name;
        MessageRequest in;
        int count;
        // The first line measures its length plus 1, later ones plus 2. In fourLines the first
        // line gives 31 + 1 = 32 and the last 33 + 2 = 35, so the last one sets the width: 800 +
        // 105 * 35 = 4475.
        int largest;
        int width;
        // Up to a count of 6 the height stays at 2700, and each further unit adds 200: seven lines
        // count 9 and give 2700 + 3 * 200 = 3300.
        int height;
        // Fractions are cut off, not rounded: "250,7" gives 250 and 99.9 gives 99. An empty Y
        // alone means the top edge, but an empty X centres both ways.
        int left;
        int top;
        int labelLeft;
        int labelHeight;
        int symbol;
        // typ is a sum of bits, one for each button: 14 = 2 + 4 + 8 gives buttons 2, 3 and 4, and
        // 9 = 1 + 8 gives 1 and 4. Two buttons keep 700 to either side and share what is left as
        // their gap. Three would not fit into 4000, so the window grows to 4600 = 2 * 400 + 3 *
        // 1200 + 2 * 100.
        std::vector<MessageButtonPlace> buttons;
    } cases[] = {
        {"three buttons, the first gap negative",
         request(kLine27, qint32(14), qint32(sym_warning)),
         3, 28, 4600, 2700, 500, 500, 1095, 750, sym_warning, {{2, 400, 1700}, {3, 1700, 1700}, {4, 3000, 1700}}},
        {"empty line counted, later lines measure length plus 2",
         request(fourLines, qint32(btn_ok), qint32(sym_warning)),
         6, 35, 4475, 2700, 500, 500, 1095, 1500, sym_warning, {{1, 1637, 1700}}},
        {"seven lines",
         request(sevenLines, qint32(btn_ok), qint32(sym_error)),
         9, 12, 4000, 3300, 500, 500, 1095, 2250, sym_error, {{1, 1400, 2300}}},
        {"OK and abbrechen with gap 360",
         request(line31, qint32(9), qint32(sym_chip)),
         3, 32, 4160, 2700, 500, 500, 1095, 750, sym_chip, {{1, 700, 1700}, {4, 2260, 1700}}},
        {"no symbol: narrower, text moved left",
         request(q("kurz"), qint32(btn_ok), qint32(sym_none)),
         3, 5, 2000, 2700, 500, 500, 395, 750, sym_none, {{1, 400, 1700}}},
        {"pic empty counts as none",
         request(q("kurz"), qint32(btn_ok), Value{}),
         3, 5, 2000, 2700, 500, 500, 395, 750, sym_none, {{1, 400, 1700}}},
        {"empty text",
         request(QString(), qint32(btn_ok), qint32(sym_warning)),
         2, 0, 4000, 2700, 500, 500, 1095, 500, sym_warning, {{1, 1400, 1700}}},
        {"one character",
         request(q("x"), qint32(btn_ok), qint32(sym_warning)),
         2, 1, 4000, 2700, 500, 500, 1095, 500, sym_warning, {{1, 1400, 1700}}},
        {"Y empty: top edge 0",
         request(kLine27, qint32(btn_ok), qint32(sym_warning), qint32(500), Value{}),
         3, 28, 4000, 2700, 500, 0, 1095, 750, sym_warning, {{1, 1400, 1700}}},
        {"X empty: centred on the design size, Y ignored",
         request(kLine27, qint32(btn_ok), qint32(sym_warning), Value{}, qint32(500)),
         3, 28, 4000, 2700, 5117, 3865, 1095, 750, sym_warning, {{1, 1400, 1700}}},
        {"X 0 centres too",
         request(kLine27, qint32(btn_ok), qint32(sym_warning), qint32(0), qint32(0)),
         3, 28, 4000, 2700, 5117, 3865, 1095, 750, sym_warning, {{1, 1400, 1700}}},
        {"position as a text and with fractions",
         request(kLine27, qint32(btn_ok), qint32(sym_warning), QStringLiteral("250,7"), 99.9),
         3, 28, 4000, 2700, 250, 99, 1095, 750, sym_warning, {{1, 1400, 1700}}},
        {"typ 0: only OK",
         request(kLine27, qint32(0), qint32(sym_warning)),
         3, 28, 4000, 2700, 500, 500, 1095, 750, sym_warning, {{1, 1400, 1700}}},
        {"typ empty: only OK",
         request(kLine27, Value{}, qint32(sym_warning)),
         3, 28, 4000, 2700, 500, 500, 1095, 750, sym_warning, {{1, 1400, 1700}}},
        {"typ negative: only OK",
         request(kLine27, qint32(-3), qint32(sym_warning)),
         3, 28, 4000, 2700, 500, 500, 1095, 750, sym_warning, {{1, 1400, 1700}}},
        {"pic -1: the red cross",
         request(kLine27, qint32(btn_ok), qint32(-1)),
         3, 28, 4000, 2700, 500, 500, 1095, 750, sym_error, {{1, 1400, 1700}}},
        {"Ja and Nein",
         request(kLine27, qint32(6), qint32(sym_warning)),
         3, 28, 4000, 2700, 500, 500, 1095, 750, sym_warning, {{2, 700, 1700}, {3, 2100, 1700}}},
        {"wiederholen",
         request(kLine27, qint32(btn_retry), qint32(sym_match)),
         3, 28, 4000, 2700, 500, 500, 1095, 750, sym_match, {{5, 1400, 1700}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageLayout m = messageLayout(c.in);
        EXPECT_EQ(m.count, c.count);
        EXPECT_EQ(m.largest, c.largest);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, c.height);
        EXPECT_EQ(m.left, c.left);
        EXPECT_EQ(m.top, c.top);
        EXPECT_EQ(m.labelLeft, c.labelLeft);
        EXPECT_EQ(m.labelHeight, c.labelHeight);
        EXPECT_EQ(m.symbol, c.symbol);
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_EQ(m.frame, (TwipsSize{c.width - 260, c.height - 520}));
        // The width and height are the outer size; inside, the frame line stands as far from the right
        // and bottom edge as from the left and top one.
        EXPECT_EQ(m.client, (TwipsSize{c.width - 100, c.height - 400}));
        // For the width of 4000 this is 3900 - 3740 - 80 = 80, and for the height of 2700 the next
        // line gives 2300 - 2180 - 60 = 60.
        EXPECT_EQ(m.client.width - m.frame.width - m.frameLeft, m.frameLeft);
        EXPECT_EQ(m.client.height - m.frame.height - m.frameTop, m.frameTop);
    }
}

TEST(MessageLayout, CentresOnTheWindowsDesignSize) {
    // What is centred is the size handed in, not the computed 4000 x 2700. Against the default
    // size of the cases above, the corner moves from 5117 to 5099 and from 3865 to 3849, half of
    // the difference in size.
    const MessageLayout m = messageLayout(
        request(kLine27, qint32(btn_ok), qint32(sym_warning), Value{}, Value{}), TwipsSize{5001, 3001});
    EXPECT_EQ(m.left, 5099);
    EXPECT_EQ(m.top, 3849);
}

TEST(MessageLayout, LongLinesAndLongTextsAreCut) {
    // A line of 150 characters measures 151 and is already cut.
    const QString line150 = line(150);
    const MessageLayout m150 = messageLayout(request(line150, qint32(btn_ok), qint32(sym_warning)));
    EXPECT_EQ(m150.text, line150.left(120) + br + line150.mid(120));
    // Once a text has been cut, the longest line is set to 100, whatever its pieces measure.
    EXPECT_EQ(m150.largest, 100);
    const QString line149 = line(149);
    const MessageLayout m149 = messageLayout(request(line149, qint32(btn_ok), qint32(sym_warning)));
    EXPECT_EQ(m149.text, line149);
    // 149 characters measure 150, the most that stays whole. This window is therefore wider, at
    // 16550, than the 11300 of a text that was cut.
    EXPECT_EQ(m149.width, 800 + 105 * 150);

    const QString line200 = line(200);
    const MessageLayout m200 = messageLayout(request(line200, qint32(btn_ok), qint32(sym_warning)));
    EXPECT_EQ(m200.text, line200.left(120) + br + line200.right(80));
    EXPECT_EQ(m200.largest, 100);
    EXPECT_EQ(m200.width, 11300);
    EXPECT_EQ(m200.count, 3); // the added break does not add to the height
    EXPECT_EQ(m200.height, 2700);

    const QString longText = q("Kopf") + br + line(160) + br + line(90, 'A');
    // With 258 characters the first and last 120 no longer cover the whole text, so the middle is
    // replaced by dots. The 200 characters above fall short of 240 and lose nothing.
    ASSERT_GT(longText.size(), 240);
    const MessageLayout mLong = messageLayout(request(longText, qint32(btn_ok), qint32(sym_warning)));
    EXPECT_EQ(mLong.text, longText.left(120) + br + q(". . . ") + longText.right(120));
    EXPECT_EQ(mLong.largest, 100);
    // Counted on the text as it came in: three lines plus 2.
    EXPECT_EQ(mLong.count, 5);

    // A long text of short lines stays whole.
    QString manyLines = line(40);
    // Seven lines of 40 with their breaks make 292 characters, well over 240. Length alone does
    // not cut a text; it takes a line that is too long.
    for (int i = 0; i < 6; ++i)
        manyLines += br + line(40);
    const MessageLayout mMany = messageLayout(request(manyLines, qint32(btn_ok), qint32(sym_warning)));
    EXPECT_EQ(mMany.text, manyLines);
    EXPECT_EQ(mMany.largest, 42);
}

TEST(MessageLayout, StyleColoursAndFontSize) {
    // In a style text the digits 1 to 4 choose blue, green, cyan and yellow, so "123" gives a blue
    // background, green text and cyan buttons.
    const Rgb blue{0, 0, 255}, green{0, 192, 0}, cyan{0, 255, 255}, yellow{255, 255, 0};
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    struct Case {
        const char* col;
        // No value means that the style names no colour. This happens when nothing stands before
        // the bar, and the frame is then grey instead of yellow.
        std::optional<Rgb> background;
        std::optional<Rgb> text;
        // Taken from the last digit before the bar and not from a fixed third place, so "2" alone
        // gives green buttons and "21|10" blue ones.
        std::optional<Rgb> buttons;
        Rgb frame;
        // A comma ends the number, so "8,5" gives 8, while "11.5pt" gives 11.5. A size of 0 or
        // none falls back to the design size; "21|10" does so too, because its fifth character is
        // the 0.
        double points;
    } cases[] = {
        {"210|10", green, blue, white, yellow, 10},
        {"210", green, blue, white, yellow, nachricht_design::font_points},
        {"", std::nullopt, std::nullopt, std::nullopt, {128, 128, 128}, nachricht_design::font_points},
        {"|12", std::nullopt, std::nullopt, std::nullopt, {128, 128, 128}, nachricht_design::font_points},
        {"123", blue, green, cyan, yellow, nachricht_design::font_points},
        {"414", yellow, blue, yellow, yellow, nachricht_design::font_points},
        // Digits beyond the palette are colour numbers: all but black; a last 0 is white.
        {"090", black, Rgb{9, 0, 0}, white, yellow, nachricht_design::font_points},
        {"537", Rgb{5, 0, 0}, Rgb{3, 0, 0}, Rgb{7, 0, 0}, yellow, nachricht_design::font_points},
        {"2x1", green, black, blue, yellow, nachricht_design::font_points},
        {"2", green, black, green, yellow, nachricht_design::font_points},
        // The size is read from the fifth character on, whatever follows it.
        {"210|8,5", green, blue, white, yellow, 8},
        {"210|11.5pt", green, blue, white, yellow, 11.5},
        {"210|", green, blue, white, yellow, nachricht_design::font_points},
        {"210|0", green, blue, white, yellow, nachricht_design::font_points},
        {"21|10", green, blue, blue, yellow, nachricht_design::font_points},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        const MessageLayout m = messageLayout(
            request(kLine27, qint32(btn_ok), qint32(sym_warning), qint32(500), qint32(500), q(c.col)));
        EXPECT_EQ(m.background, c.background);
        EXPECT_EQ(m.textColour, c.text);
        EXPECT_EQ(m.buttonBackground, c.buttons);
        EXPECT_EQ(m.frameColour, c.frame);
        EXPECT_EQ(m.fontPoints, c.points);
    }
}

TEST(MessageLayout, InputMessage6) {
    const MessageLayout m =
        messageLayout(numberedMessage(MessageTable::input, msg_ks_out_of_range, q(" 0 - 10")));
    // Five lines plus 2, one more than fits the least height, hence 2900 and a button top of 1900.
    // The width 5420 = 800 + 105 * 44 puts the button at (5420 - 1200) / 2 = 2110.
    EXPECT_EQ(m.count, 7);
    EXPECT_EQ(m.width, 5420);
    EXPECT_EQ(m.height, 2900);
    EXPECT_EQ(m.buttons, (std::vector<MessageButtonPlace>{{1, 2110, 1900}}));
}
