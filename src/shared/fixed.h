#pragma once

#include <QtGlobal>
#include <compare>

// A stored value: a signed 64-bit count of ten-thousandths, the four-decimal type of every value of an
// analysis. Sums, differences and products with whole numbers are exact; anything beyond
// +-922337203685477.5807 is run-time error 6 (overflow).
class Fixed {
public:
    constexpr Fixed() = default;

    static constexpr Fixed fromUnits(qint64 tenThousandths) {
        Fixed f;
        f.units_ = tenThousandths;
        return f;
    }
    static constexpr Fixed fromInt(qint64 whole) { return fromUnits(whole * 10000); }
    // Rounds the exact binary value of d to the nearest ten-thousandth, halves to even.
    static Fixed fromDouble(double d);

    constexpr qint64 units() const { return units_; }
    // The nearest double to the decimal value.
    double toDouble() const;
    constexpr bool isZero() const { return units_ == 0; }

    Fixed operator+(Fixed o) const;
    Fixed operator-(Fixed o) const;
    Fixed operator-() const;
    Fixed operator*(qint64 whole) const;
    // The exact product rounded to four decimals, halves to even.
    Fixed operator*(Fixed o) const;

    constexpr auto operator<=>(const Fixed&) const = default;
    constexpr bool operator==(const Fixed&) const = default;

    // Against a computed double the fixed value is taken as its nearest double, so that a stored 0.1
    // equals pow(10, -1).
    friend bool operator==(Fixed a, double b) { return a.toDouble() == b; }
    friend std::partial_ordering operator<=>(Fixed a, double b) { return a.toDouble() <=> b; }

private:
    qint64 units_ = 0;
};

inline Fixed operator*(qint64 whole, Fixed f) {
    return f * whole;
}
