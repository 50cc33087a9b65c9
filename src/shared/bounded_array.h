#pragma once

#include "shared/runtime_error.h"

#include <array>

// An array with fixed bounds Lo..Hi; an index outside them is run-time error 9. Erasing resets every
// element and keeps the bounds.
template <typename T, int Lo, int Hi> class BoundedArray {
public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;

    T& operator[](int i) { return items_[slot(i)]; }
    const T& operator[](int i) const { return items_[slot(i)]; }
    void erase() { items_.fill(T{}); }

private:
    static std::size_t slot(int i) {
        if (i < Lo || i > Hi) throw RuntimeError(rt::subscript_out_of_range);
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, Hi - Lo + 1> items_{};
};

// A two-dimensional array with fixed bounds 0..Rows by 0..Cols.
template <typename T, int Rows, int Cols> class BoundedTable {
public:
    T& operator()(int r, int c) { return items_[slot(r, c)]; }
    const T& operator()(int r, int c) const { return items_[slot(r, c)]; }
    void erase() { items_.fill(T{}); }

private:
    static std::size_t slot(int r, int c) {
        if (r < 0 || r > Rows || c < 0 || c > Cols) throw RuntimeError(rt::subscript_out_of_range);
        return static_cast<std::size_t>(r * (Cols + 1) + c);
    }
    std::array<T, (Rows + 1) * (Cols + 1)> items_{};
};
