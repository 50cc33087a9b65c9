#pragma once
// The conversion procedures of the unit-conversion window dimum: the unit rows of each quantity with
// their captions, the valence and molar mass of the convertible ions, and the conversions between the
// rows over the working table unit_table of the module state. Core only: the window's rows are reached
// through UnitRows.

#include "format/werteingabe.h"
#include "shared/module_state.h"
#include "shared/value.h"

#include <QString>
#include <optional>

// The columns of unit_table: valence and molar mass by field number, the row values by unit row.
namespace ucol {
constexpr int valence = 0;
constexpr int molar_mass = 1;
constexpr int row_value = 2;
} // namespace ucol

constexpr int unit_rows = 14;

// The kinds of quantity the window converts; row 1 holds the base unit of the kind (uS/cm, degrees
// Celsius, German degrees of hardness).
enum class UnitKind { conductivity, temperature, hardness };

UnitKind unitKindOf(int field);
// How many rows a kind uses: 6, 4 or 14.
int rowsInUse(UnitKind kind);
// The row of the field's own unit, in which the window shows the stored value.
int mainUnitRow(int field);
// The mass rows 7 to 10 need a molar mass: they do not apply to the capacities and the total hardness.
bool massRowsApply(int field);
bool isMassRow(int row);

// The value v of row `row` in the base unit, and the base value b in the unit of row `row`, with the
// valence z and the molar mass M of the ion, the operations from left to right as the units are
// defined; nothing for a row the kind does not have.
std::optional<double> toBaseUnit(UnitKind kind, int row, double v, double z, double M);
std::optional<double> fromBaseUnit(UnitKind kind, int row, double b, double z, double M);

// The value text and row value of a unit that does not apply to the quantity.
extern const QString kNotApplicable;

// The fourteen unit rows of the window as the conversion procedures see them: the caption of a unit
// bar, the value text beside it, and rows that are not in use or do not apply.
class UnitRows {
public:
    virtual ~UnitRows() = default;
    virtual void setUnitCaption(int row, const QString& caption) = 0;
    // Disables the unit bar and the value text of the row; `greyed` also gives both the light grey of a
    // unit that does not apply.
    virtual void disableRow(int row, bool greyed) = 0;
    virtual void setValueText(int row, const QString& text) = 0;
    virtual QString valueText(int row) const = 0;
};

// The procedures read last_field to know the quantity; dn is a unit row, wert a value in its unit, dib
// a value to show.
class UnitConversion {
public:
    UnitConversion(x_Modul_VL& state, Werteingabe& format, UnitRows& rows)
        : s(state), wf(format), rows(rows) {}

    void hcvmol();
    void labelcap();
    void dimumlf(int dn, const Value& wert);
    void dimumtemp(int dn, const Value& wert);
    void dimumrest(int dn, const Value& wert);
    void dimumall();
    void dimumdar(int dn, const Value& dib);

    // The conversion part of opening the window: the table emptied, the captions, valence and molar
    // mass, the stored value of the field shown in its main-unit row and converted into every other row.
    void open();
    // A value x entered in row r: the table emptied, x shown and kept in row r, every other row in use
    // converted from it.
    void convertEntry(int r, double x);
    // Whether x entered in row r converts into every row in use within the range of a double.
    bool convertible(int r, double x) const;

    Value& rowValue(int r) { return s.unit_table(r, ucol::row_value); }
    void emptyRowValues();

private:
    double valence() const;
    double molarMass() const;
    void showBase(const std::optional<double>& b);

    x_Modul_VL& s;
    Werteingabe& wf;
    UnitRows& rows;
};
