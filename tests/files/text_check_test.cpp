/*
 * Pins down a character filter in three forms: a predicate on one key code, a routine that works
 * in place on a key code held in a Value, and one that strips a whole text. The first test states
 * the accepted set as a rule and compares it with every code from 0 to 255, then tries codes
 * outside that range.
 */
#include "files/text_check.h"
#include "support/run_time_error.h"

#include <gtest/gtest.h>

TEST(TextCheck, TheKeysItTakes) {
    for (int code = 0; code <= 255; ++code) {
        const bool printable = code >= 32 && code <= 125 && code != '"';
        const bool umlaut =
            code == 196 || code == 214 || code == 220 || code == 228 || code == 246 || code == 252;
        const bool editing = code == 3 || code == 22 || code == 8;
        EXPECT_EQ(textKeyAccepted(code), printable || umlaut || editing) << code;
    }
    for (const int refused : {13, 9, 24, 26, 1, 34, 126, 127, 223, 233, 128, -1, 300})
        EXPECT_FALSE(textKeyAccepted(refused)) << refused;
}

TEST(TextCheck, TheKeyCodeAsAValue) {
    Value ka = qint32(65);
    text_check(ka);
    EXPECT_EQ(valueToDouble(ka), 65);
    ka = qint32(34);
    text_check(ka);
    EXPECT_EQ(valueToDouble(ka), 0);
    ka = QStringLiteral("252");
    text_check(ka);
    EXPECT_EQ(valueToDouble(ka), 252);
    // A fraction is refused, not rounded: 65.5 gives 0 although 65 and 66 would both pass.
    ka = 65.5;
    text_check(ka);
    EXPECT_EQ(valueToDouble(ka), 0);
    ka = Value();
    text_check(ka);
    EXPECT_EQ(valueToDouble(ka), 0);
    EXPECT_EQ(runTimeErrorOf([] {
                  Value text = QStringLiteral("A");
                  text_check(text);
              }),
              rt::type_mismatch);
}

TEST(TextCheck, InsertedTextKeepsOnlyWhatTypingCould) {
    // What is refused vanishes without a replacement, so the blanks on either side of ~ end up
    // next to each other.
    EXPECT_EQ(acceptedText(QString::fromUtf8("Kühler \"Nord\" ~ Straße\r\n2\téß€ł")),
              QString::fromUtf8("Kühler Nord  Strae2"));
    EXPECT_EQ(acceptedText(QString::fromUtf8("ÄÖÜäöü {}|")), QString::fromUtf8("ÄÖÜäöü {}|"));
    // Ctrl+C, Ctrl+V and Backspace are keys, not characters of a text.
    EXPECT_EQ(acceptedText(QStringLiteral("a\x03\x16\x08z")), QStringLiteral("az"));
}
