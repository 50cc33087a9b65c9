#include "shared/fields.h"
#include "support/fakes.h"
#include "ui/tools/unit_conversion.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Decodes as UTF-8 because some expected captions contain the degree sign.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// The window's rows as the conversion procedures leave them, and the order in which value texts
// were written.
class RecordingRows : public UnitRows {
public:
    void setUnitCaption(int row, const QString& caption) override { captions.at(row) = caption; }
    // Both flags are only ever set, never cleared, so a test that needs a fresh picture assigns a
    // new RecordingRows. The two are kept apart because a row can be disabled without being
    // greyed.
    void disableRow(int row, bool grey) override {
        disabled.at(row) = true;
        if (grey) greyed.at(row) = true;
    }
    void setValueText(int row, const QString& text) override {
        texts.at(row) = text;
        // Each write is logged even if the text does not change, which lets a test tell a
        // rewritten row from an untouched one.
        writes.push_back(row);
    }
    QString valueText(int row) const override { return texts.at(row); }
    int writesOf(int row) const { return static_cast<int>(std::count(writes.begin(), writes.end(), row)); }

    // One slot more than there are rows, so the row numbers starting at 1 index directly; at()
    // throws on a number outside the array.
    std::array<QString, unit_rows + 1> captions;
    std::array<QString, unit_rows + 1> texts;
    std::array<bool, unit_rows + 1> disabled{};
    std::array<bool, unit_rows + 1> greyed{};
    std::vector<int> writes;
};

// Members are constructed in the order declared, and conv is built from s, wf and rows, so it has
// to stay last. Tests may assign a new value to rows, since conv keeps writing to the same object.
class UnitConversionTest : public ::testing::Test {
protected:
    // The window opened from a field that holds the value (in ten-thousandths), or is empty for 0.
    void open(int f, qint64 units) {
        s.last_field = static_cast<qint16>(f);
        s.values[f] = Fixed::fromUnits(units);
        // The text is a word and not a number, so the figures expected after opening have to come
        // from values[f].
        s.value_texts[f] = units ? QStringLiteral("typed") : QString();
        conv.open();
    }
    // Returns a reference into the table, so tests can plant a value in a row as well as read it.
    Value& rowValue(int r) { return s.unit_table(r, ucol::row_value); }
    double number(int r) { return valueToDouble(rowValue(r)); }

    x_Modul_VL s;
    RecordingErrorReport errors;
    Werteingabe wf{errors};
    RecordingRows rows;
    UnitConversion conv{s, wf, rows};
};

// A row as shown and as kept; value NAN for a unit that does not apply.
struct Row {
    int row;
    const char* text;
    double value;
};
// The list may name only some rows of the unit kind; rows left out are not compared.
struct Opening {
    const char* name;
    int field;
    qint64 stored; // ten-thousandths
    std::vector<Row> rows;
};

// NaN compares unequal even to itself, so it has to be recognised with std::isnan.
constexpr double na = NAN;

// Calcium shows how the hardness rows hang together: 40.08 mg/l divided by the molar mass 40.08 is
// 1 mmol/l, times valence 2 is 2 mmeq/l, times 2.8 is 5.6 °dH. Ks4,3 has valence 1, so 2.5 mmol/l
// gives 2.5 mmeq/l and 7 °dH; without a molar mass its mass rows do not apply. For temperature, 20
// °C gives 20 * 1.8 + 32 = 68 °F.
const Opening kOpenings[] = {
    {"conductivity 1413 uS/cm",
     field::lf,
     14130000,
     {{1, "1413", 1413},
      {2, "1,41", 1.413},
      {3, "141,30", 141.3},
      {4, "0,14", 0.1413},
      {5, "0,14", 0.1413},
      {6, "1413", 1413}}},
    {"temperature 20 C",
     field::temp,
     200000,
     {{1, "20", 20}, {2, "68", 68}, {3, "527,67", 527.67}, {4, "293,15", 293.15}}},
    {"calcium 40,08 mg/l",
     field::ca,
     400800,
     {{1, "5,60", 5.6},
      {2, "5,83", 5.6 / 0.96},
      {3, "10", 10},
      {4, "7", 7},
      {5, "100", 100},
      {6, "100", 100},
      {7, "40,08", 40.08},
      {8, "40,08", 40.08},
      {9, "40,08", 40.08},
      {10, "40080", 40080},
      {11, "1", 1},
      {12, "1", 1},
      {13, "1000", 1000},
      {14, "2", 2}}},
    {"Ks4,3 2,5 mmol/l",
     field::ks43,
     25000,
     {{1, "7", 7},
      {2, "7,29", 7 / 0.96},
      {3, "12,50", 12.5},
      {4, "8,75", 8.75},
      {5, "125", 125},
      {6, "125", 125},
      {7, "------", na},
      {8, "------", na},
      {9, "------", na},
      {10, "------", na},
      {11, "2,50", 2.5},
      {12, "2,50", 2.5},
      {13, "2500", 2500},
      {14, "2,50", 2.5}}},
    {"Ks8,2 0,25 mmol/l", field::ks82, 2500, {{1, "0,70", 0.7}, {11, "0,25", 0.25}, {14, "0,25", 0.25}}},
    // The base capacity counts free carbon dioxide in equivalents of a divalent acid.
    {"Kb8,2 0,5 mmol/l",
     field::kb82,
     5000,
     {{1, "2,80", 2.8}, {11, "0,50", 0.5}, {14, "1", 1}, {7, "------", na}}},
    {"total hardness 10 dH",
     field::se,
     100000,
     {{1, "10", 10},
      {11, "1,79", 10 / 5.6},
      {13, "1785,71", 10000 / 5.6},
      {14, "3,57", 10 / 2.8},
      {9, "------", na}}},
    {"magnesium 24,31 mg/l",
     field::mg,
     243100,
     {{1, "5,60", 5.6}, {10, "24310", 24310}, {11, "1", 1}, {14, "2", 2}}},
    {"chloride 35,45 mg/l",
     field::cl,
     354500,
     {{1, "2,80", 2.8}, {8, "35,45", 35.45}, {11, "1", 1}, {14, "1", 1}}},
    // Two significant digits below 1.
    {"iron 0,01 mg/l",
     field::fe,
     100,
     {{1, "0,0010", 0.01 * 5.6 / 55.85},
      {8, "0,010", 0.01},
      {11, "0,00018", 0.01 / 55.85},
      {13, "0,18", 10 / 55.85}}},
};

// Compares the text exactly but the number with a relative tolerance, as conversions through a
// base unit leave rounding in the last bits. The fabs keeps the tolerance positive for negative
// values; an expected 0 gets a tolerance of 0 and must match exactly.
void expectRows(const Opening& o, const RecordingRows& rows, const x_Modul_VL& s) {
    for (const Row& r : o.rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(rows.texts[r.row], q(r.text));
        const Value& kept = s.unit_table(r.row, ucol::row_value);
        if (std::isnan(r.value)) {
            EXPECT_EQ(kept, Value(kNotApplicable));
        } else {
            EXPECT_NEAR(valueToDouble(kept), r.value, std::fabs(r.value) * 1e-13);
        }
    }
}
} // namespace

TEST_F(UnitConversionTest, OpeningShowsTheStoredValueInEveryUnitOfItsKindAndKeepsTheUnroundedValues) {
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.name);
        // Table and recorded rows are both cleared, so a result left by the previous opening
        // cannot satisfy this one.
        s.unit_table.erase();
        rows = RecordingRows();
        open(o.field, o.stored);
        expectRows(o, rows, s);
        // The main-unit row holds the stored value itself.
        EXPECT_EQ(rowValue(mainUnitRow(o.field)), Value(Fixed::fromUnits(o.stored)));
        // Rows past the end of the kind must stay unwritten: temperature uses four, so from row 5
        // on the text is empty.
        for (int r = rowsInUse(unitKindOf(o.field)) + 1; r <= unit_rows; ++r)
            EXPECT_EQ(rows.texts[r], QString()) << r;
    }
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(UnitConversionTest, AValueEnteredInAnyRowIsKeptThereAndConvertedThroughTheBaseUnit) {
    // The calcium entry of -5 °dH shows that the sign survives: -5 / 2.8 is -1.786 mmeq/l, halved
    // for valence 2 is -0.893 mmol/l, times 40.08 is -35.79 mg/l.
    const struct Entry {
        int field;
        int row;
        double x;
        std::vector<Row> rows;
    } entries[] = {
        {field::temp, 2, 68, {{1, "20", 20}, {2, "68", 68}, {3, "527,67", 527.67}}},
        {field::temp, 3, 527.67, {{1, "20", 20}, {4, "293,15", 293.15}}},
        {field::temp, 4, 293.15, {{1, "20", 20}, {2, "68", 68}}},
        {field::temp, 1, 0, {{1, "0", 0}, {2, "32", 32}, {3, "491,67", 491.67}, {4, "273,15", 273.15}}},
        {field::lf, 2, 1.413, {{1, "1413", 1413}, {2, "1,41", 1.413}, {3, "141,30", 141.3}}},
        {field::lf, 3, 141.3, {{1, "1413", 1413}, {6, "1413", 1413}}},
        {field::lf, 4, 0.1413, {{1, "1413", 1413}, {5, "0,14", 0.1413}}},
        {field::lf, 5, 0.1413, {{1, "1413", 1413}, {4, "0,14", 0.1413}}},
        {field::ca, 11, 2, {{1, "11,20", 11.2}, {8, "80,16", 80.16}, {11, "2", 2}, {14, "4", 4}}},
        {field::ca, 10, 40080, {{1, "5,60", 5.6}, {8, "40,08", 40.08}, {10, "40080", 40080}}},
        {field::ca, 13, 1000, {{1, "5,60", 5.6}, {8, "40,08", 40.08}}},
        {field::ca, 14, 2, {{1, "5,60", 5.6}, {7, "40,08", 40.08}}},
        {field::ca, 1, -5, {{1, "-5", -5}, {8, "-35,79", -5 * 40.08 / 2 / 2.8}, {11, "-0,89", -5 / 5.6}}},
        {field::se, 6, 100, {{1, "5,60", 5.6}, {5, "100", 100}, {11, "1", 1}}},
        {field::se, 4, 7, {{1, "5,60", 5.6}, {2, "5,83", 5.6 / 0.96}, {4, "7", 7}}},
        {field::ks43, 1, 7, {{1, "7", 7}, {11, "2,50", 2.5}, {8, "------", na}}},
        {field::ks82, 12, 0.25, {{1, "0,70", 0.7}, {11, "0,25", 0.25}}},
        {field::kb82, 14, 1, {{1, "2,80", 2.8}, {11, "0,50", 0.5}}},
        {field::cl, 9, 35.45, {{1, "2,80", 2.8}, {11, "1", 1}}},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(testing::Message() << "field " << e.field << " row " << e.row << " value " << e.x);
        // Opens on an empty field, so the figures expected below stem from the entry alone. The
        // recorded rows are not replaced between entries; an old text stays until it is written
        // over.
        open(e.field, 0);
        conv.convertEntry(e.row, e.x);
        // The name and stored value are fillers, since expectRows reads only the row list.
        expectRows({"", e.field, 0, e.rows}, rows, s);
        // The typed row keeps the typed value.
        EXPECT_EQ(rowValue(e.row), Value(e.x));
    }
}

TEST_F(UnitConversionTest, EveryCaptionWithItsBlanksAndTheRowsThatAreNotInUseOrDoNotApply) {
    const std::vector<const char*> conductivity = {"    uS/cm",    "    mS/cm", "      mS/m",
                                                   "         S/m", "    Mho/m", "            EC"};
    const std::vector<const char*> temperature = {"       °C  Celsius", " °F  Fahrenheit", "     °R  Rankine",
                                                  "                Kelvin"};
    const std::vector<const char*> hardness = {
        "                 °dH", "                 °aH", "                  °fH", "                 °eH",
        "         ppm TH",      " ppm CaCO3",           "                ppm",   "                mg/l",
        "               g/m3",  "            mg/m3",    "            mmol/l",    "           mol/m3",
        "        mmol/m3",      "           mmeq/l"};
    // The captions are held by reference, so the vectors above must outlive this table.
    const struct Case {
        int field;
        const std::vector<const char*>& captions;
        bool massRowsGreyed;
    } cases[] = {
        {field::lf, conductivity, false}, {field::temp, temperature, false}, {field::ks82, hardness, true},
        {field::ks43, hardness, true},    {field::kb82, hardness, true},     {field::se, hardness, true},
        {field::ca, hardness, false},     {field::mg, hardness, false},      {field::cl, hardness, false},
        {field::fe, hardness, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        rows = RecordingRows();
        s.last_field = static_cast<qint16>(c.field);
        conv.labelcap();
        const int used = static_cast<int>(c.captions.size());
        EXPECT_EQ(rowsInUse(unitKindOf(c.field)), used);
        for (int r = 1; r <= unit_rows; ++r) {
            SCOPED_TRACE(r);
            const bool inUse = r <= used;
            // Rows 7 to 10 are the mass concentrations, which need a molar mass. For ks82 row 7 is
            // disabled and greyed, while row 5 for temperature, past the end of its kind, is
            // disabled only.
            const bool greyed = c.massRowsGreyed && r >= 7 && r <= 10;
            EXPECT_EQ(rows.captions[r], inUse ? q(c.captions[r - 1]) : QString());
            EXPECT_EQ(rows.disabled[r], !inUse || greyed);
            EXPECT_EQ(rows.greyed[r], greyed);
        }
    }
}

TEST_F(UnitConversionTest, ValenceAndMolarMassByField) {
    const struct Ion {
        int field;
        qint32 z;
        double M; // 0: none
    } ions[] = {{field::ks82, 1, 0},   {field::ks43, 1, 0},   {field::kb82, 2, 0},   {field::se, 2, 0},
                {field::ca, 2, 40.08}, {field::mg, 2, 24.31}, {field::cl, 1, 35.45}, {field::fe, 2, 55.85}};
    // One call fills the constants for all fields, without last_field being set. These columns are
    // indexed by field number, whereas row_value in the same table is indexed by unit row.
    conv.hcvmol();
    for (const Ion& ion : ions) {
        SCOPED_TRACE(ion.field);
        EXPECT_EQ(s.unit_table(ion.field, ucol::valence), Value(ion.z));
        // A missing molar mass must leave the cell empty, not holding a number 0.
        if (ion.M == 0)
            EXPECT_TRUE(isEmpty(s.unit_table(ion.field, ucol::molar_mass)));
        else
            EXPECT_EQ(s.unit_table(ion.field, ucol::molar_mass), Value(ion.M));
    }
    for (int f : {field::lf, field::temp})
        for (int c : {ucol::valence, ucol::molar_mass})
            EXPECT_TRUE(isEmpty(s.unit_table(f, c)));
}

TEST_F(UnitConversionTest, AZeroCountsAsFreeSoATypedZeroInTheFahrenheitRowIsRecomputed) {
    open(field::temp, 0);
    // Drops the writes made by opening, so the count below covers the entry alone.
    rows.writes.clear();
    conv.convertEntry(2, 0);
    EXPECT_EQ(rows.texts[1], QStringLiteral("-17,78"));
    // (0 - 32) * 5 / 9 is -160 / 9, about -17.78. The tolerances in this test are absolute because
    // a relative one would shrink to nothing for the Fahrenheit row, whose expected value is 0.
    EXPECT_NEAR(number(1), -160.0 / 9, 1e-12);
    // Written as typed, then once more from the base value: the same 0 up to the last bits.
    EXPECT_EQ(rows.writesOf(2), 2);
    EXPECT_EQ(rows.texts[2], QStringLiteral("0"));
    EXPECT_NEAR(number(2), 0, 1e-12);
    EXPECT_EQ(rows.texts[3], QStringLiteral("459,67"));
}

TEST_F(UnitConversionTest, RowsThatDoNotApplyAreNeverOverwrittenAndRowsNotFreeKeepTheirValue) {
    open(field::ks43, 25000);
    ASSERT_EQ(rowValue(7), Value(kNotApplicable));
    rows.writes.clear();
    // Row 1 is the base the others are computed from, row 2 is made free with an empty text, and
    // row 3 holds a value that disagrees with the base. Only row 2 may follow: 14 / 0.96 is 14.58.
    // Row 4 keeps its value from opening although the base has changed.
    rowValue(1) = 14.0;
    rowValue(2) = QString();
    rowValue(3) = 1.5;
    conv.dimumall();
    EXPECT_EQ(rows.texts[2], QStringLiteral("14,58"));
    for (int r : {3, 4, 7, 8, 9, 10, 11})
        EXPECT_EQ(rows.writesOf(r), 0) << r;
    EXPECT_EQ(rowValue(3), Value(1.5));
    EXPECT_EQ(rows.texts[7], kNotApplicable);

    // An entry empties the table first, so the rows that do not apply are marked again.
    conv.convertEntry(11, 5);
    // 5 mmol/l at valence 1 is 5 * 2.8 = 14 °dH and 25 °fH, so the 1.5 planted in row 3 no longer
    // blocks the conversion.
    EXPECT_EQ(rows.texts[1], QStringLiteral("14"));
    EXPECT_EQ(rows.texts[3], QStringLiteral("25"));
    EXPECT_EQ(rowValue(10), Value(kNotApplicable));
    EXPECT_EQ(rows.texts[10], kNotApplicable);
}

TEST_F(UnitConversionTest, ARowValueIsShownThroughTheDisplayFormatOfTheWindow) {
    s.last_field = field::ca;
    // An empty value and both kinds of zero are shown as 0. From 1 upwards fractions get two
    // decimals and no thousands separator; below 1 two significant digits are kept, so 0.00456
    // becomes 0,0046.
    const struct Case {
        Value dib;
        const char* text;
    } cases[] = {
        {Value(), "0"},
        {Value(0.0), "0"},
        {Value(Fixed()), "0"},
        {Value(kNotApplicable), "------"},
        {Value(Fixed::fromUnits(25000)), "2,50"},
        {Value(0.00456), "0,0046"},
        {Value(0.00001), "0,000010"},
        {Value(1234567.891), "1234567,89"},
        {Value(-0.5), "-0,50"},
    };
    for (const Case& c : cases) {
        conv.dimumdar(5, c.dib);
        EXPECT_EQ(rows.texts[5], q(c.text)) << c.text;
    }
    EXPECT_TRUE(errors.reports.empty());
}

// An entry is refused when some row would pass the largest double, about 1.8e308, even if the
// typed number itself fits. In conductivity row 4, 1e305 S/m would be 1e309 uS/cm, while 1e300
// gives 1e304. For temperature, 1e308 °C already fails because 1.8 times that is just over the
// limit.
TEST_F(UnitConversionTest, AnEntryIsConvertibleWhileEveryRowStaysWithinTheRangeOfADouble) {
    const struct Case {
        int field;
        int row;
        double x;
        bool convertible;
    } cases[] = {
        {field::ca, 8, 10001, true},    {field::ca, 10, 1e300, true},   {field::ca, 11, -1e300, true},
        {field::lf, 4, 1e300, true},    {field::lf, 4, 1e305, false},   {field::lf, 2, -1e306, false},
        {field::temp, 1, 1e308, false}, {field::temp, 4, -1e300, true}, {field::se, 6, 1e300, true},
        {field::se, 1, 1e307, false},
    };
    for (const Case& c : cases) {
        s.last_field = static_cast<qint16>(c.field);
        // This test does not go through open(), so the valences and molar masses are put into the
        // table here before asking about mass and mole rows.
        conv.hcvmol();
        EXPECT_EQ(conv.convertible(c.row, c.x), c.convertible) << c.field << " " << c.row << " " << c.x;
    }
}
