/*
 * Converts doubles to and from a count of ten-thousandths and calculates on that count. Results
 * are formed in 128 bits, where they cannot overflow, and then pass through checked, which throws
 * when they do not fit 64 bits. Rounding happens when a double comes in and after a product of two
 * values, both times with halves to even.
 */
#include "shared/fixed.h"

#include "shared/runtime_error.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {
using int128 = __int128;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

qint64 checked(int128 v) {
    if (v > kMax || v < kMin) throw RuntimeError(rt::overflow);
    return static_cast<qint64>(v);
}

// n / 2^shift rounded to the nearest integer, halves to even; n >= 0.
int128 shiftRoundHalfEven(int128 n, int shift) {
    if (shift <= 0) return n;
    if (shift >= 127) return 0;
    const int128 q = n >> shift;
    const int128 rem = n - (q << shift);
    const int128 half = int128(1) << (shift - 1);
    // 0.03125 is 312.5 units and stays at the even 312; 0.09375 is 937.5 units and goes up to 938.
    if (rem > half || (rem == half && (q & 1))) return q + 1;
    return q;
}

int128 divRoundHalfEven(int128 n, int128 d) {
    // Halves are judged on the magnitude, so -1.5 goes to -2 just as 1.5 goes to 2.
    const bool neg = n < 0;
    if (neg) n = -n;
    int128 q = n / d;
    const int128 rem = n - q * d;
    if (rem * 2 > d || (rem * 2 == d && (q & 1))) ++q;
    return neg ? -q : q;
}
} // namespace

Fixed Fixed::fromDouble(double d) {
    // NaN must be caught here, since it would pass the comparison with 1e15 below.
    if (!std::isfinite(d)) throw RuntimeError(rt::overflow);
    if (d == 0) return Fixed();
    // The decimal range ends far below 2^63 / 10^4, so anything beyond 1e15 is out of range already.
    if (std::fabs(d) >= 1e15) throw RuntimeError(rt::overflow);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    const bool neg = bits >> 63;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent;
    // A subnormal number has no implicit leading bit; a normal one gets it added as bit 52.
    if (biased == 0) {
        exponent = -1074;
    } else {
        mantissa |= std::uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    // |d| = mantissa * 2^exponent, so |d| * 10^4 = mantissa * 10^4 * 2^exponent exactly.
    const int128 scaled = int128(mantissa) * 10000;
    const int128 magnitude = exponent >= 0 ? (scaled << exponent) : shiftRoundHalfEven(scaled, -exponent);
    return fromUnits(checked(neg ? -magnitude : magnitude));
}

double Fixed::toDouble() const {
    // Below 2^53 the count converts exactly and only the division rounds, so 1000 units give the
    // same double as the literal 0.1.
    constexpr qint64 exact = qint64(1) << 53;
    if (units_ > -exact && units_ < exact) return static_cast<double>(units_) / 10000.0;
    return static_cast<double>(static_cast<long double>(units_) / 10000.0L);
}

Fixed Fixed::operator+(Fixed o) const {
    return fromUnits(checked(int128(units_) + o.units_));
}
Fixed Fixed::operator-(Fixed o) const {
    return fromUnits(checked(int128(units_) - o.units_));
}
Fixed Fixed::operator-() const {
    return fromUnits(checked(-int128(units_)));
}
Fixed Fixed::operator*(qint64 whole) const {
    return fromUnits(checked(int128(units_) * whole));
}
Fixed Fixed::operator*(Fixed o) const {
    return fromUnits(checked(divRoundHalfEven(int128(units_) * o.units_, 10000)));
}
