#pragma once
// The overview grid as the project file and the printout read it. Core only.

#include <QString>

// The overview has eight analysis columns; column k stands in grid column k + 1, behind the names
// (grid column 0) and the units (grid column 1). Grid row 0 holds the dates, rows 1 to 24 the
// quantities.
namespace overview {
constexpr int columns = 8;
constexpr int last_row = 24;
constexpr int grid_columns = columns + 2;
constexpr int gridColumnOf(int k) {
    return k + 1;
}
} // namespace overview

// The overview as it is read: whether column k (1 to 8) holds an analysis (its header's tag is "1"),
// the column's title (its header's caption), and the text of grid cell (row, column). An index outside
// the overview is run-time error 9.
class OverviewView {
public:
    virtual ~OverviewView() = default;
    virtual bool columnLoaded(int k) const = 0;
    virtual QString columnTitle(int k) const = 0;
    virtual QString cellText(int row, int column) const = 0;
};
