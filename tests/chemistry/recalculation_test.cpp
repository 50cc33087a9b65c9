#include "chemistry/subcalc.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// One field as the recalculation leaves it: stored value in ten-thousandths and display text.
struct Shown {
    int field;
    qint64 units;
    const char* text;
};

class RecalculationTest : public ::testing::Test, protected RecordingChemistry {
protected:
    void TearDown() override {
        EXPECT_TRUE(errors.reports.empty());
        EXPECT_TRUE(display.shown.empty());
    }

    // A value as the input check stores it, without running its rules.
    void given(int ix, double v) {
        s.values[ix] = Fixed::fromDouble(v);
        s.value_texts[ix] = wf.text(v, 6);
    }

    // What the main window does when the user leaves a box after typing: remember the field, test
    // and store the text, recalculate.
    int type(int ix, const char* text) {
        s.last_field = static_cast<qint16>(ix);
        QString ein = q(text);
        int fh = 0;
        calc.checkeingabe(ix, ein, fh);
        calc.berechnen();
        return fh;
    }

    void expectFields(std::initializer_list<Shown> fields, const char* when) {
        for (const Shown& f : fields) {
            EXPECT_EQ(s.values[f.field].units(), f.units) << when << ", field " << f.field;
            EXPECT_EQ(s.value_texts[f.field], q(f.text)) << when << ", field " << f.field;
        }
    }

    QString caption(int index) const {
        const auto it = captions.captions.find(index);
        return it == captions.captions.end() ? q("<unset>") : it->second;
    }
};
} // namespace

// Total hardness and magnesium given, calcium to be completed by the hardness balance, the last step
// but one. The conductivity of the first step runs before the species and the balance, the
// saturation index and the excess carbon dioxide before the balance: in the first run they see no
// hydrogen carbonate, carbonate and calcium, in the second run those of the first.
TEST_F(RecalculationTest, EachStepSeesTheEarlierStepsOfItsRunAndThePreviousRunOfTheLaterOnes) {
    given(field::lf, 420);
    given(field::ph, 7.35);
    given(field::temp, 12.5);
    given(field::ks43, 3.15);
    given(field::kb82, 0.42);
    given(field::se, 14.3);
    given(field::mg, 8.5);
    given(field::cl, 38);
    s.last_field = field::mg;

    calc.berechnen();
    EXPECT_EQ(caption(20), q("107"));
    expectFields({{field::hco3, 1922036, "192,2"},
                  {field::co3, 1475, "0,15"},
                  {field::co2_free, 185000, "18,5"},
                  {field::si, 0, ""},
                  {field::co2_excess, 0, ""},
                  {field::se, 143000, "14,3"},
                  {field::ca, 883332, "88,3"},
                  {field::mg, 85000, "8,5"},
                  {field::kh, 88210, "8,8"},
                  {field::nkh, 54790, "5,5"}},
                 "first run");

    calc.berechnen();
    EXPECT_EQ(caption(20), q("471"));
    expectFields({{field::si, 1513, "0,2"},
                  {field::co2_excess, 94230, "9,4"},
                  {field::ion_strength, 72228, ""},
                  {field::se, 143000, "14,3"},
                  {field::ca, 883332, "88,3"}},
                 "second run");

    // Nothing depends on a later step any more: a third run changes nothing.
    const auto values = s.values;
    const auto texts = s.value_texts;
    calc.berechnen();
    EXPECT_EQ(caption(20), q("471"));
    for (int f = field::first; f <= field::last; ++f) {
        EXPECT_EQ(s.values[f], values[f]) << "field " << f;
        EXPECT_EQ(s.value_texts[f], texts[f]) << "field " << f;
    }

    // A new magnesium makes the balance recompute the hardness; the excess carbon dioxide of the
    // same run still takes its ionic strength from the hardness before, the next run from the new.
    EXPECT_EQ(type(field::mg, "12"), 0);
    expectFields({{field::se, 151063, "15,1"},
                  {field::nkh, 62853, "6,3"},
                  {field::ion_strength, 72228, ""},
                  {field::co2_excess, 94230, "9,4"}},
                 "magnesium typed");
    calc.berechnen();
    expectFields({{field::ion_strength, 75108, ""}, {field::co2_excess, 94736, "9,5"}}, "after it");
}

// The carbonate step, the second, takes a typed zero Ks8,2 as 0.001; the pH from the capacities, the
// polynomial pH and the pH from Ks8,2 after it work with that value, and its text stays as typed.
TEST_F(RecalculationTest, ATypedZeroKs82IsTakenAs0001ByTheCarbonateStepAndSeenByTheLaterSteps) {
    given(field::ph, 8.4);
    given(field::temp, 20);
    given(field::ks43, 2.0);
    s.last_field = field::ks82;
    QString ein = q("0");
    int fh = -1;
    calc.checkeingabe(field::ks82, ein, fh);
    EXPECT_EQ(fh, 0);
    expectFields({{field::ks82, 0, "0,0000"}}, "typed");

    calc.berechnen();
    expectFields({{field::ks82, 10, "0,0000"},
                  {field::hco3, 1219120, "121,9"}, // from Ks4,3 - 2 x 0.001
                  {field::co3, 12675, "1,27"},
                  {field::co2_free, 8517, "0,9"},
                  {field::ph_kskb, 82000, "8,20"},
                  {field::ph_poly, 83035, "8,30"}, // 2 / (2 - 0.001)
                  {field::ph_ks82, 82000, "<8,2"}},
                 "recalculated");
    EXPECT_EQ(caption(21), q("8,30"));

    // Without the typed zero the same water has no Ks8,2 and none of these results.
    s = x_Modul_VL();
    captions.captions.clear();
    given(field::ph, 8.4);
    given(field::temp, 20);
    given(field::ks43, 2.0);
    calc.berechnen();
    expectFields({{field::ks82, 0, ""},
                  {field::hco3, 0, ""},
                  {field::co3, 0, ""},
                  {field::co2_free, 0, ""},
                  {field::ph_kskb, 0, ""},
                  {field::ph_poly, 0, ""},
                  {field::ph_ks82, 0, ""}},
                 "no Ks8,2");
    EXPECT_EQ(caption(21), q(""));
}

// Two analyses typed box by box in the order of the main window, each input tested and followed by
// a recalculation; the final texts and values come from a separate model of the same rules.
TEST_F(RecalculationTest, AnAnalysisTypedBoxByBoxEndsWithTheResultsOfAnIndependentModel) {
    struct Input {
        int field;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        std::vector<Shown> shown;
        const char* lfCalc;
        const char* phPoly;
    };
    const Case cases[] = {
        {"acidic, with Kb8,2; magnesium completed",
         {{field::lf, "420"},
          {field::ph, "7,35"},
          {field::temp, "12,5"},
          {field::ks43, "3,15"},
          {field::kb82, "0,42"},
          {field::se, "14,3"},
          {field::ca, "72,5"},
          {field::cl, "38"},
          {field::fe, "0,08"}},
         {{field::lf, 4200000, "420,0000"},  {field::ph, 73500, "7,3500"},
          {field::temp, 125000, "12,5000"},  {field::ks82, 0, ""},
          {field::ks43, 31500, "3,1500"},    {field::kb82, 4200, "0,4200"},
          {field::ph_kskb, 73000, "7,30"},   {field::ph_ks82, 0, ""},
          {field::ph25, 72250, "7,23"},      {field::ph_lf, 112700, "11,27"},
          {field::hco3, 1922036, "192,2"},   {field::co3, 1475, "0,15"},
          {field::co2_free, 185000, "18,5"}, {field::co2_excess, 110500, "11,1"},
          {field::si, 655, "0,1"},           {field::se, 143000, "14,3"},
          {field::kh, 88210, "8,8"},         {field::nkh, 54790, "5,5"},
          {field::ca, 725000, "72,5"},       {field::mg, 181034, "18,1"},
          {field::cl, 380000, "38,0000"},    {field::fe, 800, "0,0800"},
          {field::ion_strength, 72228, ""},  {field::na, 0, ""},
          {field::ph_poly, 73223, "7,32"}},
         "466",
         "7,32"},
        {"alkaline, with Ks8,2; the search ends at the pass limit; hardness recomputed",
         {{field::lf, "650"},
          {field::ph, "9.72"},
          {field::temp, "18"},
          {field::ks82, "0,46"},
          {field::ks43, "2,9"},
          {field::se, "9,8"},
          {field::ca, "40"},
          {field::mg, "9"},
          {field::cl, "21,5"},
          {field::fe, "0,15"}},
         {{field::lf, 6500000, "650,0000"}, {field::ph, 97200, "9,7200"},
          {field::temp, 180000, "18,0000"}, {field::ks82, 4600, "0,4600"},
          {field::ks43, 29000, "2,9000"},   {field::kb82, 0, ""},
          {field::ph_kskb, 97200, "9,72"},  {field::ph_ks82, 106628, "10,66"},
          {field::ph25, 96500, "9,65"},     {field::ph_lf, 114800, "11,48"},
          {field::hco3, 1240159, "124,0"},  {field::co3, 257016, "25,70"},
          {field::co2_free, 428, "<0,1"},   {field::co2_excess, 0, ""},
          {field::si, 20745, "2,1"},        {field::se, 76620, "7,7"},
          {field::kh, 56916, "5,7"},        {field::nkh, 19704, "2,0"},
          {field::ca, 400000, "40,0"},      {field::mg, 90000, "9,0"},
          {field::cl, 215000, "21,5000"},   {field::fe, 1500, "0,1500"},
          {field::ion_strength, 49386, ""}, {field::na, 12071, ""},
          {field::ph_poly, 98091, "9,81"}},
         "328",
         "9,81"},
    };
    for (const Case& c : cases) {
        s = x_Modul_VL();
        captions.captions.clear();
        for (const Input& in : c.inputs)
            EXPECT_EQ(type(in.field, in.text), 0) << c.name << ", field " << in.field;

        std::set<int> listed;
        for (const Shown& f : c.shown) {
            listed.insert(f.field);
            EXPECT_EQ(s.values[f.field].units(), f.units) << c.name << ", field " << f.field;
            EXPECT_EQ(s.value_texts[f.field], q(f.text)) << c.name << ", field " << f.field;
        }
        for (int f = field::first; f <= field::last; ++f) {
            if (listed.count(f)) continue;
            EXPECT_TRUE(s.values[f].isZero()) << c.name << ", field " << f;
            EXPECT_TRUE(s.value_texts[f].isEmpty()) << c.name << ", field " << f;
        }
        EXPECT_EQ(caption(20), q(c.lfCalc)) << c.name;
        EXPECT_EQ(caption(21), q(c.phPoly)) << c.name;
    }
}
