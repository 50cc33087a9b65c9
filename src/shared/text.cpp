#include "shared/text.h"

#include "shared/runtime_error.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {
// Only ASCII digits count, since accepted characters are cast to char; QChar::isDigit would let
// digits of other scripts through.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Converts an ASCII number text of the grammar [-]digits[.digits][e[-]digits] to a double. Underflow
// gives 0, overflow run-time error 6.
double toDouble(const std::string& text) {
    if (text.empty()) return 0;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal exponent of the first significant digit.
        // The exponent is held within a bound beyond the length of any text, so that adding the
        // digits before the point cannot overflow and a huge exponent keeps its sign.
        constexpr long long exponent_bound = 1LL << 62;
        long long exp10 = 0;
        const auto e = text.find('e');
        if (e != std::string::npos) {
            const std::string expText = text.substr(e + 1);
            long long parsed = 0;
            const auto r = std::from_chars(expText.data(), expText.data() + expText.size(), parsed);
            // In this case from_chars leaves parsed untouched, so the direction is taken from the
            // sign in the text.
            if (r.ec == std::errc::result_out_of_range)
                parsed = expText.starts_with('-') ? -exponent_bound : exponent_bound;
            exp10 = std::clamp(parsed, -exponent_bound, exponent_bound);
        }
        const std::string mantissa = text.substr(0, e);
        const auto point = mantissa.find('.');
        const auto firstNonZero = mantissa.find_first_of("123456789");
        const long long pointPos =
            static_cast<long long>(point == std::string::npos ? mantissa.size() : point);
        // lead places the first significant digit: 123.4 gives 3, 0.001 gives -2. For 0.001e400
        // the sum is 398, an overflow; for 12e-400 it is -398, which counts as 0.
        long long lead = 0;
        if (firstNonZero != std::string::npos)
            lead = static_cast<long long>(firstNonZero) < pointPos
                       ? pointPos - static_cast<long long>(firstNonZero)
                       : pointPos - static_cast<long long>(firstNonZero) + 1;
        if (exp10 + lead > 0) throw RuntimeError(rt::overflow);
        return 0;
    }
    if (ec != std::errc()) return 0;
    return result;
}
} // namespace

QString trimLeadingBlanks(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString trimTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString trimBlanks(const QString& s) {
    return trimTrailingBlanks(trimLeadingBlanks(s));
}

// stage only moves forward, and the first character that does not fit ends the number. Blanks are
// skipped even between digits, and a comma is no decimal mark here, so "1 2,5" gives 12.
double leadingNumber(const QString& s) {
    std::string out;
    enum { Sign, Int, Frac, ExpSign, Exp } stage = Sign;
    bool mantissaDigits = false;
    std::size_t beforeExponent = 0;
    for (const QChar c : s) {
        if (c == QLatin1Char(' ')) continue;
        const char a = static_cast<char>(c.unicode() < 128 ? c.unicode() : 0);
        if (stage == Sign && (a == '-' || a == '+')) {
            if (a == '-') out += '-';
            stage = Int;
        } else if ((stage == Sign || stage == Int || stage == Frac) && isDigit(c)) {
            if (stage == Sign) stage = Int;
            out += a;
            mantissaDigits = true;
        } else if ((stage == Sign || stage == Int) && a == '.') {
            out += '.';
            stage = Frac;
        } else if ((stage == Int || stage == Frac) && mantissaDigits &&
                   (a == 'e' || a == 'E' || a == 'd' || a == 'D')) {
            // Kept so that the mark can be taken back: "3e-x" builds "3e-" and is cut to length 1,
            // "3".
            beforeExponent = out.size();
            out += 'e';
            stage = ExpSign;
        } else if (stage == ExpSign && (a == '-' || a == '+')) {
            if (a == '-') out += '-';
            stage = Exp;
        } else if ((stage == ExpSign || stage == Exp) && isDigit(c)) {
            out += a;
            stage = Exp;
        } else {
            break;
        }
    }
    // An exponent mark without digits does not belong to the number.
    if ((stage == ExpSign || stage == Exp) && !isDigit(QLatin1Char(out.back()))) out.resize(beforeExponent);
    if (!mantissaDigits) return 0;
    if (out.ends_with('.')) out.pop_back();
    if (out.starts_with("-.")) out.insert(1, "0");
    if (out.starts_with('.')) out.insert(0, "0");
    return toDouble(out);
}

// The whole text has to be one number, with a comma or a point as its single separator: "1,5"
// gives 1.5, while "12 mg" and "1.000,5" give nothing.
std::optional<double> parseWholeNumber(const QString& s) {
    const QString t = trimBlanks(s);
    std::string out;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-')) out += '-';
        ++i;
    }
    bool digits = false;
    bool separator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            out += static_cast<char>(c.unicode());
            digits = true;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separator) {
            out += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        out += 'e';
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
            if (t[i] == QLatin1Char('-')) out += '-';
            ++i;
        }
        bool expDigits = false;
        for (; i < t.size() && isDigit(t[i]); ++i) {
            out += static_cast<char>(t[i].unicode());
            expDigits = true;
        }
        // Unlike in leadingNumber, an exponent mark without digits rejects the text.
        if (!expDigits) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    if (out.ends_with('.')) out.pop_back();
    const auto point = out.find('.');
    if (point != std::string::npos && (point == 0 || out[point - 1] == '-')) out.insert(point, "0");
    const auto e = out.find('e');
    // "5,e3" has become "5.e3" by now and loses its point, leaving "5e3".
    if (e != std::string::npos && out[e - 1] == '.') out.erase(e - 1, 1);
    return toDouble(out);
}

// Positions count from 1. A start below 1 is raised to 1 without shortening length, and a start
// beyond the end gives an empty text.
QString midFrom1(const QString& s, int start, int length) {
    if (start < 1) start = 1;
    return s.mid(start - 1, length);
}

// An invalid date has 0 for day, month and year and comes out as 00.00.0000.
QString dateText(const QDate& date) {
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return two(date.day()) + u'.' + two(date.month()) + u'.' +
           QString::number(date.year()).rightJustified(4, u'0');
}

std::optional<QDate> dateFromText(const QString& text) {
    const QString t = trimBlanks(text);
    // The length is tested first, so that the fixed positions read below exist; "5.3.2024" fails
    // here with its eight characters.
    if (t.size() != 10 || t[2] != u'.' || t[5] != u'.') return std::nullopt;
    const auto number = [&t](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            if (!isDigit(t[i])) return -1;
            n = n * 10 + t[i].digitValue();
        }
        return n;
    };
    const QDate date(number(6, 4), number(3, 2), number(0, 2));
    // The form alone is not enough: 31.02.2024 gets this far and is refused by the calendar.
    if (!date.isValid()) return std::nullopt;
    return date;
}
