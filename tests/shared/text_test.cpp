/*
 * Checks the text helpers: trimming, two number readers, the error report line and cutting out
 * part of a text. The readers differ in strictness: leadingNumber takes as much of the front as
 * forms a number and gives 0 when there is none, while parseWholeNumber wants the entire text to
 * be a number and otherwise gives a result that tests false. Both throw when the value is too
 * large for a double and give 0 when it is too small.
 */
#include "shared/runtime_error.h"
#include "shared/text.h"

#include <gtest/gtest.h>

TEST(Text, TrimRemovesBlanksOnly) {
    EXPECT_EQ(trimBlanks(QStringLiteral("  7,5  ")), QStringLiteral("7,5"));
    // Tabs and line ends count as content, so the blank between them is not at an edge and stays.
    EXPECT_EQ(trimBlanks(QStringLiteral("\t7 \r\n")), QStringLiteral("\t7 \r\n"));
    EXPECT_EQ(trimBlanks(QStringLiteral("    ")), QString());
    EXPECT_EQ(trimLeadingBlanks(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(trimTrailingBlanks(QStringLiteral("  a ")), QStringLiteral("  a"));
}

// Blanks inside the number are skipped, so " - 2 . 5" is -2.5; a comma ends it, so "1,5" is 1; an
// exponent without digits is dropped, so "2e-x" is 2.
TEST(Text, LeadingNumberReadsAsFarAsTheTextFormsANumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"5.", 5},          {".5", 0.5},     {"5-3", 5},     {"1,5", 1},         {"abc", 0}, {"", 0},
        {" - 2 . 5", -2.5}, {"-.25", -0.25}, {"2E3", 2000},  {"1e-05", 1e-5},    {"2E", 2},  {"2e-x", 2},
        {"-", 0},           {"+7", 7},       {"1.5.3", 1.5}, {"0.0001", 0.0001},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Text, NumbersBeyondTheDoubleRangeOverflow) {
    EXPECT_THROW(leadingNumber(QString(10000, QLatin1Char('9'))), RuntimeError);
    EXPECT_THROW(leadingNumber(QStringLiteral("1e400")), RuntimeError);
    EXPECT_EQ(leadingNumber(QStringLiteral("1e-400")), 0);
    EXPECT_EQ(leadingNumber(QStringLiteral("0.") + QString(5000, QLatin1Char('0')) + QStringLiteral("1")), 0);
    EXPECT_THROW(parseWholeNumber(QString(400, QLatin1Char('9'))), RuntimeError);

    // Exponents at the ends of the 64-bit range, with digits before the point that add to them.
    const char* overflowing[] = {"1E9223372036854775807", "100e9223372036854775807",
                                 "0.001e9223372036854775807", "5e99999999999999999999"};
    // In "100e9223372036854775807" the digits before the point would push the exponent past the
    // 64-bit maximum; a sum that wrapped to negative would look like a tiny number instead of an
    // overflow.
    for (const char* text : overflowing) {
        EXPECT_THROW(leadingNumber(QLatin1String(text)), RuntimeError) << text;
        EXPECT_THROW(parseWholeNumber(QLatin1String(text)), RuntimeError) << text;
    }
    const char* underflowing[] = {"1E-9223372036854775808", "100e-9223372036854775807",
                                  "5e-99999999999999999999"};
    for (const char* text : underflowing) {
        EXPECT_EQ(leadingNumber(QLatin1String(text)), 0) << text;
        EXPECT_EQ(parseWholeNumber(QLatin1String(text)), 0.0) << text;
    }
}

TEST(Text, WholeNumberTexts) {
    EXPECT_EQ(parseWholeNumber(QStringLiteral(" 12,5 ")), 12.5);
    EXPECT_EQ(parseWholeNumber(QStringLiteral("-0.5")), -0.5);
    EXPECT_EQ(parseWholeNumber(QStringLiteral(",5")), 0.5);
    EXPECT_EQ(parseWholeNumber(QStringLiteral("5 ")), 5);
    EXPECT_EQ(parseWholeNumber(QStringLiteral("1,5E-06")), 1.5e-6);
    // The second comma rejects the whole text, where leadingNumber would stop at the first and
    // read 1.
    EXPECT_FALSE(parseWholeNumber(QStringLiteral("1,2,3")));
    EXPECT_FALSE(parseWholeNumber(QStringLiteral("<0,5")));
    EXPECT_FALSE(parseWholeNumber(QStringLiteral("-")));
    EXPECT_FALSE(parseWholeNumber(QStringLiteral(",")));
    EXPECT_FALSE(parseWholeNumber(QStringLiteral("2E")));
}

TEST(Text, ErrorReportTextHasTheBlankOfTheSignPosition) {
    EXPECT_EQ(errorReportText(6, QStringLiteral(" werteingabe\\formz")),
              QStringLiteral(" 6 werteingabe\\formz"));
    // The minus takes the place that the blank holds before a positive number.
    EXPECT_EQ(errorReportText(-5, QStringLiteral(" x")), QStringLiteral("-5 x"));
    EXPECT_EQ(midFrom1(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
}
