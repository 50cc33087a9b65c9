#include "format/werteingabe.h"

#include "format/decimal_text.h"
#include "shared/runtime_error.h"
#include "shared/text.h"

#include <cmath>
#include <limits>

namespace {
QString fromStd(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string toStd(const QString& s) {
    return s.toStdString();
}

double finiteOrOverflow(double v) {
    if (!std::isfinite(v)) throw RuntimeError(rt::overflow);
    return v;
}

// The nine-decimal text of a value: at most 15 significant digits, then "#.000000000".
DecimalText nineDecimals(double v) {
    return DecimalText::fromDouble(v).rounded(9);
}

std::string scientificText(double v) {
    return DecimalText::fromDouble(v).roundedSignificant(3).scientific();
}

// The number of a comma text, as the procedures read their own output back.
double commaTextToDouble(const QString& z) {
    return DecimalText::fromPlainText(toStd(z)).toDouble();
}

qint32 toInt32(const DecimalText& whole) {
    const double d = whole.toDouble();
    if (d > std::numeric_limits<qint32>::max() || d < std::numeric_limits<qint32>::min())
        throw RuntimeError(rt::overflow);
    return static_cast<qint32>(d);
}

QString intText(qint32 i) {
    return QString::number(i);
}

// The three cases of mode 1 on a rounded decimal text: whole numbers without decimals, two decimals
// from 1 on, two significant digits below 1 (k zeros directly after the comma).
std::string modeOne(const DecimalText& v, int k, bool whole) {
    if (whole) return v.rounded(0).pattern(false, 0);
    if (v.intDigits > 0) return v.rounded(2).pattern(false, 2);
    return v.rounded(k + 2).pattern(true, k + 2);
}

int zerosAfterComma(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return 0;
    int k = 0;
    for (std::size_t i = comma + 1; i < text.size() && text[i] == '0'; ++i)
        ++k;
    return k;
}

// The common start of both checks: trim, take a leading "<" off when f admits it, and set f to
// number_ok or, for a text that is empty then, number_empty. Returns whether a "<" was taken off.
bool takeBelowLimitMark(QString& z, int& f) {
    z = trimBlanks(z);
    bool below = false;
    if (f == allow_below_limit && z.startsWith(QLatin1Char('<'))) {
        z.remove(0, 1);
        below = true;
    }
    z = trimBlanks(z);
    f = z.isEmpty() ? number_empty : number_ok;
    return below;
}
} // namespace

template <typename F> void Werteingabe::guarded(const char* location, F&& step) {
    try {
        step();
    } catch (const RuntimeError& e) {
        errors_.message(error_report, errorReportText(e.number(), QString::fromUtf8(location)));
    }
}

void Werteingabe::formzRaw(Value& pq, QString& z, int st) {
    int m = st < 0 ? -st : st;
    const bool keep = st < 0;
    const bool was11 = m == 11;
    if (was11) m = 1;

    const double v0 = isEmpty(pq) ? 0.0 : finiteOrOverflow(valueToDouble(pq));
    if (v0 == 0) {
        const QString zero = QStringLiteral("0,0000000");
        z = m > 2 ? zero.left(m) : QStringLiteral("0");
        if (was11) z = QStringLiteral("0,00");
        return;
    }
    if (m == 12 && (std::fabs(v0) < 1e-9 || std::fabs(v0) > 1e9)) m = 9;
    if (m == 9) {
        z = fromStd(scientificText(v0));
        if (!keep) pq = z;
        return;
    }

    const DecimalText nine = nineDecimals(v0);
    const std::string nineText = nine.pattern(false, 9);
    z = fromStd(nineText);
    if (nineText == ",000000000") {
        z.clear();
        if (!keep) pq = std::monostate{};
        return;
    }
    const int k = zerosAfterComma(nineText);
    std::string out = nineText;
    if (m == 1) {
        out = modeOne(nine, k, nine.isWhole() && !was11);
    } else if (m == 12) {
        out =
            nine.intDigits > 0 ? nine.rounded(3).pattern(false, 3) : nine.rounded(k + 3).pattern(true, k + 3);
    } else if (m == 2) {
        const qint32 whole = toInt32(nine.rounded(0, true));
        if (!keep) pq = whole;
        z = intText(whole);
        return;
    } else if (m >= 3 && m <= 8) {
        out = nine.rounded(m - 2).pattern(true, m - 2);
    }
    z = fromStd(out);
    if (!keep) pq = commaTextToDouble(z);
}

void Werteingabe::formz(Value& pq, QString& z, int st) {
    guarded(" werteingabe\\formz", [&] { formzRaw(pq, z, st); });
}

QString Werteingabe::text(double v, int st) {
    Value pq = v;
    QString z;
    formz(pq, z, st);
    return z;
}

QString Werteingabe::textRounding(double& v, int st) {
    Value pq = v;
    QString z;
    formz(pq, z, st);
    if (std::holds_alternative<double>(pq))
        v = std::get<double>(pq);
    else if (std::holds_alternative<qint32>(pq))
        v = std::get<qint32>(pq);
    else if (isEmpty(pq))
        v = 0;
    return z;
}

void Werteingabe::wertformat(QString& z, int stz) {
    guarded(" werteingabe\\wertformat", [&] {
        if (z == QStringLiteral("0")) return;
        const int mode = stz < 1 ? 1 : stz;
        const double v = finiteOrOverflow(leadingNumber(z));
        if (mode == 2) {
            z = intText(toInt32(DecimalText::fromDouble(v).rounded(0, true)));
            return;
        }
        const DecimalText sig = DecimalText::fromDouble(v);
        z = QString::number(v, 'g', 15)
                .replace(QLatin1Char('.'), QLatin1Char(','))
                .replace(QLatin1Char('e'), QLatin1Char('E'));
        if (mode == 10) return;
        if (mode == 9) {
            z = fromStd(sig.roundedSignificant(3).scientific());
            return;
        }
        const DecimalText eight = sig.rounded(8);
        const std::string eightText = eight.pattern(false, 8);
        std::string out = eightText;
        if (mode == 1)
            out = modeOne(eight, zerosAfterComma(eightText), eight.isWhole());
        else if (mode >= 3 && mode <= 5)
            out = eight.rounded(mode - 2).pattern(true, mode - 2);
        z = fromStd(out);
    });
}

void Werteingabe::wertpruef(QString& z, int& f) {
    guarded(" werteingabe\\wertprüf", [&] {
        const bool below = takeBelowLimitMark(z, f);
        if (z.isEmpty()) return;
        qsizetype separator = -1;
        for (qsizetype i = 0; i < z.size(); ++i) {
            const QChar c = z[i];
            if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
                if (z.size() == 1 || separator >= 0) {
                    f = number_invalid;
                    return;
                }
                separator = i;
                z[i] = QLatin1Char(',');
            } else if (c == QLatin1Char('-')) {
                if (i != 0 || z.size() == 1 || below) {
                    f = number_invalid;
                    return;
                }
            } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                f = number_invalid;
                return;
            }
        }
        if (separator == 0) {
            z.prepend(QLatin1Char('0'));
        } else if (separator == 1 && z[0] == QLatin1Char('-')) {
            z = QStringLiteral("-0,") + z.mid(2);
        }
        if (z.endsWith(QLatin1Char(','))) z[z.size() - 1] = QLatin1Char(' ');
        if (below) z.prepend(QLatin1Char('<'));
    });
}

void Werteingabe::werteingabe(QString& z, const QString& g1, QString& g2, int& f) {
    guarded(" werteingabe\\werteingabe", [&] {
        const bool below = takeBelowLimitMark(z, f);
        // Below the detection limit the range ends at 0.1 unless the caller gave an upper limit.
        if (below && g2.isEmpty()) g2 = QStringLiteral("0.1");
        if (z.isEmpty()) return;
        bool separator = false;
        for (qsizetype i = 0; i < z.size(); ++i) {
            const QChar c = z[i];
            if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
                if (separator) {
                    f = number_invalid;
                    return;
                }
                separator = true;
                z[i] = QLatin1Char('.');
            } else if (c == QLatin1Char('-')) {
                if (below) {
                    f = number_invalid;
                    return;
                }
            } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                f = number_invalid;
                return;
            }
        }
        const double v = leadingNumber(z);
        if (!g1.isEmpty() && leadingNumber(g1) > v) f = number_out_of_range;
        if (!g2.isEmpty() && leadingNumber(g2) < v) f = number_out_of_range;
        if (below && f == number_ok) f = number_below_limit;
    });
}

void Werteingabe::strzahlRaw(QString& z, Value& pq) {
    QString w = trimBlanks(z);
    if (w.contains(QLatin1Char('E'))) {
        const qsizetype point = w.indexOf(QLatin1Char('.'));
        if (point >= 0) w[point] = QLatin1Char(',');
        const auto number = parseWholeNumber(w);
        if (!number) throw RuntimeError(rt::type_mismatch);
        z = fromStd(scientificText(finiteOrOverflow(*number)));
        pq = z;
        return;
    }
    if (w.startsWith(QLatin1Char('<'))) w.remove(0, 1);
    if (w.isEmpty()) {
        pq = std::monostate{};
        return;
    }
    const qsizetype comma = w.indexOf(QLatin1Char(','));
    if (comma >= 0) w[comma] = QLatin1Char('.');
    pq = leadingNumber(w);
}

void Werteingabe::strzahl(QString& z, Value& pq) {
    guarded(" werteingabe\\strzahl", [&] { strzahlRaw(z, pq); });
}

void Werteingabe::formstrRaw(QString& z, int st) {
    if (z.isEmpty() || z == QStringLiteral("0")) z = QStringLiteral("0,00");
    if (st == 0) {
        const qsizetype comma = z.indexOf(QLatin1Char(','));
        if (comma >= 0) z = z.left(comma);
        return;
    }
    if (st < 1 || st > 4) return;
    const auto number = parseWholeNumber(z);
    if (!number) throw RuntimeError(rt::type_mismatch);
    z = fromStd(DecimalText::fromDouble(finiteOrOverflow(*number)).rounded(st).pattern(true, st));
}

void Werteingabe::formstr(QString& z, int st) {
    guarded(" werteingabe\\formstr", [&] { formstrRaw(z, st); });
}
