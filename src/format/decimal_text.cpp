#include "format/decimal_text.h"

#include <charconv>
#include <cstdlib>

void DecimalText::normalise() {
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
        intDigits = 0;
        return;
    }
    digits.erase(0, first);
    intDigits -= static_cast<int>(first);
    digits.erase(digits.find_last_not_of('0') + 1);
}

DecimalText DecimalText::fromDouble(double v) {
    DecimalText d;
    if (v == 0) return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    if (s[0] == '-') {
        d.neg = true;
        s.erase(0, 1);
    }
    const auto e = s.find('e');
    const int exp = std::atoi(s.c_str() + e + 1);
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.intDigits = exp + 1;
    d.normalise();
    return d;
}

DecimalText DecimalText::fromPlainText(const std::string& text) {
    DecimalText d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.neg = true;
        ++i;
    }
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            d.digits += c;
            if (!point) ++d.intDigits;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    d.normalise();
    return d;
}

DecimalText DecimalText::rounded(int decimals, bool halfEven) const {
    const int keep = intDigits + decimals;
    if (keep >= static_cast<int>(digits.size())) return *this;
    DecimalText r;
    r.neg = neg;
    if (keep < 0) return r;
    const char next = digits[keep];
    bool up = next > '5' || (next == '5' && !halfEven);
    if (next == '5' && halfEven) {
        const bool beyond = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool lastOdd = keep > 0 && ((digits[keep - 1] - '0') % 2 == 1);
        up = beyond || lastOdd;
    }
    r.digits = digits.substr(0, keep);
    r.intDigits = intDigits;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && r.digits[i] == '9')
            r.digits[i--] = '0';
        if (i >= 0) {
            ++r.digits[i];
        } else {
            r.digits.insert(0, "1");
            ++r.intDigits;
        }
    }
    r.normalise();
    if (r.digits.empty()) r.intDigits = 0;
    return r;
}

DecimalText DecimalText::roundedSignificant(int count) const {
    if (digits.empty()) return *this;
    return rounded(count - intDigits);
}

std::string DecimalText::pattern(bool leadingZero, int decimals) const {
    std::string out;
    if (neg) out += '-';
    if (intDigits > 0) {
        for (int i = 0; i < intDigits; ++i)
            out += i < static_cast<int>(digits.size()) ? digits[i] : '0';
    } else if (leadingZero) {
        out += '0';
    }
    if (decimals > 0) {
        out += ',';
        for (int i = 0; i < decimals; ++i) {
            const int idx = intDigits + i;
            out += idx >= 0 && idx < static_cast<int>(digits.size()) ? digits[idx] : '0';
        }
    }
    return out;
}

std::string DecimalText::scientific() const {
    std::string out;
    if (neg) out += '-';
    std::string d = digits.empty() ? std::string("0") : digits;
    d.resize(3, '0');
    out += d[0];
    out += ',';
    out += d.substr(1, 2);
    const int exp = digits.empty() ? 0 : intDigits - 1;
    out += 'E';
    out += exp < 0 ? '-' : '+';
    std::string e = std::to_string(exp < 0 ? -exp : exp);
    if (e.size() < 2) e.insert(0, "0");
    return out + e;
}

double DecimalText::toDouble() const {
    if (digits.empty()) return neg ? -0.0 : 0.0;
    std::string s = neg ? "-0." : "0.";
    s += digits;
    s += 'e';
    s += std::to_string(intDigits);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}
