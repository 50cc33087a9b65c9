#pragma once

#include <cstdint>
#include <string>

// A number held as its decimal digits, so that display rounding works on the digits a user sees and
// not on the nearest binary value: value = (neg ? -1 : 1) * coefficient * 10^exponent. Every value
// comes from a double with at most 15 significant digits and rounding adds at most the carry, so the
// coefficient never exceeds 10^15 and formatting a result allocates nothing but its text.
struct DecimalText {
    // Sixteen bytes in this order, so that a DecimalText travels in two registers.
    std::uint64_t coefficient = 0; // may end in zeros; 0 for zero
    int exponent = 0;
    bool neg = false;

    // The double taken with at most 15 significant digits. The double must be finite.
    static DecimalText fromDouble(double v);

    // The display with a leading zero and 1 to 6 decimals, rounded first to nine decimals and then to
    // those, in one pass for the magnitudes of results (1e-8 to 1e15): the length of the text written
    // to out (at most 24 characters) and the value shown; 0 when the nine-decimal text is zero
    // (a positive value below 0.0000000005), -1 outside those magnitudes.
    static int fixedDecimals(double v, int decimals, char16_t* out, double& shown);

    bool isZero() const { return coefficient == 0; }
    bool isWhole() const;
    // |value| >= 1: the pattern shows a significant integer digit.
    bool hasIntegerDigits() const;
    // Rounds to the given number of decimals; halfway values go away from zero, or to the even
    // neighbour when halfEven is set.
    DecimalText rounded(int decimals, bool halfEven = false) const;
    // Rounds to the given number of significant digits, halves away from zero.
    DecimalText roundedSignificant(int significant) const;

    // Pattern output: a leading "0" for a zero integer part when leadingZero is set ("0.00" against
    // "#.00"), a comma and exactly `decimals` decimal digits when decimals > 0. The value must already
    // be rounded to at most that many decimals. Writes into out, which holds patternLength() chars.
    int patternLength(bool leadingZero, int decimals) const;
    int pattern(char* out, bool leadingZero, int decimals) const;
    int pattern(char16_t* out, bool leadingZero, int decimals) const;
    std::string pattern(bool leadingZero, int decimals) const;
    // The number of "0" digits directly after the comma of the pattern with `decimals` decimals.
    int zerosAfterComma(int decimals) const;
    // "1,23E+05": one digit, a comma, two decimals, an exponent of at least two digits. The value
    // must already be rounded to three significant digits.
    std::string scientific() const;
    // The nearest double to the decimal value, an infinity beyond the largest double.
    double toDouble() const;

private:
    template <typename Char> int writePattern(Char* out, bool leadingZero, int decimals) const;
    // The digits of the coefficient without leading zeros (at most 16); returns how many.
    int coefficientDigits(char* out) const;
    int digitCount() const;
};
