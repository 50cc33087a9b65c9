/*
 * Exercises the conversion between numbers and the texts a user reads or types, with a decimal
 * comma. Formatting goes from a Value to a text and may replace the Value with the number shown;
 * the checking and reading methods work on a typed text in place and hand back a flag or a Value.
 * The fixture gives the object under test a recording error report, so a run-time error inside a
 * method turns up as a recorded text with its number and place. Only the static raw step lets such
 * an error out to its caller.
 */
#include "format/werteingabe.h"
#include "support/fakes.h"
#include "support/run_time_error.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
class WerteingabeTest : public ::testing::Test {
protected:
    // Has to stay above w: members are initialised in the order of their declaration, and w is
    // built from this one.
    RecordingErrorReport errors;
    Werteingabe w{errors};

    // Keeps the order of arrival, so one comparison checks the error numbers, the places and the
    // sequence, and also that nothing more was reported.
    std::vector<QString> reportTexts() const {
        std::vector<QString> out;
        for (const auto& r : errors.reports)
            out.push_back(r.tz);
        return out;
    }
};

QString q(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

TEST_F(WerteingabeTest, FormzTextsAndTheValueAsShown) {
    // Mode 1 chooses its decimals by the size of the number: none for the whole 7, two for 12.345,
    // three for 0.012345 and four for 0.0046. The cases for modes 10 and 13 show no 0 before the
    // comma.
    struct Case {
        double value;
        int mode;
        const char* text;
        double shown;
    } cases[] = {
        {2.25, 3, "2,3", 2.3},          // halves away from zero on the decimal digits
        {2.675, 4, "2,68", 2.68},       // the binary value lies below 2.675, its digits do not
        {0.04999999996, 3, "0,1", 0.1}, // nine decimals first, then one
        {1234.5, 4, "1234,50", 1234.5}, // no grouping
        {-0.5, 3, "-0,5", -0.5},
        {7, 1, "7", 7},
        {-3, 1, "-3", -3},
        {7, 11, "7,00", 7},
        {12.345, 1, "12,35", 12.35},
        {0.012345, 1, "0,012", 0.012},
        {0.05, 1, "0,050", 0.05},
        {0.0046, 1, "0,0046", 0.0046},
        {-0.5, 1, "-0,50", -0.5},
        {0.999, 1, "1,00", 1},
        {12.3456, 12, "12,346", 12.346},
        {0.0123456, 12, "0,0123", 0.0123},
        {12.345, 0, "12,345000000", 12.345},
        {0.5, 10, ",500000000", 0.5},
        {-0.5, 13, "-,500000000", -0.5},
        {1.0000000005, 5, "1,000", 1},
        {9.999, 6, "9,9990", 9.999},
        {0.123456, 8, "0,123456", 0.123456},
        {-0.00001, 3, "-0,0", 0},
    };
    for (const Case& c : cases) {
        Value pq = c.value;
        QString z;
        w.formz(pq, z, c.mode);
        EXPECT_EQ(z, q(c.text)) << c.value << " mode " << c.mode;
        ASSERT_TRUE(std::holds_alternative<double>(pq));
        // The value handed back is the number shown, so 2.25 in mode 3 becomes 2.3. This
        // comparison allows a tiny rounding difference and takes -0.0 as equal to 0, so -0.00001,
        // shown as -0,0, passes with either sign of zero.
        EXPECT_DOUBLE_EQ(std::get<double>(pq), c.shown) << c.value << " mode " << c.mode;
    }
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(WerteingabeTest, FormzMode2IsTheNearestWholeNumberHalvesToEven) {
    struct Case {
        double value;
        const char* text;
        qint32 whole;
    } cases[] = {{2.5, "2", 2},           {3.5, "4", 4}, {-2.5, "-2", -2},
                 {1234.49, "1234", 1234}, {0.3, "0", 0}, {684.99999, "685", 685}};
    for (const Case& c : cases) {
        Value pq = c.value;
        QString z;
        w.formz(pq, z, 2);
        EXPECT_EQ(z, q(c.text));
        // Mode 2 changes the type as well: a double goes in and a qint32 comes back, so 684.99999
        // leaves the whole number 685.
        ASSERT_TRUE(std::holds_alternative<qint32>(pq));
        EXPECT_EQ(std::get<qint32>(pq), c.whole);
    }
}

TEST_F(WerteingabeTest, FormzScientificModes) {
    // Mode 12 goes over to the exponent form for very small and very large numbers: 5e-10 and 2e9
    // do, while 12.3456 keeps plain decimals in the test above. Rounding can carry into the
    // exponent, as 9.995e100 becomes 1,00E+101.
    struct Case {
        double value;
        int mode;
        const char* text;
    } cases[] = {
        {123456, 9, "1,23E+05"},     {4.5e-10, 9, "4,50E-10"}, {-123456, 9, "-1,23E+05"},
        {1.235, 9, "1,24E+00"},      {5e-10, 12, "5,00E-10"},  {2e9, 12, "2,00E+09"},
        {9.995e100, 9, "1,00E+101"},
    };
    for (const Case& c : cases) {
        Value pq = c.value;
        QString z;
        w.formz(pq, z, c.mode);
        EXPECT_EQ(z, q(c.text));
        // A number in exponent form comes back as a text and no longer as a double, so a caller
        // has to look at what the Value holds before reading it.
        ASSERT_TRUE(isText(pq));
        EXPECT_EQ(std::get<QString>(pq), q(c.text));
    }
}

TEST_F(WerteingabeTest, FormzZeroTextsLeaveTheValue) {
    // Indexed by the mode, one text for each from 0 to 13. Modes 3 to 8 show mode minus 2
    // decimals, so mode 5 gives 0,000.
    const char* texts[] = {"0",       "0",        "0",         "0,0",       "0,00", "0,000",     "0,0000",
                           "0,00000", "0,000000", "0,0000000", "0,0000000", "0,00", "0,0000000", "0,0000000"};
    for (int mode = 0; mode <= 13; ++mode) {
        Value pq = Fixed();
        QString z;
        w.formz(pq, z, mode);
        EXPECT_EQ(z, q(texts[mode])) << mode;
        EXPECT_TRUE(std::holds_alternative<Fixed>(pq));
        // An empty Value shows the same text as a zero but stays empty; it is not turned into the
        // number 0.
        Value none;
        w.formz(none, z, mode);
        EXPECT_EQ(z, q(texts[mode])) << mode;
        EXPECT_TRUE(isEmpty(none));
    }
}

TEST_F(WerteingabeTest, FormzTinyValuesGiveTheEmptyText) {
    // At nine decimals 0.0000000004 rounds to nothing. The old text in z has to go and pq becomes
    // empty, unlike a true zero, which shows 0,0 in this mode.
    Value pq = 0.0000000004;
    QString z = q("old");
    w.formz(pq, z, 3);
    EXPECT_EQ(z, QString());
    EXPECT_TRUE(isEmpty(pq));

    // Whole numbers show no digit for zero, so in mode 1 a negative value as small shows no sign
    // either, not a lone "-".
    pq = -0.0000000004;
    z = q("old");
    w.formz(pq, z, 1);
    EXPECT_EQ(z, QString());
    EXPECT_TRUE(isEmpty(pq));
    // Ten times larger than the value above, and still nothing is shown when it comes as a text
    // through wertformat.
    z = q("-0.000000004");
    w.wertformat(z, 1);
    EXPECT_EQ(z, QString());
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(WerteingabeTest, FormzWithANegativeModeNeverWritesTheValueBack) {
    struct Case {
        double value;
        int mode;
        const char* text;
    } cases[] = {
        {2.256, -4, "2,26"}, {2.5, -2, "2"}, {123456, -9, "1,23E+05"}, {4e-10, -3, ""}, {7, -11, "7,00"}};
    for (const Case& c : cases) {
        Value pq = c.value;
        QString z;
        w.formz(pq, z, c.mode);
        EXPECT_EQ(z, q(c.text));
        ASSERT_TRUE(std::holds_alternative<double>(pq));
        // The comparison is exact because pq must be untouched. Mode 3 would empty 4e-10 and mode
        // 9 would put a text in place of 123456; the minus sign keeps the shown text and drops
        // only the writing back.
        EXPECT_EQ(std::get<double>(pq), c.value);
    }
}

TEST_F(WerteingabeTest, FormzReportsItsRunTimeErrorsAndReturns) {
    // 3e9 lies above 2147483647, the largest qint32, so mode 2 has no whole number to hand back.
    // It reports overflow, number 6, and pq keeps what it held.
    Value big = 3e9;
    QString z;
    w.formz(big, z, 2);
    EXPECT_EQ(std::get<double>(big), 3e9);
    Value text = q("abc");
    w.formz(text, z, 4);
    EXPECT_EQ(std::get<QString>(text), q("abc"));
    // A Fixed other than zero is formatted like a double and adds no report, so just the two
    // failures before it are recorded below.
    Value fixedValue = Fixed::fromDouble(7.25);
    w.formz(fixedValue, z, 3);
    EXPECT_EQ(z, q("7,3"));
    EXPECT_EQ(reportTexts(), (std::vector<QString>{q(" 6 werteingabe\\formz"), q(" 13 werteingabe\\formz")}));
    ASSERT_EQ(errors.reports.size(), 2u);
    EXPECT_EQ(errors.reports[0].res, error_report);
}

TEST_F(WerteingabeTest, FormzNextToTheLargestDoubleOverflowsWhereTheShownNumberLiesBeyondIt) {
    // Fifteen digits of the largest double round up to 1,79769313486232E+308, above it.
    const double largest = std::numeric_limits<double>::max();
    // Mode 2 fails at the range of qint32, the other three because the number shown does not fit
    // into a double. In those three the text is already in z when the error comes, which is why it
    // is checked although pq stays as it was.
    for (int mode : {2, 4, 0, 1}) {
        Value pq = largest;
        QString z;
        w.formz(pq, z, mode);
        EXPECT_EQ(std::get<double>(pq), largest) << mode;
        if (mode != 2) EXPECT_TRUE(z.startsWith(q("179769313486232000"))) << mode;
    }
    EXPECT_EQ(reportTexts(), std::vector<QString>(4, q(" 6 werteingabe\\formz")));

    // Without the value handed back the text alone is shown.
    errors.reports.clear();
    Value pq = -largest;
    QString z;
    w.formz(pq, z, -3);
    // The number has 309 digits before the comma: fifteen significant ones and 294 zeros to fill
    // up.
    EXPECT_EQ(z, q("-179769313486232") + QString(294, QLatin1Char('0')) + q(",0"));
    EXPECT_TRUE(errors.reports.empty());

    // Just below, the fifteen digits stay within the range: the value is the number shown.
    pq = 1.79769313486231e308;
    w.formz(pq, z, 4);
    EXPECT_EQ(std::get<double>(pq), 1.79769313486231e308);
    EXPECT_EQ(z, q("179769313486231") + QString(294, QLatin1Char('0')) + q(",00"));

    QString text = q("1.7976931348623157e308");
    w.wertformat(text, 2);
    // The report carries the name of the method that was called, so the place tells wertformat
    // from formz.
    EXPECT_EQ(reportTexts(), std::vector<QString>{q(" 6 werteingabe\\wertformat")});
}

TEST_F(WerteingabeTest, FormzTakesTheModesAtTheEndsOfTheIntRangeAsModesFrom13On) {
    // The smallest int has no positive counterpart, so negating it to find the format would
    // overflow. It is expected to show nine decimals and, being negative, to leave the value
    // alone.
    const int smallest = std::numeric_limits<int>::min();
    const int largest = std::numeric_limits<int>::max();
    Value pq = 12.345;
    QString z;
    w.formz(pq, z, smallest);
    EXPECT_EQ(z, q("12,345000000"));
    EXPECT_EQ(std::get<double>(pq), 12.345);
    pq = -0.5;
    w.formz(pq, z, largest);
    EXPECT_EQ(z, q("-,500000000"));
    EXPECT_EQ(std::get<double>(pq), -0.5);
    pq = Fixed();
    w.formz(pq, z, smallest);
    EXPECT_EQ(z, q("0,0000000"));
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(WerteingabeTest, Wertformat) {
    // The input has a decimal point, the output a comma. The mode numbers do not all mean what
    // they mean in formz: mode 6 keeps eight decimals of 0.123456789 here but shows four there,
    // and mode 0 shows a plain 7 without nine decimals.
    struct Case {
        const char* in;
        int mode;
        const char* out;
    } cases[] = {
        {"0.00456", 1, "0,0046"},
        {"0", 1, "0"},
        {"2.5", 2, "2"},
        {"3.5", 2, "4"},
        {"12.345", 1, "12,35"},
        {"7", 1, "7"},
        {"7", 0, "7"},
        {"7.25", 3, "7,3"},
        {"7.25", 4, "7,25"},
        {"0.5", 5, "0,500"},
        {"123456", 9, "1,23E+05"},
        {"0.5", 10, "0,5"},
        {"0.123456789", 6, ",12345679"},
    };
    for (const Case& c : cases) {
        QString z = q(c.in);
        w.wertformat(z, c.mode);
        EXPECT_EQ(z, q(c.out)) << c.in << " mode " << c.mode;
    }
}

TEST_F(WerteingabeTest, WertpruefNormalisesToTheDecimalComma) {
    // f is read on entry and overwritten with the verdict: 9 admits a leading <, 0 refuses it. A
    // comma with nothing behind it turns into a blank, so "5," becomes "5 ", while a missing 0
    // before the comma is put in.
    struct Case {
        const char* in;
        int fIn;
        const char* out;
        int f;
    } cases[] = {
        {"  7.5 ", 0, "7,5", number_ok},      {",5", 0, "0,5", number_ok},
        {"5,", 0, "5 ", number_ok},           {"-,5", 0, "-0,5", number_ok},
        {"-5", 0, "-5", number_ok},           {"1,2,3", 0, nullptr, number_invalid},
        {"5-", 0, nullptr, number_invalid},   {"-", 0, nullptr, number_invalid},
        {",", 0, nullptr, number_invalid},    {"7a", 0, nullptr, number_invalid},
        {"\t5", 0, nullptr, number_invalid},  {"", 0, "", number_empty},
        {"   ", 0, "", number_empty},         {"<0,5", 9, "<0,5", number_ok},
        {"<0,5", 0, nullptr, number_invalid}, {"<", 9, "", number_empty},
        {"< 0.05", 9, "<0,05", number_ok},    {"<-5", 9, nullptr, number_invalid},
    };
    for (const Case& c : cases) {
        QString z = q(c.in);
        int f = c.fIn;
        w.wertpruef(z, f);
        EXPECT_EQ(f, c.f) << c.in;
        // A null out marks a refused text, whose content after the call is left open.
        if (c.out) EXPECT_EQ(z, q(c.out)) << c.in;
    }
    // Ten thousand nines lie far beyond a double, yet the text is accepted without a report; the
    // size matters only to the methods that need the number.
    QString huge(10000, QLatin1Char('9'));
    int f = 0;
    w.wertpruef(huge, f);
    EXPECT_EQ(f, number_ok);
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(WerteingabeTest, WerteingabeTestsTheRange) {
    // Both limits belong to the range: 0 passes against a lower limit of 0 and 10 against an upper
    // one of 10, while 10,01 does not. An empty g2 sets no upper limit. The accepted text comes
    // back with a decimal point, where wertpruef gives a comma.
    struct Case {
        const char* in;
        const char* g1;
        const char* g2;
        int fIn;
        const char* out;
        const char* g2Out;
        int f;
    } cases[] = {
        {"-1", "0", "", 0, "-1", "", number_out_of_range},
        {"0", "0", "", 0, "0", "", number_ok},
        {"0,5", "0", "", 0, "0.5", "", number_ok},
        {"<0,05", "", "", 9, "0.05", "0.1", number_below_limit},
        {"<0,5", "", "", 9, "0.5", "0.1", number_out_of_range},
        {"5-3", "0", "", 0, "5-3", "", number_ok},
        {"1.2.3", "0", "", 0, nullptr, "", number_invalid},
        {"<-1", "", "", 9, nullptr, "0.1", number_invalid},
        {"", "0", "", 0, "", "", number_empty},
        {"10", "1", "10", 0, "10", "10", number_ok},
        {"10,01", "1", "10", 0, "10.01", "10", number_out_of_range},
    };
    for (const Case& c : cases) {
        QString z = q(c.in);
        // g2 is an output too, so each case needs its own copy. With 9 in f the empty limit is
        // replaced by 0.1, and the number behind < is measured against it: 0.05 counts as below
        // the limit, 0.5 as out of range.
        QString g2 = q(c.g2);
        int f = c.fIn;
        w.werteingabe(z, q(c.g1), g2, f);
        EXPECT_EQ(f, c.f) << c.in;
        EXPECT_EQ(g2, q(c.g2Out)) << c.in;
        if (c.out) EXPECT_EQ(z, q(c.out)) << c.in;
    }
}

TEST_F(WerteingabeTest, StrzahlReadsTextsBack) {
    // Reading stops at the first character that no longer fits, so "1,2,3" gives 1.2 and "abc"
    // gives 0. A leading < is passed over, and the text itself stays as typed.
    struct Case {
        const char* in;
        double value;
    } cases[] = {{",5", 0.5}, {"<0,05", 0.05},  {"12,5", 12.5}, {"1,2,3", 1.2},
                 {"abc", 0},  {" 7,5000", 7.5}, {"5 ", 5}};
    for (const Case& c : cases) {
        QString z = q(c.in);
        Value pq;
        w.strzahl(z, pq);
        EXPECT_EQ(z, q(c.in));
        ASSERT_TRUE(std::holds_alternative<double>(pq)) << c.in;
        EXPECT_DOUBLE_EQ(std::get<double>(pq), c.value) << c.in;
    }
    QString empty;
    // Starts with a number so that the test sees the empty text clear it.
    Value pq = 3.0;
    w.strzahl(empty, pq);
    EXPECT_TRUE(isEmpty(pq));

    // A text with an exponent takes another path: it is rewritten with a comma and two decimals,
    // and pq receives that same text instead of a double.
    QString sci = q("1.5E-06");
    w.strzahl(sci, pq);
    EXPECT_EQ(sci, q("1,50E-06"));
    EXPECT_EQ(std::get<QString>(pq), q("1,50E-06"));
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(WerteingabeTest, StrzahlReportsANumberBeyondTheDoubleRange) {
    QString huge(10000, QLatin1Char('9'));
    Value pq;
    w.strzahl(huge, pq);
    EXPECT_TRUE(isEmpty(pq));
    // Letters alone read as 0, as "abc" does above, but the E leads to the exponent form, where a
    // text that is no number raises error 13.
    QString notANumber = q("xE");
    w.strzahl(notANumber, pq);
    EXPECT_EQ(reportTexts(),
              (std::vector<QString>{q(" 6 werteingabe\\strzahl"), q(" 13 werteingabe\\strzahl")}));
}

TEST_F(WerteingabeTest, WerteingabeReportsANumberBeyondTheDoubleRangeAndItsUnguardedStepRaisesIt) {
    const QString huge(400, QLatin1Char('9'));
    QString z = huge;
    QString g2;
    int f = 0;
    w.werteingabe(z, q("0"), g2, f);
    // The report is the only sign of the overflow, since f comes back as number_ok.
    EXPECT_EQ(f, number_ok);
    EXPECT_EQ(reportTexts(), (std::vector<QString>{q(" 6 werteingabe\\werteingabe")}));

    z = huge;
    f = 0;
    // The static step has no report to write to, so the same overflow reaches the caller as a
    // run-time error. A malformed text is still answered through f, and the count of reports stays
    // at the one from before.
    EXPECT_EQ(runTimeErrorOf([&] { Werteingabe::werteingabeRaw(z, q("0"), g2, f); }), rt::overflow);
    z = q("9,9,9");
    Werteingabe::werteingabeRaw(z, q("0"), g2, f);
    EXPECT_EQ(f, number_invalid);
    EXPECT_EQ(errors.reports.size(), 1u);
}

TEST_F(WerteingabeTest, Formstr) {
    // st is the number of decimals, from 0 to 4 in these cases; 5 leaves the text as it is. With 0
    // the decimals are cut off, so 12,7 gives 12, while 1 rounds 7,25 to 7,3. An empty text counts
    // as zero.
    struct Case {
        const char* in;
        int st;
        const char* out;
    } cases[] = {
        {"12,5", 4, "12,5000"}, {"", 4, "0,0000"},   {"0", 2, "0,00"},    {"12,7", 0, "12"},
        {"12", 0, "12"},        {"5 ", 4, "5,0000"}, {"-0,5", 1, "-0,5"}, {"0,00005", 4, "0,0001"},
        {"2,5", 5, "2,5"},      {"7,25", 1, "7,3"},  {"", 0, "0"},
    };
    for (const Case& c : cases) {
        QString z = q(c.in);
        w.formstr(z, c.st);
        EXPECT_EQ(z, q(c.out)) << c.in;
    }
    EXPECT_TRUE(errors.reports.empty());
    // A text that cannot be converted is reported and stays as typed.
    QString bad = q("abc");
    w.formstr(bad, 4);
    EXPECT_EQ(bad, q("abc"));
    QString huge(400, QLatin1Char('9'));
    w.formstr(huge, 4);
    EXPECT_EQ(reportTexts(),
              (std::vector<QString>{q(" 13 werteingabe\\formstr"), q(" 6 werteingabe\\formstr")}));
}

TEST_F(WerteingabeTest, StrangeTypedTextsNeverEscape) {
    const QString texts[] = {QString(10000, QLatin1Char('9')),
                             q("-"),
                             q(","),
                             q("\x01\x02\r\n"),
                             q("<"),
                             q("E"),
                             q("1E999"),
                             q("--"),
                             q(",,"),
                             QString(3, QChar(0x00e4))};
    for (const QString& t : texts) {
        // The methods rewrite their argument, so the typed text is put back before each one that
        // reads it. No results are checked here: the test passes as long as no exception gets out.
        QString z = t;
        int f = 0;
        w.wertpruef(z, f);
        z = t;
        QString g2;
        f = 9;
        w.werteingabe(z, q("0"), g2, f);
        z = t;
        Value pq;
        w.strzahl(z, pq);
        z = t;
        w.formstr(z, 4);
        z = t;
        w.wertformat(z, 1);
        // pq is whatever strzahl left behind, which may be a number, a text or nothing, so formz
        // meets all of these kinds.
        w.formz(pq, z, 4);
    }
    SUCCEED();
}
