// The number texts on arbitrary input: the bytes as a typed text through every parsing procedure, and
// as a double (the first eight bytes, so NaN, the infinities, subnormals and the largest doubles
// occur) and as the number of the text through formz and the decimal text in every mode.

#include "format/decimal_text.h"
#include "format/werteingabe.h"
#include "fuzz_support.h"
#include "shared/text.h"
#include "support/fakes.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {
// formz: every mode it tells apart, their negatives, and the ends of the int range.
const std::vector<int>& allModes() {
    // The list is built once, on the first call, and handed out by reference. With 29 modes from
    // -14 to 14 and the three extremes it holds 32.
    static const std::vector<int> modes = [] {
        // The smallest int has no positive counterpart, so negating such a mode would overflow;
        // its neighbour is the most negative mode that can be negated.
        std::vector<int> m{std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1,
                           std::numeric_limits<int>::max()};
        for (int i = -14; i <= 14; ++i)
            m.push_back(i);
        return m;
    }();
    return modes;
}

// A text or a stored value differs from a double only in how formz takes its number.
constexpr int conversionModes[] = {-4, 2, 4, 9, 12};

constexpr int wertformatModes[] = {std::numeric_limits<int>::min(), 0, 1, 2, 3, 4, 5, 6, 9, 10,
                                   std::numeric_limits<int>::max()};

// Only the ASCII digits count. QChar::isDigit would also accept the decimal digits of other
// scripts, which a shown number must not contain.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The length of the run of digits from position i.
qsizetype digitsFrom(const QString& z, qsizetype i) {
    // A position at or behind the end gives 0, so callers may pass the index after a last
    // character without checking it first.
    qsizetype n = 0;
    while (i + n < z.size() && isDigit(z[i + n]))
        ++n;
    return n;
}

// A decimal display text: an optional "-", digits, and a decimal comma with digits; at least one
// digit before or after the comma.
bool isDecimalText(const QString& z) {
    qsizetype i = z.startsWith(u'-') ? 1 : 0;
    const qsizetype whole = digitsFrom(z, i);
    i += whole;
    // Without a comma the digits must reach the end. The empty text and a lone "-" also arrive
    // here, with whole at 0, and are refused.
    if (i == z.size()) return whole > 0;
    if (z[i] != u',') return false;
    const qsizetype decimals = digitsFrom(z, i + 1);
    // The decimals must be there and must end the text: "-,5" passes with i = 1 and one decimal,
    // while "12," has none and "1,2,3" stops before its second comma.
    return decimals > 0 && i + 1 + decimals == z.size();
}

// "1,23E+05", "-4,50E-10", "4,94E-324".
bool isScientificText(const QString& z) {
    const qsizetype i = z.startsWith(u'-') ? 1 : 0;
    // Without the sign, "1,23E+05" has 8 characters and a three-digit exponent makes 9. The check
    // comes first because at() reads up to index 7 without a bounds test of its own.
    if (z.size() - i < 8 || z.size() - i > 9) return false;
    const auto at = [&](qsizetype k) { return z[i + k]; };
    return isDigit(at(0)) && at(1) == u',' && isDigit(at(2)) && isDigit(at(3)) && at(4) == u'E' &&
           (at(5) == u'+' || at(5) == u'-') && digitsFrom(z, i + 6) == z.size() - i - 6;
}

// Counts every character behind the comma, so "1,230" gives 3 but "1,23E+05" would give 6.
// isRoundedFrom therefore asks for the scientific form before it uses this count.
int decimalsOf(const QString& z) {
    const qsizetype comma = z.indexOf(u',');
    return comma < 0 ? 0 : static_cast<int>(z.size() - comma - 1);
}

// Two doubles are compared by their bits: with == a NaN would differ from itself and -0.0 would
// equal 0.0, so an untouched NaN would look changed and a lost sign of zero would pass.
bool sameValue(const Value& a, const Value& b) {
    if (std::holds_alternative<double>(a) && std::holds_alternative<double>(b))
        return std::bit_cast<std::uint64_t>(std::get<double>(a)) ==
               std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

QString describe(const Value& v) {
    if (isEmpty(v)) return QStringLiteral("(empty)");
    if (isText(v)) return u'"' + std::get<QString>(v) + u'"';
    if (std::holds_alternative<qint32>(v)) return QString::number(std::get<qint32>(v));
    if (std::holds_alternative<Fixed>(v))
        return QString::number(std::get<Fixed>(v).units()) + QStringLiteral("e-4");
    // Seventeen significant digits identify a double uniquely, so the value in a failure's detail
    // can be typed back in exactly.
    return QString::number(std::get<double>(v), 'g', 17);
}

// The only reports a procedure may make: its overflow, and where it reads a text, a type mismatch.
template <typename Input>
void requireReports(const RecordingErrorReport& errors, const char* location, bool typeMismatch,
                    const Input& input) {
    // The whole text is compared, location included, so a report that names another procedure
    // fails too. No reports at all pass; the callers look at errors.reports afterwards to learn
    // whether the call failed.
    for (const auto& r : errors.reports) {
        const QString overflow = errorReportText(rt::overflow, QString::fromUtf8(location));
        const QString mismatch = errorReportText(rt::type_mismatch, QString::fromUtf8(location));
        require(r.res == error_report && (r.tz == overflow || (typeMismatch && r.tz == mismatch)),
                "a number procedure reports only an overflow or a text that is no number",
                [&] { return input() + QStringLiteral(" -> ") + r.tz; });
    }
}

// Holds one Werteingabe and the recorder it reports to, both reused for every input. Each method
// that calls wf clears the recorder first; otherwise a report of an earlier call would be taken
// for one of its own. The static methods check DecimalText alone and need neither member.
class NumberTexts {
public:
    void formz(const Value& in, int mode) {
        errors.reports.clear();
        // formz takes the number and hands its result back in the same variable, so it works on a
        // copy and the value passed in stays available for the comparisons below.
        Value pq = in;
        QString z;
        wf.formz(pq, z, mode);
        const auto input = [&] { return describe(in) + QStringLiteral(" mode ") + QString::number(mode); };
        const auto shown = [&] { return input() + QStringLiteral(" -> ") + z + u' ' + describe(pq); };
        require(!showsNonFinite(z), "formz shows no nan or inf", shown);
        requireReports(errors, " werteingabe\\formz", isText(in), input);
        if (!errors.reports.empty()) {
            require(sameValue(pq, in), "formz leaves pq as it stood when it fails", shown);
            return;
        }
        const double v = valueToDouble(in);
        // Reached only without a report, so NaN and the infinities must have been reported before
        // this point. The comparisons that follow rely on v being finite.
        require(std::isfinite(v), "formz reports a value beyond the double range", input);
        require(z.isEmpty() || isDecimalText(z) || isScientificText(z), "formz shows a number text", shown);
        // The order of these branches matters: negative modes and zeros must leave pq alone
        // whatever its type, and only then does the type of pq tell which form was shown. v == 0
        // also holds for -0.0, whose sign sameValue still checks.
        if (mode < 0) {
            require(sameValue(pq, in), "formz hands nothing back in a negative mode", shown);
        } else if (v == 0) {
            require(sameValue(pq, in), "formz leaves a zero as it is", shown);
        } else if (isEmpty(pq)) {
            // Mode 1 shows whole numbers with "#", which has no digit for zero, whatever the sign.
            const bool modeOne = mode == 1 && v > -5e-10;
            // Half of the ninth decimal is the limit: 3e-10 rounds to zero at nine decimals and
            // may give the empty text in any mode from 0 up, -3e-10 only in mode 1, and 6e-10 in
            // none.
            require(z.isEmpty() && (modeOne || v > 0) && v < 5e-10, "only a tiny value gives the empty text",
                    shown);
        } else if (isText(pq)) {
            require(std::get<QString>(pq) == z && isScientificText(z),
                    "a scientific text is handed back as it is shown", shown);
        } else if (std::holds_alternative<qint32>(pq)) {
            require(z == QString::number(std::get<qint32>(pq)), "mode 2 hands back the whole number shown",
                    shown);
        } else {
            // The comparison is exact: pq must be the very double that the shown digits read back
            // as, not the unrounded input.
            require(std::holds_alternative<double>(pq) && std::get<double>(pq) == readBack(z),
                    "formz hands back the number shown", shown);
        }
        require(isRoundedFrom(v, z), "formz shows the value rounded", shown);
        if (mode >= 3 && mode <= 8 && !z.isEmpty())
            require(decimalsOf(z) == mode - 2, "modes 3 to 8 show m - 2 decimals", shown);
    }

    // formz rounds the fifteen significant digits twice, to nine decimals and then to the decimals
    // shown, or to three significant digits in the scientific form.
    static bool isRoundedFrom(double v, const QString& z) {
        // An empty text has no digits to compare; for modes from 0 up, the branch on an empty pq
        // in formz has already judged it.
        if (z.isEmpty()) return true;
        const double a = std::fabs(v);
        double shown;
        try {
            shown = std::fabs(leadingNumber(QString(z).replace(u',', u'.').replace(u'E', u'e')));
        } catch (const RuntimeError&) {
            // Fifteen digits of a value next to the largest double rounded up beyond it.
            shown = std::numeric_limits<double>::max();
        }
        // In the decimal form the bound adds half a unit of the last decimal, a little over the
        // 5e-10 of the rounding to nine decimals, and a relative part for the fifteen digits. For
        // "2,35" that is 0.005 + 6e-10 + 1e-14 * a. In the scientific form half a unit of the
        // third digit is at most 0.005 of the value, reached near 1,00; 0.0051 leaves room for the
        // earlier rounding.
        const double bound =
            isScientificText(z) ? 0.0051 * a : 0.5 * std::pow(10.0, -decimalsOf(z)) + 6e-10 + 1e-14 * a;
        // The factor allows for the rounding errors of computing the bound itself, which matter
        // when a value lies exactly halfway between two shown numbers.
        return std::fabs(shown - a) <= bound * (1 + 1e-12);
    }

    // The number of a display text as the program reads it back.
    double readBack(const QString& z) {
        // strzahlRaw takes its text by reference, so it gets a copy and the text shown stays as it
        // is for the messages.
        QString copy = z;
        Value pq;
        Werteingabe::strzahlRaw(copy, pq);
        // std::get throws if the text was not read as a double. That exception is not caught here,
        // so it ends the run like a broken property.
        return std::get<double>(pq);
    }

    // The fixed decimals of a recalculation's results take a shortcut past the decimal text; both must
    // give the same digits and the same value.
    static void fixedDecimals(double v) {
        for (int decimals = 1; decimals <= 6; ++decimals) {
            char16_t text[24];
            double shown = 0;
            const int length = DecimalText::fixedDecimals(v, decimals, text, shown);
            // A negative length leaves nothing to compare, and the larger counts of decimals are
            // then skipped for this value as well.
            if (length < 0) return;
            const auto input = [&] {
                return QString::number(v, 'g', 17) + QStringLiteral(" decimals ") + QString::number(decimals);
            };
            // Rounding to nine decimals first is part of the expected result and can change it:
            // 0.14999999996 becomes 0.150000000 and then 0,2 with one decimal, where rounding once
            // would give 0,1.
            const DecimalText nine = DecimalText::fromDouble(v).rounded(9);
            if (length == 0) {
                // A negative value that rounds to zero must not come out empty, hence the test of
                // the sign as well as of the zero.
                require(nine.isZero() && !nine.neg, "the shortcut gives the empty text for a tiny value only",
                        input);
                continue;
            }
            const DecimalText rounded = nine.rounded(decimals);
            char expected[32];
            const int expectedLength = rounded.pattern(expected, true, decimals);
            // With both ends given, std::equal also compares the lengths, so a missing or
            // additional character fails. The value must match exactly, without a tolerance.
            require(std::equal(text, text + length, expected, expected + expectedLength) &&
                        shown == rounded.toDouble(),
                    "the shortcut shows the digits and gives the value of the decimal text", [&] {
                        return input() + QStringLiteral(" -> ") +
                               QString(reinterpret_cast<const QChar*>(text), length) +
                               QStringLiteral(" for ") + QString::fromLatin1(expected, expectedLength);
                    });
        }
    }

    // The fifteen digits taken by exact arithmetic where the magnitudes of results lie, and by the
    // library elsewhere, agree with the library's rounding of the exact binary value.
    static void fifteenDigits(double v) {
        // Zero has no leading significant digit, and NaN and the infinities have no digits at all,
        // so the comparison of fifteen digits has no meaning for them.
        if (!std::isfinite(v) || v == 0) return;
        const DecimalText d = DecimalText::fromDouble(v);
        char buf[40];
        // Precision 14 means one digit before the point and 14 behind it, which makes the fifteen.
        const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
        const std::string expected(buf, end);
        char digits[24];
        const auto digitsEnd = std::to_chars(digits, digits + sizeof digits, d.coefficient).ptr;
        const int count = static_cast<int>(digitsEnd - digits);
        // Moves the exponent from the last digit of the coefficient to its first: 123000000000000
        // with exponent -12 has 15 digits, so -12 + 15 - 1 = 2, written as 1.23000000000000e+02.
        const int exponent = d.exponent + count - 1;
        char mine[48];
        // Builds the notation of std::to_chars, with a sign and at least two digits in the
        // exponent. std::to_chars writes no terminating zero, so the precision count - 1 also
        // keeps snprintf from reading past the digits.
        const int length = std::snprintf(mine, sizeof mine, "%s%c.%.*se%c%02d", d.neg ? "-" : "", digits[0],
                                         count - 1, digits + 1, exponent < 0 ? '-' : '+', std::abs(exponent));
        require(count == 15 && expected == std::string(mine, static_cast<std::size_t>(length)),
                "the fifteen significant digits are those of the library", [&] {
                    return QString::number(v, 'g', 17) + QStringLiteral(" -> ") +
                           QString::fromLatin1(mine, length);
                });
    }

    void wertformat(const QString& t, int mode) {
        errors.reports.clear();
        QString z = t;
        wf.wertformat(z, mode);
        const auto input = [&] { return t + QStringLiteral(" mode ") + QString::number(mode); };
        const auto shown = [&] { return input() + QStringLiteral(" -> ") + z; };
        // No type mismatch is admitted here: a text that is no number must pass through wertformat
        // without such a report.
        requireReports(errors, " werteingabe\\wertformat", false, input);
        if (!errors.reports.empty()) {
            require(z == t, "wertformat leaves its text as it was when it fails", shown);
            return;
        }
        require(!showsNonFinite(z), "wertformat shows no nan or inf", shown);
        if (t == QStringLiteral("0")) require(z == t, "wertformat leaves \"0\" as it is", shown);
    }

    void wertpruef(const QString& t, int fIn) {
        errors.reports.clear();
        QString z = t;
        // f goes in as the permission for "<" and comes back as the check result, so fIn is kept
        // for the checks and messages.
        int f = fIn;
        wf.wertpruef(z, f);
        const auto shown = [&] {
            return t + QStringLiteral(" f ") + QString::number(fIn) + QStringLiteral(" -> ") + z + u' ' +
                   QString::number(f);
        };
        require(errors.reports.empty(), "wertpruef raises no run-time error", shown);
        require(f == number_ok || f == number_empty || f == number_invalid, "wertpruef gives a check result",
                shown);
        if (f != number_ok) return;
        // What passes is stored by the input check: a number with the decimal comma, or a blank in place of
        // a comma at the end.
        const bool below = z.startsWith(u'<');
        require(!below || fIn == allow_below_limit, "a \"<\" passes only where it is admitted", shown);
        const QString number = below ? z.mid(1) : z;
        const bool blankForComma = number.endsWith(u' ');
        // Stricter than isDecimalText alone, which accepts ",5" and "-,5": here a digit must stand
        // before the comma.
        require(isDecimalText(blankForComma ? number.chopped(1) : number) && !number.startsWith(u',') &&
                    !number.startsWith(QLatin1String("-,")),
                "wertpruef gives a decimal-comma number", shown);
        try {
            // The number is read with its closing blank still in place, as it would be stored. If
            // the reading throws, the property is not judged, and the catch accepts the input.
            require(parseWholeNumber(number).has_value(), "what wertpruef passes reads as a number", shown);
        } catch (const RuntimeError&) {
            // A run of digits beyond the double range.
        }
    }

    void werteingabe(const QString& t, const QString& g1, int fIn) {
        errors.reports.clear();
        QString z = t;
        QString g2;
        int f = fIn;
        wf.werteingabe(z, g1, g2, f);
        const auto input = [&] { return t + QStringLiteral(" f ") + QString::number(fIn); };
        const auto shown = [&] { return input() + QStringLiteral(" -> ") + z + u' ' + QString::number(f); };
        requireReports(errors, " werteingabe\\werteingabe", false, input);
        // After a reported overflow neither z nor f is checked further.
        if (!errors.reports.empty()) return;
        require(f == number_ok || f == number_empty || f == number_invalid || f == number_out_of_range ||
                    f == number_below_limit,
                "Werteingabe gives a check result", shown);
        require(f != number_below_limit || fIn == allow_below_limit,
                "only an admitted \"<\" is below the limit", shown);
        // The below-limit result is included, so the "<" must be gone from z by then, and a
        // decimal comma must have become a point.
        if (f == number_ok || f == number_out_of_range || f == number_below_limit)
            require(std::all_of(z.begin(), z.end(),
                                [](QChar c) { return isDigit(c) || c == u'.' || c == u'-'; }) &&
                        z.count(u'.') <= 1,
                    "Werteingabe gives a decimal-point number", shown);
    }

    void strzahl(const QString& t) {
        errors.reports.clear();
        QString z = t;
        // The text set beforehand is neither empty nor a double, so a strzahl that returned
        // without setting pq would fail the last check below.
        Value pq = QStringLiteral("vorher");
        wf.strzahl(z, pq);
        const auto input = [&] { return t; };
        const auto shown = [&] { return t + QStringLiteral(" -> ") + z + u' ' + describe(pq); };
        requireReports(errors, " werteingabe\\strzahl", true, input);
        if (!errors.reports.empty()) return;
        // Only a capital "E" selects the scientific form. A text with a small "e" takes the path
        // below and must come back unchanged.
        if (t.contains(u'E')) {
            require(isText(pq) && std::get<QString>(pq) == z && isScientificText(z),
                    "a scientific text is read as its scientific form", shown);
            return;
        }
        require(z == t, "strzahl restores its text", shown);
        require(isEmpty(pq) || (std::holds_alternative<double>(pq) && std::isfinite(std::get<double>(pq))),
                "strzahl gives a number or nothing", shown);
    }

    void formstr(const QString& t, int st) {
        errors.reports.clear();
        QString z = t;
        wf.formstr(z, st);
        const auto input = [&] { return t + QStringLiteral(" st ") + QString::number(st); };
        requireReports(errors, " werteingabe\\formstr", true, input);
        // Calls with st outside 1 to 4 are made only for their reports; no property of the text is
        // demanded of them.
        if (!errors.reports.empty() || st < 1 || st > 4) return;
        require(isDecimalText(z) && decimalsOf(z) == st && !z.startsWith(u',') &&
                    !z.startsWith(QLatin1String("-,")),
                "formstr gives exactly st decimals", [&] { return input() + QStringLiteral(" -> ") + z; });
    }

    // Declared before wf, which is constructed with it: members are initialised in the order of
    // their declaration and destroyed in reverse.
    RecordingErrorReport errors;
    Werteingabe wf{errors};
};

double doubleOf(const std::uint8_t* data, std::size_t size) {
    // Starting from zero defines the bytes that a short input does not fill. On a little-endian
    // machine the single byte 01 gives the smallest subnormal, about 4.94e-324.
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    return std::bit_cast<double>(bits);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NumberTexts check;
    const QString t = latin1Text(QByteArrayView(data, static_cast<qsizetype>(size)));

    // Both checks run without and with the permission for "<", so the same text is tried where it
    // must be refused and where it may pass.
    for (int fIn : {0, allow_below_limit}) {
        check.wertpruef(t, fIn);
        check.werteingabe(t, QStringLiteral("0"), fIn);
    }
    check.strzahl(t);
    for (int st = -1; st <= 5; ++st)
        check.formstr(t, st);

    // The double of the bytes is there for any input; the number of the text joins it only if the
    // text parses. The converted list starts with the text itself, so formz also has to take its
    // number from a text.
    std::vector<double> doubles{doubleOf(data, size)};
    std::vector<Value> converted{t};
    try {
        if (const auto number = parseWholeNumber(t)) {
            // Stored before the conversion to Fixed, which may throw: a number beyond the
            // four-decimal range is then still tested as a double and only its Fixed form is left
            // out.
            doubles.push_back(*number);
            converted.push_back(Fixed::fromDouble(*number));
        }
    } catch (const RuntimeError&) {
        // Beyond the double range, or beyond the four-decimal range.
    }
    for (const double v : doubles) {
        for (int mode : allModes())
            check.formz(v, mode);
        NumberTexts::fixedDecimals(v);
        NumberTexts::fifteenDigits(v);
    }
    for (const Value& v : converted)
        for (int mode : conversionModes)
            check.formz(v, mode);
    for (int mode : wertformatModes)
        check.wertformat(t, mode);
    // Zero lets libFuzzer keep the input in its corpus if it reached new code; -1 would reject it.
    return 0;
}
