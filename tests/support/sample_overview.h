#pragma once

#include "files/project_file.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "support/overview_rows.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>

// The display texts of one analysis, as its file holds them.
struct Quantity {
    int field;
    const char* text;
};

// Three analyses: A with every row and the pH from conductivity (which has no row of the overview),
// B with a few inputs and a fixed text, C with hardness only.
inline constexpr Quantity kAnalysisA[] = {
    {field::lf, "450,0000"}, {field::ph, "7,5000"},    {field::temp, "12,0000"},  {field::ks43, "2,0000"},
    {field::kb82, "0,3000"}, {field::ph_kskb, "7,47"}, {field::ph25, "7,41"},     {field::ph_lf, "n.b."},
    {field::hco3, "122"},    {field::co3, "<0,01"},    {field::co2_free, "13,2"}, {field::co2_excess, "9,8"},
    {field::si, "-0,31"},    {field::se, "10,0000"},   {field::kh, "5,6"},        {field::nkh, "4,4"},
    {field::ca, "60,0000"},  {field::mg, "6,9000"},    {field::cl, "20,0000"},    {field::fe, "0,1000"},
};
inline constexpr Quantity kAnalysisB[] = {
    {field::lf, "1200,0000"}, {field::ph, "8,9000"}, {field::ks82, "0,0050"}, {field::ph_ks82, ">12,5"}};
inline constexpr Quantity kAnalysisC[] = {
    {field::se, "3,5000"}, {field::ca, "18,0000"}, {field::cl, "1,5000"}};

// The 25 cells that an overview column shows for an analysis saved on `date`; the last grid column
// ends every value cell with a blank, an empty one included.
inline QStringList overviewCells(const QString& date, std::span<const Quantity> quantities,
                                 bool lastColumn = false) {
    QStringList cells(overview::last_row + 1);
    cells[0] = date;
    const QString suffix = lastColumn ? QStringLiteral(" ") : QString();
    for (const auto& [f, row] : kOverviewRows) {
        cells[row] = suffix;
        for (const Quantity& v : quantities)
            if (v.field == f) cells[row] = QString::fromUtf8(v.text) + suffix;
    }
    return cells;
}

// The overview without a window: titles, loaded marks and cells; an index outside it is run-time
// error 9, as in the window.
class FakeOverview : public OverviewColumns {
public:
    bool columnLoaded(int k) const override { return loaded[header(k)]; }
    QString columnTitle(int k) const override { return titles[header(k)]; }
    QString cellText(int row, int column) const override { return cells[cell(row, column)]; }
    void setColumnTitle(int k, const QString& title) override { titles[header(k)] = title; }
    void setCellText(int row, int column, const QString& text) override { cells[cell(row, column)] = text; }
    void markColumnLoaded(int k) override { loaded[header(k)] = true; }

    // Column k as the overview shows an analysis in it.
    void fill(int k, const QString& title, const QStringList& columnCells) {
        titles[header(k)] = title;
        loaded[header(k)] = true;
        for (int row = 0; row <= overview::last_row; ++row)
            setCellText(row, overview::gridColumnOf(k), columnCells[row]);
    }
    QStringList column(int k) const {
        QStringList c;
        for (int row = 0; row <= overview::last_row; ++row)
            c << cellText(row, overview::gridColumnOf(k));
        return c;
    }

    std::array<QString, overview::columns + 1> titles;
    std::array<bool, overview::columns + 1> loaded{};
    std::array<QString, (overview::last_row + 1) * overview::grid_columns> cells;

private:
    static std::size_t header(int k) {
        if (k < 1 || k > overview::columns) throw RuntimeError(rt::subscript_out_of_range);
        return static_cast<std::size_t>(k);
    }
    static std::size_t cell(int row, int column) {
        if (row < 0 || row > overview::last_row || column < 0 || column >= overview::grid_columns)
            throw RuntimeError(rt::subscript_out_of_range);
        return static_cast<std::size_t>(row * overview::grid_columns + column);
    }
};
