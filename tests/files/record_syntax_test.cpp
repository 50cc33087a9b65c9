/*
 * Tests the code that turns texts and numbers into comma-separated records and back, from single
 * characters up to whole files. The Windows-1252 conversion and the text form of numbers are
 * checked first, since both the writer and the reader depend on them. Writer and reader are then
 * held against the same sample file, one producing its bytes and the other taking them apart, and
 * against each other in round trips. The remaining tests fix how the reader treats loosely formed
 * input, and where and why it stops.
 */
#include "files/record_syntax.h"
#include "support/run_time_error.h"
#include "support/sample_files.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <variant>
#include <vector>

namespace {
// One expected read: a text or a number.
using Field = std::variant<QString, double>;

// Only the alternative held by each entry of kinds matters, its value is ignored, so a list of
// expected results can serve as the list of reads. The first failed read ends the loop. The result
// is then shorter than kinds, and a comparison with the expected list fails by its length.
std::vector<Field> readAs(RecordReader& reader, const std::vector<Field>& kinds) {
    std::vector<Field> out;
    for (const Field& kind : kinds) {
        if (std::holds_alternative<QString>(kind)) {
            const auto t = reader.readText();
            if (!t) break;
            out.emplace_back(*t);
        } else {
            const auto n = reader.readNumber();
            if (!n) break;
            out.emplace_back(*n);
        }
    }
    return out;
}

QString T(const char16_t* s) {
    return QString::fromUtf16(s);
}
} // namespace

TEST(Windows1252, EveryByteComesBackUnchanged) {
    QByteArray all;
    // The loop includes the bytes to which Windows-1252 assigns no character, such as 0x81. They
    // too need a character of their own, or the way back could not tell them apart.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = decodeWindows1252(all);
    // One character per byte; a decoder that dropped or joined bytes is caught here before the
    // round trip is compared.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
}

TEST(Windows1252, CharactersOfTheFiles) {
    struct Case {
        const char16_t* text;
        // Bytes are given as hex escapes so that the encoding of the source does not matter. The
        // literal is split after \xB0 because a hex escape swallows every hex digit that follows,
        // and the C of °C is one.
        const char* bytes;
    } cases[] = {
        {u"ÄÖÜäöüß", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF"},
        {u"25 °C, µS/cm", "25 \xB0"
                          "C, \xB5S/cm"},
        {u"€ „x“ – — ‰ Š Ÿ ™", "\x80 \x84x\x93 \x96 \x97 \x89 \x8A \x9F \x99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeWindows1252(T(c.text)), QByteArray(c.bytes));
        EXPECT_EQ(decodeWindows1252(c.bytes), T(c.text));
    }
}

TEST(Windows1252, CharacterItCannotHoldIsAQuestionMark) {
    // Greek, a character beyond 16 bits (two halves, one character), a lone half, a control character
    // whose byte Windows-1252 gives to the euro sign.
    EXPECT_EQ(encodeWindows1252(T(u"Ω-\U0001F600-") + QChar(0xD800) + QChar(0x80)), QByteArray("?-?-??"));
}

TEST(NumberField, ShortestExactForm) {
    struct Case {
        // Units are ten-thousandths: 72500 is 7.25, and 1 is 0.0001, the smallest step. The lowest
        // qint64 is listed because its magnitude does not fit a positive qint64, so code that
        // simply negates it before printing would overflow.
        qint64 units;
        const char* text;
    } cases[] = {
        {3500000, "350"},
        {75000, "7.5"},
        {72500, "7.25"},
        {-22500, "-2.25"},
        {0, "0"},
        {5000, "0.5"},
        {-5000, "-0.5"},
        {1, "0.0001"},
        {12345678, "1234.5678"},
        {std::numeric_limits<qint64>::max(), "922337203685477.5807"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberFieldText(Fixed::fromUnits(c.units)), QLatin1String(c.text));
}

TEST(NumberField, ValueExactUpToFourDecimals) {
    struct Case {
        const char* text;
        qint64 units;
    } cases[] = {
        {"350", 3500000},
        {"-2.25", -22500},
        {".5", 5000},
        {"5.", 50000},
        {"-0", 0},
        {"007.50000", 75000},
        {"549755813888.0001", 5497558138880001},
        {"-549755813888.0003", -5497558138880003},
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"-922337203685477.5808", std::numeric_limits<qint64>::min()},
        {"0000000000000000000001.5", 15000},
        // More decimals than a stored value holds: the double's exact binary value rounded, as always.
        {"0.00015", 1},
        {"0.00025", 3},
        {"7.12345", 71235},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberFieldValue(c.text).units(), c.units) << c.text;
    // The first two lie one unit outside the qint64 range. 1000000000000000 has few digits, but
    // times 10000 it is 10^19, above the limit of about 9.22 * 10^18. The fourth has five
    // decimals, so the overflow must also be noticed for texts longer than four decimals.
    const struct {
        const char* text;
        int error;
    } refused[] = {
        {"922337203685477.5808", rt::overflow},
        {"-922337203685477.5809", rt::overflow},
        {"1000000000000000", rt::overflow},
        {"99999999999999999999.00001", rt::overflow},
        {"1e3", rt::type_mismatch},
        {"", rt::type_mismatch},
    };
    for (const auto& c : refused)
        EXPECT_EQ(runTimeErrorOf([&] { numberFieldValue(c.text); }), c.error) << c.text;
}

// A whole number such as 350 is written as it stands, whereas fromUnits(75000) is 7.5. Comparing
// all bytes fixes the quotes, commas, line ends and encoding at once.
TEST(RecordWriter, WritesTheSampleFile) {
    RecordWriter w;
    w.text(u"Probe 1, Brunnen").number(350).text(u"Bemerkung\r\nzweite Zeile").endRecord();
    w.text(u"").number(Fixed::fromUnits(75000)).number(Fixed::fromUnits(-22500)).number(Fixed()).endRecord();
    w.text(u"Härte in °dH, Leitfähigkeit in µS/cm, 5 € „netto“").endRecord();
    EXPECT_EQ(w.bytes(), sampleFile("records.txt"));
}

TEST(RecordReader, ReadsTheSampleFileBack) {
    RecordReader r = RecordReader(sampleFile("records.txt"));
    // The fields form one flat list, because the reader does not report where a record ends; the
    // caller has to know how many fields belong to it.
    const std::vector<Field> expected = {
        T(u"Probe 1, Brunnen"),
        350.0,
        T(u"Bemerkung\r\nzweite Zeile"),
        T(u""),
        7.5,
        -2.25,
        0.0,
        T(u"Härte in °dH, Leitfähigkeit in µS/cm, 5 € „netto“"),
    };
    EXPECT_EQ(readAs(r, expected), expected);
    // The last read must also have consumed the line end after its field, otherwise one more empty
    // field would seem to follow.
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.stop(), RecordReader::Stop::none);
}

// A read takes the field together with the comma or line end behind it. In "1\r\n\r\n2" the first
// line end belongs to the 1, so the second one closes an empty field. In "5," the comma announces
// another field, so the reader is not at its end until the empty text has been read.
TEST(RecordReader, ReadingRules) {
    struct Case {
        const char* what;
        QByteArray text;
        std::vector<Field> fields;
    } cases[] = {
        {"blanks before a field skipped", "   \"a b\" ,  5  \r\n", {T(u"a b"), 5.0}},
        {"quoted text keeps its blanks and commas", "\"  a, b  \"", {T(u"  a, b  ")}},
        {"rest after the closing quote skipped", "\"abc\"xyz,next\r\n", {T(u"abc"), T(u"next")}},
        {"rest skipped up to the line end", "\"abc\" 1 2\r\n\"d\"", {T(u"abc"), T(u"d")}},
        {"unquoted text loses trailing blanks only", "\tx y\t  ,z", {T(u"\tx y\t"), T(u"z")}},
        {"line ends inside quotes belong to the text", "\"a\r\nb\nc\rd\",1", {T(u"a\r\nb\nc\rd"), 1.0}},
        {"fields whatever lines they stand on", "1\r\n\"a\"\r\n2,\"b\"", {1.0, T(u"a"), 2.0, T(u"b")}},
        {"LF and CR alone end a line", "1\n\"a\"\r2\r\n\"b\"", {1.0, T(u"a"), 2.0, T(u"b")}},
        {"empty fields", "\"\",,\r\nx", {T(u""), T(u""), T(u""), T(u"x")}},
        {"a blank line is an empty field", "1\r\n\r\n2", {1.0, T(u""), 2.0}},
        {"a comma at the end leaves an empty field", "5,", {5.0, T(u"")}},
        {"a double quote inside an unquoted field is kept", "ab\"c,d", {T(u"ab\"c"), T(u"d")}},
        {"numbers with a point", ".5,5.,-2.25,0,-.5,007.50", {0.5, 5.0, -2.25, 0.0, -0.5, 7.5}},
        {"a decimal comma makes two fields", "7,5", {7.0, 5.0}},
    };
    for (const auto& c : cases) {
        RecordReader r(c.text);
        EXPECT_EQ(readAs(r, c.fields), c.fields) << c.what;
        EXPECT_TRUE(r.atEnd()) << c.what;
        EXPECT_EQ(r.stop(), RecordReader::Stop::none) << c.what;
    }
}

// The number in front of each text shows that line ends inside quotes do not shift the fields that
// follow. If one text were cut short, the next readNumber would meet its remainder.
TEST(RecordReader, TextWrittenIsTextRead) {
    const QString texts[] = {T(u""), T(u"a,b"), T(u"Zeile 1\r\nZeile 2\r\n"), T(u"  Blanks  "),
                             T(u"Öl 15 °C µ")};
    RecordWriter w;
    for (const QString& t : texts)
        w.number(Fixed::fromUnits(-12345)).text(t).endRecord();
    RecordReader r = RecordReader(w.bytes());
    for (const QString& t : texts) {
        // The read returns an optional, and an empty one never equals a value, so a failed read
        // fails the comparison as well.
        EXPECT_EQ(r.readNumber(), -1.2345);
        EXPECT_EQ(r.readText(), t);
    }
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, StopsAtTheFirstFieldItCannotRead) {
    using Stop = RecordReader::Stop;
    struct Case {
        const char* what;
        QByteArray text;
        std::vector<Field> fields; // the last one is the one that stops the reader
        Stop stop;
        // Counted from 0 and pointing at the start of the failed field, after any skipped blanks:
        // in the second case the blanks stand at 9 and 10 and the x at 11.
        qsizetype offset;
        int line;
    } cases[] = {
        {"missing closing quote",
         "1,\"a\"\r\n2,\"bc\r\n3,",
         {1.0, T(u""), 2.0, T(u"")},
         Stop::missing_quote,
         9,
         2},
        {"text is not a number",
         "1,\"a\"\r\n\r\n  x1",
         {1.0, T(u""), T(u""), 0.0},
         Stop::not_a_number,
         11,
         3},
        {"an empty field is not a number", "1,,2", {1.0, 0.0}, Stop::not_a_number, 2, 1},
        {"exponent is not read", "1e3", {0.0}, Stop::not_a_number, 0, 1},
        {"sign alone", "-", {0.0}, Stop::not_a_number, 0, 1},
        {"grouped digits", "1 000", {0.0}, Stop::not_a_number, 0, 1},
        {"too large for a number", QByteArray(400, '9'), {0.0}, Stop::not_a_number, 0, 1},
        {"file ends inside a record", "5,\"a\"\r\n6", {5.0, T(u""), 6.0, T(u"")}, Stop::end_of_text, 8, 2},
    };
    for (const auto& c : cases) {
        RecordReader r(c.text);
        const auto read = readAs(r, c.fields);
        // Exactly the last read fails; a smaller size would mean that the reader had stopped too
        // early.
        EXPECT_EQ(read.size(), c.fields.size() - 1) << c.what;
        EXPECT_EQ(r.stop(), c.stop) << c.what;
        EXPECT_EQ(r.stopOffset(), c.offset) << c.what;
        EXPECT_EQ(r.stopLine(), c.line) << c.what;
        // A stopped reader reads nothing more.
        EXPECT_FALSE(r.readText()) << c.what;
        // Both kinds of read are tried, since x1 would be a valid text after it was refused as a
        // number. The reason for the stop must survive these extra calls.
        EXPECT_FALSE(r.readNumber()) << c.what;
        EXPECT_EQ(r.stop(), c.stop) << c.what;
    }
}

// The value, 10^-401, lies below the smallest double and becomes 0, unlike the 400 nines above,
// which are refused as too large.
TEST(RecordReader, TinyNumberIsZero) {
    RecordReader r("0." + QByteArray(400, '0') + "1");
    EXPECT_EQ(r.readNumber(), 0.0);
}

TEST(RecordReader, AnyBytesEndInAFewReadsPerCharacter) {
    // Every read that succeeds takes at least one character or a pending comma, so no input can keep a
    // reading loop going for more reads than it has characters, plus one.
    std::mt19937 random(20240611);
    // The alphabet favours the characters that steer the reader, so half of the rounds reach its
    // odd corners often. It contains a zero byte, so its length comes from sizeof, less the
    // terminating zero.
    const char alphabet[] = "\",\r\n 0123.-ab\x00\xFF\x81";
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int size = static_cast<int>(random() % 40);
        for (int i = 0; i < size; ++i)
            bytes +=
                round % 2 ? static_cast<char>(random() % 256) : alphabet[random() % (sizeof alphabet - 1)];
        RecordReader r = RecordReader(bytes);
        int reads = 0;
        // One read beyond the allowed number is let through, so a reader that makes no progress
        // fails the check below instead of looping forever.
        while (!r.atEnd() && reads <= size + 1) {
            const bool ok = random() % 2 ? r.readText().has_value() : r.readNumber().has_value();
            ++reads;
            if (!ok) break;
        }
        EXPECT_LE(reads, size + 1) << bytes.toHex().constData();
        EXPECT_TRUE(r.atEnd() || r.stop() != RecordReader::Stop::none) << bytes.toHex().constData();
    }
}

// The first double quote after the opening one closes a text and the rest is skipped, so a name
// written with its quotes would come back as "Probe " only. The replacement loses the kind of
// quote but keeps the words.
TEST(RecordWriter, ADoubleQuoteInATextIsWrittenAsAnApostrophe) {
    RecordWriter w;
    w.text(QStringLiteral("Probe \"Nord\"")).number(qint64(2)).endRecord();
    EXPECT_EQ(w.bytes(), QByteArray("\"Probe 'Nord'\",2\r\n"));
    RecordReader r(w.bytes());
    EXPECT_EQ(r.readText(), QStringLiteral("Probe 'Nord'"));
    EXPECT_EQ(r.readNumber(), 2);
}
