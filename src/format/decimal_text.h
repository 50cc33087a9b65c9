#pragma once

#include <string>

// A number held as its decimal digits, so that display rounding works on the digits a user sees and
// not on the nearest binary value: value = (neg ? -1 : 1) * 0.d1d2...dn * 10^intDigits.
struct DecimalText {
    bool neg = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    int intDigits = 0;

    // The double taken with at most 15 significant digits. The double must be finite.
    static DecimalText fromDouble(double v);
    // A plain number text with "." or "," as separator, as the number procedures produce it.
    static DecimalText fromPlainText(const std::string& text);

    bool isZero() const { return digits.empty(); }
    bool isWhole() const { return static_cast<int>(digits.size()) <= intDigits || digits.empty(); }
    // Rounds to the given number of decimals; halfway values go away from zero, or to the even
    // neighbour when halfEven is set.
    DecimalText rounded(int decimals, bool halfEven = false) const;
    // Rounds to the given number of significant digits, halves away from zero.
    DecimalText roundedSignificant(int count) const;

    // Pattern output: a leading "0" for a zero integer part when leadingZero is set ("0.00" against
    // "#.00"), a comma and exactly `decimals` decimal digits when decimals > 0. The value must already
    // be rounded to at most that many decimals.
    std::string pattern(bool leadingZero, int decimals) const;
    // "1,23E+05": one digit, a comma, two decimals, an exponent of at least two digits. The value
    // must already be rounded to three significant digits.
    std::string scientific() const;
    double toDouble() const;

private:
    void normalise();
};
