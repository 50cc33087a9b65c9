#include "results_fixture.h"

namespace {
using ConductivityTest = ResultsTest;

const char* const kMismatchTitle = "Eingabefehler";
QString mismatchText(const char* lfMin) {
    return q("LF- und pH- Wert passen nicht zusammen !\n\rBei dem eingegebenen pH-Wert muss    \n\r LF  "
             "mind. ") +
           q(lfMin) + q(" µS/cm  sein !");
}
} // namespace

TEST_F(ConductivityTest, PhFromConductivityWithItsLimitTexts) {
    struct Case {
        double lf;
        double ph;
        const char* text;
        qint64 stored; // the mode 4 rounding, also behind a limit text
        qint64 sodium;
    } cases[] = {
        {100, 6.5, "<4,0", 35300, 0},      // f = 0.97335, pH_LF 3.5323
        {100, 7, "<4,0", 35300, 0},        // pH 7 still reads the conductivity as an acid
        {100, 7.0001, "10,62", 106200, 0}, // just above 7 as sodium hydroxide
        {500, 7.8, "11,36", 113600, 0},    // f = 0.88775, pH_LF 11.3562
        {1399, 7, "<4,0", 23100, 0},       // f = 0.818 at the end of the polynomial
        {1400, 7, "<4,0", 23000, 0},       // f = 0.8 beyond it
        {34.7, 6, "4,00", 40000, 0},       // 3.9996 is compared after rounding to 4.00
        {35, 6, "4,00", 40000, 0},         // 3.9958 as well
        {34, 6, "4,01", 40100, 0},
        {100, 8.2999, "10,62", 106200, 0}, // no sodium below pH 8.3
        {100, 8.3, "10,62", 106200, 459},  // pH 8.3 itself has sodium
        {2000, 12.4, "12,00", 120000, 5777339},
        {6314, 12, "12,50", 125000, 2300000}, // 12.5028 rounds to 12.50, not above the limit
        {10000, 12.5, ">12,5", 127000, 7273239},
    };
    for (const Case& c : cases) {
        reset();
        typed(field::lf, c.lf);
        typed(field::ph, c.ph);
        state.values[field::na] = Fixed::fromDouble(9.9);
        calc.ph_aus_lf();
        EXPECT_EQ(text(field::ph_lf), q(c.text)) << c.lf << " " << c.ph;
        EXPECT_EQ(units(field::ph_lf), c.stored) << c.lf << " " << c.ph;
        EXPECT_EQ(units(field::na), c.sodium) << c.lf << " " << c.ph;
        EXPECT_TRUE(errors.reports.empty());
    }
}

TEST_F(ConductivityTest, MinimumConductivityOfAnAlkalineWaterShowsMessage1AndGoesOn) {
    typed(field::lf, 10);
    typed(field::ph, 10);
    calc.ph_aus_lf();

    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].u, q(kMismatchTitle));
    // The minimum 24.73 uS/cm is quoted as a whole number.
    EXPECT_EQ(display.shown[0].t, mismatchText("25"));
    EXPECT_EQ(units(field::na), 23000); // cOH 0.1 mmol/l as sodium
    EXPECT_EQ(text(field::ph_lf), q("9,61"));
    EXPECT_EQ(caption(20), q("25"));
}

TEST_F(ConductivityTest, Message1ComparesAgainstTheRoundedMinimum) {
    // At pH 10 the minimum is 24.65 uS/cm, shown as 25; 1.1 x 22.5 = 24.75 is only below the shown one.
    struct Case {
        double lf;
        bool shown;
    } cases[] = {{22.5, true}, {22.72, true}, {22.73, false}, {2000, false}};
    for (const Case& c : cases) {
        reset();
        typed(field::lf, c.lf);
        typed(field::ph, 10);
        calc.ph_aus_lf();
        EXPECT_EQ(display.shown.size(), c.shown ? 1u : 0u) << c.lf;
    }

    reset();
    typed(field::lf, 2000);
    typed(field::ph, 12.4);
    calc.ph_aus_lf();
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].t, mismatchText("4984"));
    EXPECT_EQ(caption(20), q("4188"));
}

TEST_F(ConductivityTest, WithoutConductivityNotComputableButSodiumStillSet) {
    typed(field::ph, 10);
    captions.setLabel2Caption(20, q("316"));
    calc.ph_aus_lf();
    EXPECT_EQ(text(field::ph_lf), q("n.b."));
    EXPECT_EQ(units(field::ph_lf), 0);
    EXPECT_EQ(caption(20), QString());
    EXPECT_EQ(units(field::na), 23000);
    // The minimum (24.3 uS/cm with the fresh-water factor) needs a typed conductivity to be judged.
    EXPECT_TRUE(display.shown.empty());
}

TEST_F(ConductivityTest, WithoutPhNotComputableAndSodiumKept) {
    typed(field::lf, 500);
    state.values[field::na] = Fixed::fromDouble(2.3);
    state.values[field::ph_lf] = Fixed::fromDouble(11.36);
    captions.setLabel2Caption(20, q("316"));
    calc.ph_aus_lf();
    EXPECT_EQ(text(field::ph_lf), q("n.b."));
    EXPECT_EQ(units(field::ph_lf), 0);
    EXPECT_EQ(caption(20), QString());
    EXPECT_EQ(units(field::na), 23000);
    EXPECT_TRUE(display.shown.empty());
}

TEST_F(ConductivityTest, CalculatedConductivityFromTheStoredIons) {
    // The ions as the previous recalculation left them.
    typed(field::lf, 350);
    typed(field::ph, 7.5);
    result(field::hco3, 122.034);
    state.values[field::co3] = Fixed::fromDouble(0.178);
    typed(field::ca, 80);
    typed(field::mg, 12);
    typed(field::cl, 30);
    calc.ph_aus_lf();
    EXPECT_EQ(caption(20), q("407")); // 406.60

    // Sodium written by the same run counts, and f applies twice to hydrogen and hydroxide: without
    // the sodium term the sum would give 312, with f once on the hydroxide 319.
    reset();
    typed(field::lf, 1000);
    typed(field::ph, 10);
    result(field::hco3, 100);
    result(field::co3, 5);
    typed(field::ca, 60);
    typed(field::mg, 12);
    typed(field::cl, 20);
    calc.ph_aus_lf();
    EXPECT_EQ(units(field::na), 23000);
    EXPECT_EQ(caption(20), q("316"));   // 316.43
    EXPECT_TRUE(display.shown.empty()); // minimum 21 uS/cm
}

TEST_F(ConductivityTest, EmptyIonsGiveTheConductivityOfWaterItself) {
    typed(field::lf, 100);
    typed(field::ph, 6.5);
    calc.ph_aus_lf();
    EXPECT_EQ(caption(20), q("0"));
    ASSERT_EQ(captions.writes.size(), 1u);
}
