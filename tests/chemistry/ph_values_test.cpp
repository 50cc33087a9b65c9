/*
 * Exercises three pH calculations of subcalc on one prepared analysis: the conversion to 25
 * degrees, the polynomial over the capacity ratio and the pH from Ks8,2. Each test fills the
 * fixture's state, calls one calculation directly and compares the display text and the stored
 * value in ten-thousandths separately. The two may disagree: the text is rounded, and it can be
 * emptied or replaced by a limit while the value stays. Table cases start with reset(), because
 * the calculations read and write the same state and an earlier result would otherwise leak into
 * the next case.
 */
#include "results_fixture.h"

namespace {
using PhValuesTest = ResultsTest;
}

// The pH shifts by 0.01 per degree away from 25: 7.5 at 10 degrees gives 7.5 - 15 x 0.01 = 7.35,
// and 7.1234 at 37.3 degrees gives 7.1234 + 0.123 = 7.2464.
TEST_F(PhValuesTest, PhAt25Degrees) {
    struct Case {
        double ph;
        double temp;
        const char* text;
        qint64 stored;
    } cases[] = {
        {7.5, 10, "7,35", 73500},
        {7.5, 25, "7,50", 75000},
        {7.1234, 37.3, "7,25", 72464}, // the stored value keeps what the text rounds
        {8.005, 25, "8,01", 80050},    // display rounding goes half away from zero
    };
    for (const Case& c : cases) {
        reset();
        typed(field::ph, c.ph);
        typed(field::temp, c.temp);
        calc.ph_beit();
        EXPECT_EQ(text(field::ph25), q(c.text)) << c.ph << " " << c.temp;
        EXPECT_EQ(units(field::ph25), c.stored) << c.ph << " " << c.temp;
    }
}

TEST_F(PhValuesTest, PhAt25DegreesNeedsPhAndTemperatureAndEmptiesOnlyTheText) {
    for (int missing : {field::ph, field::temp}) {
        reset();
        typed(field::ph, 7.5);
        typed(field::temp, 10);
        state.clearField(missing);
        // An old result must be in place first, or the test could not tell a kept value from one
        // that was never there.
        result(field::ph25, 7.35);
        calc.ph_beit();
        EXPECT_EQ(text(field::ph25), QString());
        EXPECT_EQ(units(field::ph25), 73500);
    }
}

// The ratio is r = Ks4,3 / (Ks4,3 - Ks8,2 + Kb8,2): 2 / (2 - 0.2) = 1.1111 and 2 / (2 + 0.3) =
// 0.8696. The conductivity picks the coefficient set, and 1000.0001 is the first four-decimal
// value beyond the fresh-water bound.
TEST_F(PhValuesTest, PolynomialPhOfTheCapacityRatio) {
    struct Case {
        double ks43, ks82, kb82, lf;
        const char* text;
        qint64 stored;
    } cases[] = {
        {2.0, 0.2, 0, 500, "9,40", 94032},  // r = 1.1111, fresh-water set
        {2.0, 0.2, 0, 1500, "9,19", 91937}, // saline set
        {2.0, 0, 0.3, 1000, "7,24", 72448}, // r = 0.8696; 1000 uS/cm still fresh
        {2.0, 0, 0.3, 1000.0001, "7,20", 72027},
        {2.0, 0, 0.3, 0, "7,24", 72448},       // no conductivity counts as 0
        {7.0, 0.0001, 0, 0, "8,30", 82986},    // r just above 1: 8.2985 at r = 1
        {7.0, 0.0001, 0, 2000, "8,17", 81728}, // 8.1727 at r = 1
        {1.21, 0.21, 0, 0, "9,78", 97822},     // r = 1.21 exactly is still computed
    };
    for (const Case& c : cases) {
        reset();
        typed(field::ks43, c.ks43);
        // Zero in the table means not entered, so the field keeps its empty text; typed(…, 0)
        // would leave the text 0,0000 instead.
        if (c.ks82) typed(field::ks82, c.ks82);
        if (c.kb82) typed(field::kb82, c.kb82);
        if (c.lf) typed(field::lf, c.lf);
        calc.ph_aus_ksr();
        EXPECT_EQ(text(field::ph_poly), q(c.text)) << c.ks43 << " " << c.ks82 << " " << c.kb82 << " " << c.lf;
        EXPECT_EQ(units(field::ph_poly), c.stored) << c.ks43 << " " << c.ks82 << " " << c.kb82 << " " << c.lf;
        EXPECT_EQ(caption(21), q(c.text));
    }
}

// Here r = 1.21 / 0.9999 = 1.21012, just past the last computed ratio of 1.21. The earlier stored
// value survives, so it no longer matches the text.
TEST_F(PhValuesTest, PolynomialBeyondItsRangeShowsOnlyTheLimitText) {
    typed(field::ks43, 1.21);
    typed(field::ks82, 0.2101);
    state.values[field::ph_poly] = Fixed::fromDouble(9.4032);
    calc.ph_aus_ksr();
    EXPECT_EQ(text(field::ph_poly), q(">9,6"));
    EXPECT_EQ(caption(21), q(">9,6"));
    EXPECT_EQ(units(field::ph_poly), 94032);
}

// A pH below 4.5 blocks the calculation but a missing pH does not; Ks4,3 and one of the other two
// capacities are required. Unlike the range limit, a failed precondition also zeroes the stored
// value.
TEST_F(PhValuesTest, PolynomialPreconditions) {
    struct Case {
        double ph, ks43, ks82, kb82;
        bool computed;
    } cases[] = {
        {4.4, 2.0, 0.2, 0, false}, {4.5, 2.0, 0.2, 0, true}, {0, 2.0, 0.2, 0, true},
        {7.5, 0, 0, 0.3, false},   {7.5, 2.0, 0, 0, false},
    };
    for (const Case& c : cases) {
        reset();
        if (c.ph) typed(field::ph, c.ph);
        if (c.ks43) typed(field::ks43, c.ks43);
        if (c.ks82) typed(field::ks82, c.ks82);
        if (c.kb82) typed(field::kb82, c.kb82);
        state.values[field::ph_poly] = Fixed::fromDouble(9.1);
        state.value_texts[field::ph_poly] = q("9,10");
        calc.ph_aus_ksr();
        if (c.computed) {
            EXPECT_EQ(caption(21), q("9,40")) << c.ph;
        } else {
            EXPECT_EQ(text(field::ph_poly), QString()) << c.ph << " " << c.ks43;
            EXPECT_EQ(units(field::ph_poly), 0);
            EXPECT_EQ(caption(21), QString());
        }
    }
}

// The denominator Ks4,3 - Ks8,2 is 0 for the first value and -0.0005 for the second, so no usable
// ratio exists and the old caption has to go as well.
TEST_F(PhValuesTest, PolynomialWithoutRatioWhenKs43IsNotAboveTheStandInKs82) {
    // A typed zero Ks8,2 stands as 0.001 without its check against Ks4,3.
    for (double ks43 : {0.001, 0.0005}) {
        reset();
        typed(field::ks43, ks43);
        state.values[field::ks82] = Fixed::fromDouble(0.001);
        state.value_texts[field::ks82] = q("0,0000");
        captions.setLabel2Caption(21, q("9,40"));
        calc.ph_aus_ksr();
        EXPECT_EQ(text(field::ph_poly), QString()) << ks43;
        EXPECT_EQ(units(field::ph_poly), 0);
        EXPECT_EQ(caption(21), QString());
        EXPECT_TRUE(errors.reports.empty());
    }
}

// The result is 11 + log10(Ks8,2): 0.002 gives 8.3010 and 10 gives 12. Below 0.002 the value is
// set to 8.2, and above 12.5 it is held at 12.5, as for 40, which would give 12.602.
TEST_F(PhValuesTest, PhFromKs82) {
    struct Case {
        double ks82;
        const char* text;
        qint64 stored;
    } cases[] = {
        {0.002, "8,30", 83010},                          // the bound itself is computed
        {0.0019, "<8,2", 82000}, {0.001, "<8,2", 82000}, // the stand-in of a typed zero
        {1.0, "11,00", 110000},  {10, "12,00", 120000},  {31.6, "12,50", 124997}, // 12.4997 is below the cap
        {40, ">12,50", 125000},
    };
    for (const Case& c : cases) {
        reset();
        typed(field::ks82, c.ks82);
        calc.phausks82();
        EXPECT_EQ(text(field::ph_ks82), q(c.text)) << c.ks82;
        EXPECT_EQ(units(field::ph_ks82), c.stored) << c.ks82;
    }
}

TEST_F(PhValuesTest, PhFromKs82WithoutKs82EmptiesOnlyTheText) {
    result(field::ph_ks82, 11);
    calc.phausks82();
    EXPECT_EQ(text(field::ph_ks82), QString());
    EXPECT_EQ(units(field::ph_ks82), 110000);
}
