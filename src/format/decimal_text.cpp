#include "format/decimal_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <limits>

namespace {
using uint128 = unsigned __int128;

template <typename T, int N> constexpr std::array<T, N> powersOfTen() {
    std::array<T, N> p{};
    T x = 1;
    for (int i = 0; i < N; ++i) {
        p[i] = x;
        x *= 10;
    }
    return p;
}

// 10^0 .. 10^19 fit 64 bits; 10^22 is the last power of ten that is an exact double.
constexpr int max_pow10_u64 = 19;
constexpr auto pow10u64 = powersOfTen<std::uint64_t, max_pow10_u64 + 1>();
constexpr auto pow10u128 = powersOfTen<uint128, 23>();
constexpr auto pow10double = powersOfTen<double, 23>();
// 1e-9 .. 1e15 as the nearest doubles; only a first guess relies on them.
constexpr double powers_from_1e_9[] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                                       1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                       1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Quotient and remainder of n / 10^k, 0 <= k <= 19.
struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// Division by 10^k as a multiplication: with l = ceil(log2 10^k) and m = ceil(2^(54+l) / 10^k),
// floor(m * n / 2^(54+l)) = floor(n / 10^k) for every n below 2^54 (Granlund and Montgomery), and m
// fits 64 bits. A coefficient never exceeds 10^15, far below 2^54. A hardware division by a variable
// costs more than all the rest of formatting a number together.
struct Reciprocal {
    std::uint64_t multiplier;
    int shift;
};

constexpr std::array<Reciprocal, max_pow10_u64 + 1> reciprocals = [] {
    std::array<Reciprocal, max_pow10_u64 + 1> r{};
    for (int k = 0; k <= max_pow10_u64; ++k) {
        const std::uint64_t d = pow10u64[k];
        int l = 0;
        while ((uint128(1) << l) < d)
            ++l;
        const uint128 two = uint128(1) << (54 + l);
        r[k] = {static_cast<std::uint64_t>((two + d - 1) / d), 54 + l};
    }
    return r;
}();

Division divideByPow10(std::uint64_t n, int k) {
    const Reciprocal& r = reciprocals[k];
    const auto q = static_cast<std::uint64_t>((uint128(r.multiplier) * n) >> r.shift);
    return {q, n - q * pow10u64[k]};
}

// n / 2^shift rounded to the nearest integer, halves to even; 0 < shift < 128.
uint128 shiftRoundHalfEven(uint128 n, int shift) {
    const uint128 q = n >> shift;
    const uint128 rem = n - (q << shift);
    const uint128 half = uint128(1) << (shift - 1);
    // Without a branch: whether to round up depends on the digits and is not predictable.
    return q + static_cast<unsigned>((rem > half) | ((rem == half) & static_cast<bool>(q & 1)));
}

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last `count` decimal digits of n, with leading zeros.
template <typename Char> void writeDigits(Char* out, std::uint64_t n, int count) {
    int i = count;
    while (i >= 2) {
        const auto pair = static_cast<unsigned>(n % 100) * 2;
        n /= 100;
        out[--i] = static_cast<Char>(digit_pairs[pair + 1]);
        out[--i] = static_cast<Char>(digit_pairs[pair]);
    }
    if (i == 1) out[0] = static_cast<Char>('0' + n % 10);
}

// The number of decimal digits of n > 0: floor(log10 n) + 1 from the bit length (1233 / 4096 is
// just below log10 2), corrected by one comparison.
int digitsOf(std::uint64_t n) {
    const int t = ((64 - std::countl_zero(n)) * 1233) >> 12;
    return t + (n >= pow10u64[t] ? 1 : 0);
}

// The fifteen significant digits of a double between 1e-8 and 1e15 by exact integer arithmetic:
// |v| = m * 2^e with e < 0 there, so |v| * 10^k = m * 10^k / 2^-e, rounded once, halves to even, as
// the decimal conversion of the library rounds. False outside that range.
bool fifteenDigits(double v, DecimalText& d) {
    const double a = v < 0 ? -v : v;
    if (!(a >= 1e-8 && a < 1e15)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
    const int shift = 52 - binaryExponent;
    // The decimal exponent p with 10^p <= |v| < 10^(p+1): from the binary exponent (log10 2 =
    // 0.30103) and one comparison with the next power of ten, then checked on the digits.
    int p = (binaryExponent * 78913) >> 18;
    if (p >= -9 && p < 15 && a >= powers_from_1e_9[p + 10]) ++p;
    for (int tries = 0; tries < 3; ++tries) {
        const int k = 14 - p;
        if (k < 0 || k > 22) return false;
        const uint128 n = shiftRoundHalfEven(uint128(m) * pow10u128[k], shift);
        if (n >= pow10u64[15]) {
            ++p;
        } else if (n < pow10u64[14]) {
            --p;
        } else {
            d.neg = v < 0;
            d.coefficient = static_cast<std::uint64_t>(n);
            d.exponent = p - 14;
            return true;
        }
    }
    return false;
}
} // namespace

DecimalText DecimalText::fromDouble(double v) {
    DecimalText d;
    if (v == 0 || fifteenDigits(v, d)) return d;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const char* p = buf;
    if (*p == '-') {
        d.neg = true;
        ++p;
    }
    // d.ddddddddddddddde+XX: fifteen significant digits around the point, then the exponent.
    for (; *p != 'e'; ++p)
        if (*p != '.') d.coefficient = d.coefficient * 10 + static_cast<std::uint64_t>(*p - '0');
    ++p;
    const bool negExp = *p == '-';
    ++p;
    int exp = 0;
    for (; p < res.ptr; ++p)
        exp = exp * 10 + (*p - '0');
    d.exponent = (negExp ? -exp : exp) - 14;
    return d;
}

int DecimalText::fixedDecimals(double v, int decimals, char16_t* out, double& shown) {
    DecimalText d;
    if (!fifteenDigits(v, d)) return -1;
    std::uint64_t n = d.coefficient;
    int places = -d.exponent;
    const auto roundTo = [&](int keep) {
        if (places <= keep) return;
        const auto [q, rem] = divideByPow10(n, places - keep);
        n = q + static_cast<unsigned>(rem >= pow10u64[places - keep] / 2);
        places = keep;
    };
    roundTo(9);
    if (n == 0 && !d.neg) return 0;
    roundTo(decimals);

    char16_t* p = out;
    if (d.neg) *p++ = u'-';
    const auto [whole, fraction] = divideByPow10(n, places);
    if (whole > 0) {
        const int count = digitsOf(whole);
        writeDigits(p, whole, count);
        p += count;
    } else {
        *p++ = u'0';
    }
    *p++ = u',';
    writeDigits(p, fraction, places);
    p += places;
    for (int i = places; i < decimals; ++i)
        *p++ = u'0';
    const double magnitude = static_cast<double>(n) / pow10double[places];
    shown = d.neg ? -magnitude : magnitude;
    return static_cast<int>(p - out);
}

bool DecimalText::isWhole() const {
    if (coefficient == 0 || exponent >= 0) return true;
    return -exponent <= max_pow10_u64 && divideByPow10(coefficient, -exponent).remainder == 0;
}

bool DecimalText::hasIntegerDigits() const {
    if (coefficient == 0) return false;
    if (exponent >= 0) return true;
    return -exponent <= max_pow10_u64 && coefficient >= pow10u64[-exponent];
}

DecimalText DecimalText::rounded(int decimals, bool halfEven) const {
    const int drop = -exponent - decimals;
    if (drop <= 0 || coefficient == 0) return *this;
    DecimalText r;
    r.neg = neg;
    r.exponent = -decimals;
    // Beyond 19 dropped digits the whole coefficient is below half a unit of the last kept place.
    if (drop > max_pow10_u64) return r;
    const auto [q, rem] = divideByPow10(coefficient, drop);
    const std::uint64_t half = pow10u64[drop] / 2;
    const bool up = halfEven ? (rem > half || (rem == half && (q & 1))) : rem >= half;
    r.coefficient = q + (up ? 1 : 0);
    return r;
}

DecimalText DecimalText::roundedSignificant(int significant) const {
    if (coefficient == 0) return *this;
    return rounded(significant - (digitCount() + exponent));
}

int DecimalText::digitCount() const {
    return coefficient == 0 ? 0 : digitsOf(coefficient);
}

int DecimalText::coefficientDigits(char* out) const {
    const int n = digitCount();
    writeDigits(out, coefficient, n);
    return n;
}

int DecimalText::patternLength(bool leadingZero, int decimals) const {
    const int intDigits = coefficient == 0 ? 0 : digitCount() + exponent;
    int n = neg ? 1 : 0;
    if (intDigits > 0)
        n += intDigits;
    else if (leadingZero)
        ++n;
    if (decimals > 0) n += 1 + decimals;
    return n;
}

template <typename Char> int DecimalText::writePattern(Char* out, bool leadingZero, int decimals) const {
    Char* p = out;
    if (neg) *p++ = '-';
    if (exponent <= 0 && -exponent <= max_pow10_u64) {
        // The usual case: split into the integer part and the decimals shown.
        const int places = -exponent;
        const auto [whole, fraction] = divideByPow10(coefficient, places);
        if (whole > 0) {
            const int n = digitsOf(whole);
            writeDigits(p, whole, n);
            p += n;
        } else if (leadingZero) {
            *p++ = '0';
        }
        if (decimals > 0) {
            *p++ = ',';
            const int shown = places < decimals ? places : decimals;
            writeDigits(p, divideByPow10(fraction, places - shown).quotient, shown);
            p += shown;
            for (int i = shown; i < decimals; ++i)
                *p++ = '0';
        }
        return static_cast<int>(p - out);
    }
    char digits[24];
    const int count = coefficientDigits(digits);
    const int intDigits = count == 0 ? 0 : count + exponent;
    const auto digitAt = [&](int i) { return i >= 0 && i < count ? digits[i] : '0'; };
    if (intDigits > 0) {
        for (int i = 0; i < intDigits; ++i)
            *p++ = digitAt(i);
    } else if (leadingZero) {
        *p++ = '0';
    }
    if (decimals > 0) {
        *p++ = ',';
        for (int i = 0; i < decimals; ++i)
            *p++ = digitAt(intDigits + i);
    }
    return static_cast<int>(p - out);
}

int DecimalText::pattern(char* out, bool leadingZero, int decimals) const {
    return writePattern(out, leadingZero, decimals);
}

int DecimalText::pattern(char16_t* out, bool leadingZero, int decimals) const {
    return writePattern(out, leadingZero, decimals);
}

std::string DecimalText::pattern(bool leadingZero, int decimals) const {
    std::string out(static_cast<std::size_t>(patternLength(leadingZero, decimals)), '\0');
    pattern(out.data(), leadingZero, decimals);
    return out;
}

int DecimalText::zerosAfterComma(int decimals) const {
    if (decimals <= 0) return 0;
    std::string text = pattern(false, decimals);
    const auto comma = text.find(',');
    int k = 0;
    for (std::size_t i = comma + 1; i < text.size() && text[i] == '0'; ++i)
        ++k;
    return k;
}

std::string DecimalText::scientific() const {
    char digits[24];
    const int count = coefficientDigits(digits);
    char buf[16];
    char* p = buf;
    if (neg) *p++ = '-';
    *p++ = count > 0 ? digits[0] : '0';
    *p++ = ',';
    *p++ = count > 1 ? digits[1] : '0';
    *p++ = count > 2 ? digits[2] : '0';
    const int exp = count == 0 ? 0 : count + exponent - 1;
    *p++ = 'E';
    *p++ = exp < 0 ? '-' : '+';
    const int magnitude = exp < 0 ? -exp : exp;
    if (magnitude < 10) *p++ = '0';
    p = std::to_chars(p, buf + sizeof buf, magnitude).ptr;
    return std::string(buf, p);
}

double DecimalText::toDouble() const {
    if (coefficient == 0) return neg ? -0.0 : 0.0;
    double v;
    // The coefficient and 10^|exponent| are exact doubles here, so one operation rounds correctly.
    if (coefficient <= (std::uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
        const auto c = static_cast<double>(coefficient);
        v = exponent >= 0 ? c * pow10double[exponent] : c / pow10double[-exponent];
    } else {
        char buf[48];
        char* p = buf;
        p += coefficientDigits(p);
        *p++ = 'e';
        p = std::to_chars(p, buf + sizeof buf, exponent).ptr;
        // Fifteen digits rounded up next to the largest double can lie beyond it.
        if (std::from_chars(buf, p, v).ec == std::errc::result_out_of_range)
            v = digitCount() + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return neg ? -v : v;
}
