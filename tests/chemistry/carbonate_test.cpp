#include "chemistry/subcalc.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

struct SearchCase {
    const char* name;
    double temp, ks43;
    std::optional<double> ks82, kb82, ph;
    qint64 result;
    const char* text;
};

class CarbonateTest : public ::testing::Test {
protected:
    x_Modul_VL st;
    RecordingErrorReport errors;
    Werteingabe w{errors};
    RecordingMessageDisplay display{st};
    RecordingCaptions captions;
    subcalc calc{st, w, display, captions};

    // Stores a typed value as the input check leaves it: rounded to four decimals, shown with four.
    void type(int f, double v) {
        st.values[f] = Fixed::fromDouble(v);
        st.value_texts[f] = QString::number(v, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    void typeIf(int f, std::optional<double> v) {
        if (v) type(f, *v);
    }
    void set(int f, qint64 units, const char* text) {
        st.values[f] = Fixed::fromUnits(units);
        st.value_texts[f] = q(text);
    }
    // Earlier results that a run must either overwrite, clear or leave alone.
    void fillSpeciesWithEarlierResults() {
        for (int f = field::hco3; f <= field::co2_excess; ++f)
            set(f, 12345, "1,2345");
    }
    void expectField(int f, qint64 units, const char* text) {
        EXPECT_EQ(st.values[f].units(), units) << "field " << f;
        EXPECT_EQ(st.value_texts[f], q(text)) << "field " << f;
    }
    // Types the water of a search case into a fresh analysis, searches, and checks field 7.
    void expectSearch(const SearchCase& c) {
        SCOPED_TRACE(c.name);
        st.eraseAnalysis();
        type(field::temp, c.temp);
        type(field::ks43, c.ks43);
        typeIf(field::ks82, c.ks82);
        typeIf(field::kb82, c.kb82);
        typeIf(field::ph, c.ph);
        calc.phaus_c();
        expectField(field::ph_kskb, c.result, c.text);
    }

    void expectNoErrorsOrMessages() {
        EXPECT_TRUE(errors.reports.empty());
        EXPECT_TRUE(display.shown.empty());
        EXPECT_TRUE(captions.writes.empty());
    }
};

constexpr double untouched = -99;

TEST_F(CarbonateTest, KonstKAt25CIsExactlyThe25CConstants) {
    type(field::temp, 25);
    calc.konst_k();
    EXPECT_EQ(st.pk_values[1], 8.481);
    EXPECT_EQ(st.pk_values[3], 6.356);
    EXPECT_EQ(st.pk_values[4], 10.329);
}

TEST_F(CarbonateTest, KonstKCorrectsForTemperatureAndWritesOnlyItsThreeElements) {
    struct Case {
        std::optional<double> temp;
        double pks, pk1, pk2;
    } cases[] = {
        {10, 8.4059, 6.4652, 10.4883},
        {std::nullopt, 8.3722, 6.5724, 10.6286}, // no temperature: the constants at 0 C
    };
    for (const Case& c : cases) {
        st.values[field::temp] = Fixed();
        typeIf(field::temp, c.temp);
        for (int i = 0; i <= 5; ++i)
            st.pk_values[i] = untouched;
        calc.konst_k();
        EXPECT_NEAR(st.pk_values[1], c.pks, 5e-5);
        EXPECT_NEAR(st.pk_values[3], c.pk1, 5e-5);
        EXPECT_NEAR(st.pk_values[4], c.pk2, 5e-5);
        EXPECT_EQ(st.pk_values[0], untouched);
        EXPECT_EQ(st.pk_values[2], untouched);
        EXPECT_EQ(st.pk_values[5], untouched);
    }
}

TEST_F(CarbonateTest, KonstKWritesNothingBelowATenthOfAKelvin) {
    // 273.15 is added in the four-decimal type, so -273.1 gives exactly 0.05 K.
    st.values[field::temp] = Fixed::fromUnits(-2731000);
    for (int i = 0; i <= 5; ++i)
        st.pk_values[i] = untouched;
    calc.konst_k();
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(st.pk_values[i], untouched);
}

struct SpeciesCase {
    const char* name;
    double ph, temp;
    std::optional<double> ks82, ks43, kb82;
    qint64 hco3;
    const char* hco3Text;
    qint64 co3;
    const char* co3Text;
    qint64 co2;
    const char* co2Text;
};

TEST_F(CarbonateTest, CFormenSpeciesOfTheMeasuredWater) {
    const SpeciesCase cases[] = {
        // Below 8.21 the free CO2 is Kb8,2 x 44.01 = 13.203, stored as shown.
        {"neutral", 7.5, 25, {}, 2.0, 0.3, 1220340, "122,0", 1779, "0,18", 132000, "13,2"},
        {"alkaline", 8.6, 20, 0.2, 3.0, {}, 1586442, "158,6", 26142, "2,61", 6993, "0,7"},
        // 9.5 itself still has no hydroxide term; the CO2 keeps its value behind "<0,1".
        {"at 9.5", 9.5, 20, 0.6, 3.0, {}, 1098306, "109,8", 143759, "14,38", 609, "<0,1"},
        {"above 9.5", 9.51, 20, 0.6, 3.0, {}, 1118051, "111,8", 149752, "14,98", 606, "<0,1"},
        // From 8.2 the species come from the acid capacities, yet up to 8.21 the CO2 is Kb8,2's.
        {"8.2 without Kb8,2", 8.2, 20, 0.2, 3.0, {}, 1586442, "158,6", 10407, "1,04", 0, "0,0"},
        {"acid, traces of carbonate", 6.0, 10, {}, 1.0, 1.5, 610170, "61,0", 19, "<0,01", 660000, "66,0"},
        // A typed zero Ks8,2 (0.001 from now on) leaves a negative basis 0.0015 - 0.002: no
        // hydrogen carbonate, the negative carbonate and CO2 kept behind their fixed texts.
        {"negative basis", 8.5, 20, 0.0, 0.0015, {}, 0, "", -4, "<0,01", -2, "<0,1"},
    };
    for (const SpeciesCase& c : cases) {
        SCOPED_TRACE(c.name);
        st.eraseAnalysis();
        type(field::ph, c.ph);
        type(field::temp, c.temp);
        typeIf(field::ks82, c.ks82);
        typeIf(field::ks43, c.ks43);
        typeIf(field::kb82, c.kb82);
        fillSpeciesWithEarlierResults();
        calc.c_formen();
        expectField(field::hco3, c.hco3, c.hco3Text);
        expectField(field::co3, c.co3, c.co3Text);
        expectField(field::co2_free, c.co2, c.co2Text);
        expectField(field::co2_excess, 12345, "1,2345");
    }
    expectNoErrorsOrMessages();
}

TEST_F(CarbonateTest, CFormenTakesATypedZeroKs82As0001AndKeepsItsText) {
    type(field::ph, 8.6);
    type(field::temp, 20);
    type(field::ks82, 0);
    type(field::ks43, 3.0);
    calc.c_formen();
    expectField(field::ks82, 10, "0,0000");
    // Hydrogen carbonate from 3.0 - 2 x 0.001.
    expectField(field::hco3, 1829290, "182,9");
    expectField(field::co3, 30144, "3,01");
    expectField(field::co2_free, 8063, "0,8");
}

TEST_F(CarbonateTest, CFormenWithoutPhOrTemperatureNeitherSubstitutesKs82NorWrites) {
    for (int missing : {field::ph, field::temp}) {
        st.eraseAnalysis();
        type(field::ph, 8.6);
        type(field::temp, 20);
        type(field::ks82, 0);
        type(field::ks43, 3.0);
        st.clearField(missing);
        fillSpeciesWithEarlierResults();
        st.pk_values[3] = untouched;
        calc.c_formen();
        expectField(field::ks82, 0, "0,0000");
        for (int f = field::hco3; f <= field::co2_excess; ++f)
            expectField(f, 12345, "1,2345");
        EXPECT_EQ(st.pk_values[3], untouched);
    }
}

TEST_F(CarbonateTest, CFormenWithoutKs43WritesNothing) {
    for (double ph : {7.5, 8.6}) {
        st.eraseAnalysis();
        type(field::ph, ph);
        type(field::temp, 20);
        type(field::ks82, 0.2);
        type(field::kb82, 0.3);
        fillSpeciesWithEarlierResults();
        calc.c_formen();
        for (int f = field::hco3; f <= field::co2_excess; ++f)
            expectField(f, 12345, "1,2345");
    }
}

TEST_F(CarbonateTest, CFormenClearsTheSpeciesWhenTheCapacityOfItsRangeIsMissing) {
    struct Case {
        const char* name;
        double ph;
    } cases[] = {
        // Results of earlier inputs would otherwise stay on display and feed the saturation index.
        {"below 8.2 without Kb8,2", 7.5},
        {"at 8.2 without Ks8,2", 8.2},
        {"above 9.5 without Ks8,2", 9.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.eraseAnalysis();
        type(field::ph, c.ph);
        type(field::temp, 20);
        type(field::ks43, 2.0);
        fillSpeciesWithEarlierResults();
        calc.c_formen();
        for (int f = field::hco3; f <= field::co2_excess; ++f)
            expectField(f, 0, "");
    }
}

TEST_F(CarbonateTest, PhausCSearchesThePhOfTheCapacities) {
    const SearchCase cases[] = {
        {"from Kb8,2, start 7", 10, 2.0, {}, 0.3, 7.5, 72600, "7,26"},
        {"from Kb8,2, no measured pH", 10, 2.0, {}, 0.3, {}, 72600, "7,26"},
        // The coarse start tolerance is met at 6.46, which is not above 6.5: no narrowing.
        {"from Kb8,2, start 6.5, coarse stop", 10, 1.0, {}, 1.5, 6.2, 64600, "6,46"},
        {"from Kb8,2, start 6.5, stepping down", 15, 0.5, {}, 2.0, 5.9, 59400, "5,94"},
        // Met at 6.58 under 0.5, narrowed to 0.02 without a step, met again at 6.98.
        {"from Kb8,2, narrowed", 10, 1.0, {}, 0.3, 6.2, 69800, "6,98"},
        // Narrowed at 6.66 in pass 9, then 6.76 and 6.78 alternate: the pass without a step decides
        // where the limit ends it.
        {"from Kb8,2, narrowed, pass limit", 10, 3.0, {}, 1.5, 6.0, 67600, "6,76"},
        // Measured 6.6 starts at 7 with 0.025, too fine for this water: the pass limit ends it.
        {"from Kb8,2, start 7, pass limit", 10, 1.0, {}, 1.5, 6.6, 62800, "6,28"},
        {"from Ks8,2", 20, 3.0, 0.2, {}, {}, 92600, "9,26"},
        // Carbonate moves by more than 0.003 per step here: 9.46 and 9.48 alternate to the limit.
        {"from Ks8,2, alternating", 20, 2.0, 0.2, {}, {}, 94800, "9,48"},
        // Below 8.2 neither Kb8,2 nor its tolerance is there: 8.2 and 8.18 alternate to the limit.
        {"from Ks8,2, alternating at 8.2", 15, 2.5, 0.002, {}, {}, 82000, "8,20"},
    };
    for (const SearchCase& c : cases)
        expectSearch(c);
    expectNoErrorsOrMessages();
}

// The pH at which carbonate plus hydroxide equals Ks8,2, with hydrogen carbonate taken as
// Ks4,3 - 2 x Ks8,2 + hydroxide, by bisection between 9.5 and 12.
double phOfCarbonatePlusHydroxide(double ks43, double ks82, double pk2) {
    auto excess = [&](double ph) {
        const double oh = std::pow(10.0, ph - 11);
        const double carbonatePerBicarbonate = std::pow(10.0, ph - pk2);
        return (ks43 - 2 * ks82 + oh) * carbonatePerBicarbonate + oh - ks82;
    };
    double lo = 9.5, hi = 12;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (excess(mid) < 0 ? lo : hi) = mid;
    }
    return lo;
}

TEST_F(CarbonateTest, PhausCAbove95EndsWithinAStepOfCarbonatePlusHydroxideEqualToKs82) {
    struct Case {
        double temp, ks43, ks82;
    } cases[] = {{20, 3.0, 0.5}, {20, 3.0, 0.6}, {20, 3.0, 1.0}, {20, 2.0, 0.8},
                 {25, 5.0, 2.0}, {10, 2.0, 0.9}, {20, 1.0, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.temp << " C, Ks4,3 " << c.ks43 << ", Ks8,2 " << c.ks82);
        st.eraseAnalysis();
        type(field::temp, c.temp);
        type(field::ks43, c.ks43);
        type(field::ks82, c.ks82);
        calc.phaus_c();
        const double answer = phOfCarbonatePlusHydroxide(c.ks43, c.ks82, st.pk_values[4]);
        ASSERT_GT(answer, 9.6);
        EXPECT_NEAR(st.values[field::ph_kskb].toDouble(), answer, 0.05 + 1e-9);
    }
}

TEST_F(CarbonateTest, PhausCAbove95ConvergesOrAlternatesAroundTheAnswer) {
    const SearchCase cases[] = {
        // Met under the tolerance 0.003 in pass 87.
        {"converging", 10, 2.0, 0.9, {}, {}, 105200, "10,52"},
        // 9.82 and 9.87 bracket the answer 9.831 and alternate to the pass limit.
        {"alternating", 20, 3.0, 0.6, {}, {}, 98200, "9,82"},
    };
    for (const SearchCase& c : cases)
        expectSearch(c);
}

TEST_F(CarbonateTest, PhausCClearsItsResultWhenAPreconditionFails) {
    struct Case {
        const char* name;
        void (*prepare)(x_Modul_VL&);
    } cases[] = {
        {"no Ks4,3", [](x_Modul_VL& s) { s.clearField(field::ks43); }},
        {"no temperature", [](x_Modul_VL& s) { s.clearField(field::temp); }},
        {"neither Kb8,2 nor Ks8,2", [](x_Modul_VL& s) { s.clearField(field::kb82); }},
        {"negative Ks8,2 without Kb8,2",
         [](x_Modul_VL& s) {
             s.clearField(field::kb82);
             s.values[field::ks82] = Fixed::fromUnits(-1000);
             s.value_texts[field::ks82] = QStringLiteral("-0,1000");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.eraseAnalysis();
        type(field::temp, 10);
        type(field::ks43, 2.0);
        type(field::kb82, 0.3);
        set(field::ph_kskb, 72600, "7,26");
        c.prepare(st);
        st.pk_values[3] = untouched;
        calc.phaus_c();
        expectField(field::ph_kskb, 0, "");
        EXPECT_EQ(st.pk_values[3], untouched);
    }
}

TEST_F(CarbonateTest, PhausCLeavesNoPhBehindAnEmptiedKb82) {
    type(field::temp, 10);
    type(field::ks43, 2.0);
    type(field::kb82, 0.3);
    calc.phaus_c();
    expectField(field::ph_kskb, 72600, "7,26");

    // Emptying Kb8,2 clears it and fields 13 to 15, not the pH computed from it.
    for (int f : {field::kb82, field::co2_free, field::co2_excess, field::si})
        st.clearField(f);
    calc.phaus_c();
    expectField(field::ph_kskb, 0, "");
}
} // namespace
