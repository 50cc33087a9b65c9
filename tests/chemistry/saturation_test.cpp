/*
 * Exercises the saturation index, the ionic strength and the excess carbon dioxide of subcalc,
 * without running the steps that normally supply their inputs. The fixture writes those inputs
 * straight into the state: the index needs the pk constants from constantsAt(), while co2agg()
 * works out the ionic strength itself before using it. Every reset() replaces the whole state, so
 * constants and fields have to be set after it.
 */
#include "results_fixture.h"

namespace {
using SaturationTest = ResultsTest;
}

// No temperature is typed: it reaches s_index() only through the pk constants, which alone move
// the index from 0.2542 to 0.0198.
TEST_F(SaturationTest, SaturationIndexAtTheWaterTemperature) {
    struct Case {
        double temp;
        const char* text;
        qint64 stored;
    } cases[] = {{25, "0,3", 2542}, {10, "0,0", 198}};
    for (const Case& c : cases) {
        reset();
        constantsAt(c.temp);
        typed(field::ph, 7.5);
        typed(field::ca, 80);
        result(field::hco3, 122.034);
        calc.s_index();
        EXPECT_EQ(text(field::si), q(c.text)) << c.temp;
        EXPECT_EQ(units(field::si), c.stored) << c.temp;
    }
}

TEST_F(SaturationTest, SaturationIndexUsesTheRoundedProducts) {
    struct Case {
        double ca, hco3, ph;
        const char* text;
        qint64 stored;
    } cases[] = {
        {0, 122.034, 7.5, "", 0},          // no calcium
        {80, 0, 7.5, "", 0},               // no hydrogen carbonate
        {80, 122.034, 0, "", 0},           // no pH
        {0.0104, 0.1, 10, "-4,2", -42354}, // Ca x HCO3 = 0.00104 is taken as 0.0010, times 10 exactly 0.01
        {0.0104, 0.1, 9.8, "", 0},         // 0.0010 x 9.8 falls below 0.01
    };
    for (const Case& c : cases) {
        reset();
        constantsAt(25);
        if (c.ph) typed(field::ph, c.ph);
        // Only the value is set, with no text, so the computed row shows that calcium and hydrogen
        // carbonate are judged by value.
        if (c.ca) state.values[field::ca] = Fixed::fromDouble(c.ca);
        if (c.hco3) state.values[field::hco3] = Fixed::fromDouble(c.hco3);
        // A stale index must lose both its text and its value when the inputs do not suffice.
        result(field::si, 1.5);
        calc.s_index();
        EXPECT_EQ(text(field::si), q(c.text)) << c.ca << " " << c.hco3 << " " << c.ph;
        EXPECT_EQ(units(field::si), c.stored) << c.ca << " " << c.hco3 << " " << c.ph;
    }
}

// Half the sum of concentration times charge squared, in mmol/l: 14 / 5.6 = 2.5 of hardness counts
// 4 x 2.5 = 10, chloride 0.845, hydrogen carbonate 3 and carbonate 0.013, and half of 13.858 is
// 6.929. The result gets a value but no display text.
TEST_F(SaturationTest, IonicStrength) {
    // With a total hardness calcium and magnesium are not counted again.
    result(field::se, 14);
    typed(field::ca, 500);
    typed(field::mg, 100);
    typed(field::cl, 30);
    result(field::hco3, 183);
    result(field::co3, 0.2);
    calc.ionstrong();
    EXPECT_EQ(units(field::ion_strength), 69292);
    EXPECT_EQ(text(field::ion_strength), QString());

    reset();
    typed(field::ca, 60);
    typed(field::mg, 12);
    state.values[field::na] = Fixed::fromDouble(2.3);
    typed(field::cl, 20);
    result(field::hco3, 100);
    result(field::co3, 5);
    calc.ionstrong();
    EXPECT_EQ(units(field::ion_strength), 52998);
}

namespace {
// Supplies a complete water for co2agg(), so that a test changes just the input it is about. Such
// changes must follow water(), which resets everything first.
class ExcessCarbonDioxideTest : public ResultsTest {
protected:
    // 10 C, 14 dH, 80 mg/l calcium, 183 mg/l hydrogen carbonate: ionic strength 6.9292 mmol/l.
    void water(double co2Free) {
        reset();
        typed(field::temp, 10);
        typed(field::ph, 7.5);
        typed(field::kb82, 0.45);
        result(field::se, 14);
        typed(field::ca, 80);
        typed(field::cl, 30);
        result(field::hco3, 183);
        result(field::co3, 0.2);
        result(field::co2_free, co2Free);
    }
};
} // namespace

TEST_F(ExcessCarbonDioxideTest, ExcessIsTheFreeMinusTheAssociatedCarbonDioxide) {
    // f = 1.50237, K = 0.013011, associated 6.8434 mg/l.
    water(20);
    calc.co2agg();
    EXPECT_EQ(units(field::ion_strength), 69292);
    EXPECT_EQ(text(field::co2_excess), q("13,2"));
    EXPECT_EQ(units(field::co2_excess), 131566);

    // Less free than associated carbon dioxide gives a negative excess, 5 - 6.8434 = -1.8434,
    // which is kept and not cut to zero.
    water(5);
    calc.co2agg();
    EXPECT_EQ(text(field::co2_excess), q("-1,8"));
    EXPECT_EQ(units(field::co2_excess), -18434);
}

// The bound 9.4 itself still uses hydrogen carbonate alone. At 9.5 its 3 mmol/l grow by twice the
// 0.2 mmol/l of carbonate to 3.4, and the associated part rises with the square, from 6.790 to
// 8.721. The ionic strength includes the carbonate in both cases.
TEST_F(ExcessCarbonDioxideTest, AbovepH94TheCarbonateCountsWithTheHydrogenCarbonate) {
    struct Case {
        double ph;
        const char* text;
        qint64 stored;
    } cases[] = {{9.4, "13,2", 132101}, {9.5, "11,3", 112787}};
    for (const Case& c : cases) {
        water(20);
        typed(field::ph, c.ph);
        result(field::co3, 12);
        calc.co2agg();
        EXPECT_EQ(units(field::ion_strength), 73225) << c.ph;
        EXPECT_EQ(text(field::co2_excess), q(c.text)) << c.ph;
        EXPECT_EQ(units(field::co2_excess), c.stored) << c.ph;
    }
}

TEST_F(ExcessCarbonDioxideTest, NeedsTemperatureHydrogenCarbonateCalciumAndKb82) {
    const auto without = [&](int ix) {
        water(20);
        state.clearField(ix);
        // The old excess shows that a missing input clears the value too, not just the text.
        result(field::co2_excess, 4);
        calc.co2agg();
        EXPECT_EQ(text(field::co2_excess), QString()) << ix;
        EXPECT_EQ(units(field::co2_excess), 0) << ix;
    };
    for (int ix : {field::temp, field::hco3, field::ca})
        without(ix);

    // Kb8,2 is tested by its text: a typed zero still counts.
    water(20);
    // The value 0.45 stays behind, so the empty text alone stops the calculation.
    state.value_texts[field::kb82].clear();
    calc.co2agg();
    EXPECT_EQ(text(field::co2_excess), QString());
    EXPECT_EQ(units(field::ion_strength), 69292); // written all the same

    water(20);
    typed(field::kb82, 0);
    calc.co2agg();
    // The same excess as with 0.45: Kb8,2 has to be present, but its amount does not enter the
    // result.
    EXPECT_EQ(text(field::co2_excess), q("13,2"));
}
