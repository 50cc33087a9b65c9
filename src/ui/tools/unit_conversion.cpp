/*
 * Converts one quantity between the units it can be given in, by way of a base value kept in row
 * 1: toBaseUnit leads there and fromBaseUnit leads out again. Both are plain arithmetic. The
 * methods of UnitConversion take the quantity from last_field, keep ion data and row values in
 * unit_table, and pass captions and texts to the window through UnitRows. The hardness formulas
 * divide by ion data that hcvmol loads during open, so open comes before convertEntry and
 * convertible. Row 1 is filled first, then dimumall derives the remaining rows from it.
 */
#include "ui/tools/unit_conversion.h"

#include "shared/fields.h"

#include <array>
#include <cmath>

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this unit. dimumdar recognises the text by its two leading dashes, so any
// replacement must start with them too.
const QString kNotApplicable = QStringLiteral("------");

namespace {
// Each caption's leading blanks place the unit within its bar.
const std::array<QString, 6> kConductivityCaptions = {
    QStringLiteral("    uS/cm"),    QStringLiteral("    mS/cm"), QStringLiteral("      mS/m"),
    QStringLiteral("         S/m"), QStringLiteral("    Mho/m"), QStringLiteral("            EC"),
};
const std::array<QString, 4> kTemperatureCaptions = {
    QStringLiteral("       °C  Celsius"),
    QStringLiteral(" °F  Fahrenheit"),
    QStringLiteral("     °R  Rankine"),
    QStringLiteral("                Kelvin"),
};
const std::array<QString, 14> kHardnessCaptions = {
    QStringLiteral("                 °dH"),  QStringLiteral("                 °aH"),
    QStringLiteral("                  °fH"), QStringLiteral("                 °eH"),
    QStringLiteral("         ppm TH"),       QStringLiteral(" ppm CaCO3"),
    QStringLiteral("                ppm"),   QStringLiteral("                mg/l"),
    QStringLiteral("               g/m3"),   QStringLiteral("            mg/m3"),
    QStringLiteral("            mmol/l"),    QStringLiteral("           mol/m3"),
    QStringLiteral("        mmol/m3"),       QStringLiteral("           mmeq/l"),
};

// Rows count from 1, the arrays from 0. The index is not checked, so row must lie within rowsInUse
// of the kind; labelcap tests that before it calls.
const QString& captionOf(UnitKind kind, int row) {
    switch (kind) {
    case UnitKind::conductivity:
        return kConductivityCaptions[row - 1];
    case UnitKind::temperature:
        return kTemperatureCaptions[row - 1];
    case UnitKind::hardness:
        break;
    }
    return kHardnessCaptions[row - 1];
}

// Charge number and molar mass (g/mol) of the ion of a field. The capacities and the total hardness
// count in equivalents without a mass of their own; the base capacity counts free carbon dioxide as a
// divalent acid.
struct Ion {
    int field;
    qint32 valence;
    std::optional<double> molarMass;
};
// An empty third entry means no molar mass, and through massRowsApply it also rules out the mass
// rows.
const Ion kIons[] = {
    {field::ks82, 1, {}},  {field::ks43, 1, {}},  {field::kb82, 2, {}},  {field::se, 2, {}},
    {field::ca, 2, 40.08}, {field::mg, 2, 24.31}, {field::cl, 1, 35.45}, {field::fe, 2, 55.85},
};

// A row is free, and takes the conversion, while its value is empty, 0 or the empty text.
bool isFree(const Value& v) {
    // An entered 0 counts as free too, so dimumall computes that row again from the base: 0 °F
    // becomes about -17.78 °C and returns to 0 within rounding.
    struct Visitor {
        bool operator()(std::monostate) const { return true; }
        bool operator()(Fixed f) const { return f.isZero(); }
        bool operator()(double d) const { return d == 0; }
        bool operator()(qint32 i) const { return i == 0; }
        bool operator()(const QString& t) const { return t.isEmpty(); }
    };
    return std::visit(Visitor{}, v);
}

Value toValue(const std::optional<double>& d) {
    if (d) return *d;
    return std::monostate{};
}

// A number as plain decimal text with a point, at most 15 significant digits; 0 and no value are "0".
QString plainText(const Value& v) {
    if (isText(v)) return std::get<QString>(v);
    const double d = valueToDouble(v);
    if (d == 0) return QStringLiteral("0");
    return QString::number(d, 'g', 15);
}
} // namespace

UnitKind unitKindOf(int field) {
    if (field == field::lf) return UnitKind::conductivity;
    if (field == field::temp) return UnitKind::temperature;
    return UnitKind::hardness;
}

int rowsInUse(UnitKind kind) {
    switch (kind) {
    case UnitKind::conductivity:
        return 6;
    case UnitKind::temperature:
        return 4;
    case UnitKind::hardness:
        break;
    }
    return unit_rows;
}

// Row 11 is mmol/l for the capacities and row 8 is mg/l for the ions. The default, row 1, means
// that the stored value already is the base value.
int mainUnitRow(int field) {
    switch (field) {
    case field::ks82:
    case field::ks43:
    case field::kb82:
        return 11;
    case field::ca:
    case field::mg:
    case field::cl:
    case field::fe:
        return 8;
    default:
        return 1;
    }
}

bool massRowsApply(int field) {
    for (const Ion& ion : kIons)
        if (ion.field == field) return ion.molarMass.has_value();
    // Fields outside the list, such as conductivity, also get true, so callers check for the
    // hardness kind first.
    return true;
}

bool isMassRow(int row) {
    return row >= 7 && row <= 10;
}

// German degrees of hardness: 1 mmol/l of equivalents is 2.8 degrees, 1 ppm CaCO3 0.056 degrees.
std::optional<double> toBaseUnit(UnitKind kind, int row, double v, double z, double M) {
    if (row == 1) return v;
    switch (kind) {
    case UnitKind::conductivity:
        switch (row) {
        case 2:
            return v * 1000;
        case 3:
            return v * 10;
        case 4:
        case 5:
            return v * 10000;
        case 6:
            return v;
        }
        return {};
    case UnitKind::temperature: {
        // The decimal points matter, since 5 / 9 in integers is 0. Row 3 can write v * 5 / 9
        // because the product is already a double when it is divided.
        const double q = 5.0 / 9.0;
        switch (row) {
        case 2:
            return (v - 32) * q;
        case 3:
            return v * 5 / 9 - 273.15;
        case 4:
            return v - 273.15;
        }
        return {};
    }
    case UnitKind::hardness:
        break;
    }
    // Mass rows divide by M to get moles, and z turns moles into equivalents: 40.08 mg/l of
    // calcium is 40.08 * 2.8 * 2 / 40.08 = 5.6 degrees, the same as 1 mmol/l in row 11.
    switch (row) {
    case 2:
        return v * 0.96;
    case 3:
        return v * 0.56;
    case 4:
        return v * 0.8;
    case 5:
    case 6:
        return v * 0.056;
    case 7:
    case 8:
    case 9:
        return v * 2.8 * z / M;
    case 10:
        return v * 2.8 * z / M / 1000;
    case 11:
    case 12:
        return v * 2.8 * z;
    case 13:
        return v * 2.8 * z / 1000;
    case 14:
        return v * 2.8;
    }
    return {};
}

// Inverts toBaseUnit row by row, so a factor changed in one must change in the other: 100 °C gives
// 212 °F here, and toBaseUnit turns 212 back into 100.
std::optional<double> fromBaseUnit(UnitKind kind, int row, double b, double z, double M) {
    if (row == 1) return b;
    switch (kind) {
    case UnitKind::conductivity:
        switch (row) {
        case 2:
            return b / 1000;
        case 3:
            return b / 10;
        case 4:
        case 5:
            return b / 10000;
        case 6:
            return b;
        }
        return {};
    case UnitKind::temperature:
        switch (row) {
        case 2:
            return b * 9 / 5 + 32;
        case 3:
            return (b + 273.15) * 9 / 5;
        case 4:
            return b + 273.15;
        }
        return {};
    case UnitKind::hardness:
        break;
    }
    switch (row) {
    case 2:
        return b / 0.96;
    case 3:
        return b / 0.56;
    case 4:
        return b / 0.8;
    case 5:
    case 6:
        return b / 0.056;
    case 7:
    case 8:
    case 9:
        return b * M / z / 2.8;
    case 10:
        return b * M / z * 1000 / 2.8;
    case 11:
    case 12:
        return b / (2.8 * z);
    case 13:
        return b * 1000 / (2.8 * z);
    case 14:
        return b / 2.8;
    }
    return {};
}

double UnitConversion::valence() const {
    return valueToDouble(s.unit_table(s.last_field, ucol::valence));
}

double UnitConversion::molarMass() const {
    return valueToDouble(s.unit_table(s.last_field, ucol::molar_mass));
}

// These two columns are indexed by field number but the row values by unit row, so one line of
// unit_table holds unrelated things.
void UnitConversion::hcvmol() {
    for (const Ion& ion : kIons) {
        s.unit_table(ion.field, ucol::valence) = ion.valence;
        if (ion.molarMass) s.unit_table(ion.field, ucol::molar_mass) = *ion.molarMass;
    }
}

void UnitConversion::labelcap() {
    const UnitKind kind = unitKindOf(s.last_field);
    const int used = rowsInUse(kind);
    for (int r = 1; r <= unit_rows; ++r) {
        // Unused rows are disabled without grey, which is kept for mass rows that do not apply.
        // UnitRows has no call to enable a row again, so another kind of quantity needs fresh
        // rows.
        if (r > used) {
            rows.setUnitCaption(r, QString());
            rows.disableRow(r, false);
            continue;
        }
        rows.setUnitCaption(r, captionOf(kind, r));
        if (kind == UnitKind::hardness && isMassRow(r) && !massRowsApply(s.last_field))
            rows.disableRow(r, true);
    }
}

void UnitConversion::showBase(const std::optional<double>& b) {
    dimumdar(1, toValue(b));
    rowValue(1) = toValue(b);
}

// Head of a chain: a field that is not conductivity goes on to dimumtemp and from there to
// dimumrest, so convertEntry need not know the kind. The zeros stand for z and M, which these
// formulas do not use.
void UnitConversion::dimumlf(int dn, const Value& wert) {
    if (s.last_field != field::lf) {
        dimumtemp(dn, wert);
        return;
    }
    showBase(toBaseUnit(UnitKind::conductivity, dn, valueToDouble(wert), 0, 0));
}

void UnitConversion::dimumtemp(int dn, const Value& wert) {
    if (s.last_field != field::temp) {
        dimumrest(dn, wert);
        return;
    }
    showBase(toBaseUnit(UnitKind::temperature, dn, valueToDouble(wert), 0, 0));
}

void UnitConversion::dimumrest(int dn, const Value& wert) {
    // A value in row 1 already is the base value.
    if (s.last_field < field::ks82 || dn == 1) return;
    const Value b = toValue(toBaseUnit(UnitKind::hardness, dn, valueToDouble(wert), valence(), molarMass()));
    rowValue(1) = b;
    dimumdar(1, b);
}

void UnitConversion::dimumall() {
    const UnitKind kind = unitKindOf(s.last_field);
    const double b = valueToDouble(rowValue(1));
    const double z = valence();
    const double M = molarMass();
    const bool massApplies = massRowsApply(s.last_field);
    for (int r = 2; r <= rowsInUse(kind); ++r) {
        const Value u = kind == UnitKind::hardness && isMassRow(r) && !massApplies
                            ? Value(kNotApplicable)
                            : toValue(fromBaseUnit(kind, r, b, z, M));
        // The row that was entered or stored keeps its exact value instead of one rounded on the
        // way through the base.
        if (!isFree(rowValue(r))) continue;
        rowValue(r) = u;
        dimumdar(r, u);
    }
}

void UnitConversion::dimumdar(int dn, const Value& dib) {
    QString z = plainText(dib);
    // A negative number has a single minus sign and still reaches wertformat.
    if (z.startsWith(QStringLiteral("--"))) {
        rows.setValueText(dn, z);
        return;
    }
    wf.wertformat(z, 1);
    rows.setValueText(dn, z);
}

// Leaves valence and molar mass in place, because convertEntry empties the rows without calling
// hcvmol again.
void UnitConversion::emptyRowValues() {
    for (int r = 0; r <= 30; ++r)
        rowValue(r) = std::monostate{};
}

// hcvmol must precede dimumrest, which needs z and M. Calcium of 80.16 mg/l stands in row 8 and
// gives 80.16 * 2.8 * 2 / 40.08 = 11.2 degrees in row 1; dimumall then derives 2 mmol/l and 4
// mmeq/l.
void UnitConversion::open() {
    const int f = s.last_field;
    const int m = mainUnitRow(f);
    emptyRowValues();
    labelcap();
    hcvmol();
    const Value stored = s.values[f];
    dimumdar(m, stored);
    // Only the shown text becomes 0; the row value stays as stored.
    if (f == field::temp && rows.valueText(m).isEmpty()) rows.setValueText(m, QStringLiteral("0"));
    rowValue(m) = stored;
    dimumrest(m, stored);
    dimumall();
}

void UnitConversion::convertEntry(int r, double x) {
    emptyRowValues();
    labelcap();
    rowValue(r) = x;
    dimumdar(r, x);
    dimumlf(r, x);
    dimumall();
}

// Runs the same formulas as convertEntry but writes neither table nor window. A finite x can still
// overflow: 1e305 S/m would be 1e309 uS/cm, above the largest double of about 1.8e308.
bool UnitConversion::convertible(int r, double x) const {
    const UnitKind kind = unitKindOf(s.last_field);
    const double z = valence();
    const double M = molarMass();
    const std::optional<double> b = toBaseUnit(kind, r, x, z, M);
    if (!std::isfinite(x) || (b && !std::isfinite(*b))) return false;
    const bool massApplies = massRowsApply(s.last_field);
    for (int row = 2; row <= rowsInUse(kind); ++row) {
        if (kind == UnitKind::hardness && isMassRow(row) && !massApplies) continue;
        const std::optional<double> u = fromBaseUnit(kind, row, b.value_or(0), z, M);
        // The way out of the base can overflow too: 1e308 °C is finite, but its product with 9 for
        // Fahrenheit is not.
        if (u && !std::isfinite(*u)) return false;
    }
    return true;
}
