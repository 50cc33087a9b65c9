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

// A rounded value and the pattern it is shown with; the text denotes exactly the value.
struct Shown {
    DecimalText value;
    bool leadingZero;
    int decimals;

    QString text() const {
        QString z(value.patternLength(leadingZero, decimals), Qt::Uninitialized);
        value.pattern(reinterpret_cast<char16_t*>(z.data()), leadingZero, decimals);
        return z;
    }
};

bool fitsInt32(double d) {
    return d <= std::numeric_limits<qint32>::max() && d >= std::numeric_limits<qint32>::min();
}

qint32 toInt32(const DecimalText& whole) {
    const double d = whole.toDouble();
    if (!fitsInt32(d)) throw RuntimeError(rt::overflow);
    return static_cast<qint32>(d);
}

QString intText(qint32 i) {
    return QString::number(i);
}

// The three cases of mode 1 on a rounded decimal text: whole numbers without decimals, two decimals
// from 1 on, two significant digits below 1 (k zeros directly after the comma).
Shown modeOne(const DecimalText& v, int k, bool whole) {
    if (whole) {
        // "#" shows no digit for zero, and a negative value too small for the rounded text shows no
        // sign either: a lone "-" would be no number.
        DecimalText r = v.rounded(0);
        if (r.isZero()) r.neg = false;
        return {r, false, 0};
    }
    if (v.hasIntegerDigits()) return {v.rounded(2), false, 2};
    return {v.rounded(k + 2), true, k + 2};
}

// The text of zero in a mode of more than two: the first m characters of "0,0000000".
QString zeroText(int m) {
    switch (m) {
    case 3:
        return QStringLiteral("0,0");
    case 4:
        return QStringLiteral("0,00");
    case 5:
        return QStringLiteral("0,000");
    case 6:
        return QStringLiteral("0,0000");
    case 7:
        return QStringLiteral("0,00000");
    case 8:
        return QStringLiteral("0,000000");
    default:
        return QStringLiteral("0,0000000");
    }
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

// What formz hands back in pq: nothing (zero, or a negative mode), the number shown, the whole
// number of mode 2, no value for a text too small to show, or the scientific text itself.
struct Handback {
    enum Kind { unchanged, number, whole, empty, text } kind = unchanged;
    double value = 0;
};

// formz on a number: the display text into z, and what pq is to become.
Handback formatNumber(double v0, int st, QString& z) {
    finiteOrOverflow(v0);
    // Every mode from 13 on shows the nine-decimal text, so the smallest int, which has no positive
    // counterpart, counts as 13.
    int m = st >= 0 ? st : (st < -13 ? 13 : -st);
    const bool was11 = m == 11;
    if (was11) m = 1;

    if (v0 == 0) {
        z = m > 2 ? zeroText(m) : QStringLiteral("0");
        if (was11) z = QStringLiteral("0,00");
        return {};
    }
    if (m == 12 && (std::fabs(v0) < 1e-9 || std::fabs(v0) > 1e9)) m = 9;
    if (m == 9) {
        z = fromStd(scientificText(v0));
        return {Handback::text};
    }

    // The fixed decimals of almost every result of a recalculation, in one pass without the general
    // decimal text; the same digits, rounded the same two times.
    if (m >= 3 && m <= 8) {
        char16_t text[24];
        double shown;
        const int length = DecimalText::fixedDecimals(v0, m - 2, text, shown);
        if (length == 0) {
            z.clear();
            return {Handback::empty};
        }
        if (length > 0) {
            z = QString(reinterpret_cast<const QChar*>(text), length);
            return {Handback::number, shown};
        }
    }

    const DecimalText nine = nineDecimals(v0);
    // ",000000000": a positive value below 0.0000000005 (a negative one keeps its sign).
    if (nine.isZero() && !nine.neg) {
        z.clear();
        return {Handback::empty};
    }
    Shown shown{nine, false, 9};
    if (m == 1) {
        shown = modeOne(nine, nine.zerosAfterComma(9), nine.isWhole() && !was11);
        // Nothing shown, as for a positive value below 0.0000000005: no value either.
        if (shown.value.isZero() && shown.decimals == 0) {
            z.clear();
            return {Handback::empty};
        }
    } else if (m == 12) {
        const int k = nine.zerosAfterComma(9);
        shown = nine.hasIntegerDigits() ? Shown{nine.rounded(3), false, 3}
                                        : Shown{nine.rounded(k + 3), true, k + 3};
    } else if (m == 2) {
        const double whole = nine.rounded(0, true).toDouble();
        if (!fitsInt32(whole)) {
            // The report finds the nine-decimal text in z.
            z = shown.text();
            throw RuntimeError(rt::overflow);
        }
        const auto i = static_cast<qint32>(whole);
        z = intText(i);
        return {Handback::whole, static_cast<double>(i)};
    } else if (m >= 3 && m <= 8) {
        shown = {nine.rounded(m - 2), true, m - 2};
    }
    z = shown.text();
    // The fifteen digits of a value next to the largest double can round up beyond it: the text shows
    // them, but read back as a number it overflows.
    const double value = shown.value.toDouble();
    if (st >= 0) finiteOrOverflow(value);
    return {Handback::number, value};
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
    const Handback back = formatNumber(isEmpty(pq) ? 0.0 : valueToDouble(pq), st, z);
    if (st < 0) return;
    switch (back.kind) {
    case Handback::number:
        pq = back.value;
        break;
    case Handback::whole:
        pq = static_cast<qint32>(back.value);
        break;
    case Handback::empty:
        pq = std::monostate{};
        break;
    case Handback::text:
        pq = z;
        break;
    case Handback::unchanged:
        break;
    }
}

void Werteingabe::formz(Value& pq, QString& z, int st) {
    guarded(" werteingabe\\formz", [&] { formzRaw(pq, z, st); });
}

QString Werteingabe::text(double v, int st) {
    QString z;
    guarded(" werteingabe\\formz", [&] { formatNumber(v, st, z); });
    return z;
}

QString Werteingabe::textRounding(double& v, int st) {
    QString z;
    guarded(" werteingabe\\formz", [&] {
        const Handback back = formatNumber(v, st, z);
        if (st < 0) return;
        if (back.kind == Handback::number || back.kind == Handback::whole)
            v = back.value;
        else if (back.kind == Handback::empty)
            v = 0;
    });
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
        Shown shown{eight, false, 8};
        if (mode == 1)
            shown = modeOne(eight, eight.zerosAfterComma(8), eight.isWhole());
        else if (mode >= 3 && mode <= 5)
            shown = {eight.rounded(mode - 2), true, mode - 2};
        z = shown.text();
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

void Werteingabe::werteingabeRaw(QString& z, const QString& g1, QString& g2, int& f) {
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
}

void Werteingabe::werteingabe(QString& z, const QString& g1, QString& g2, int& f) {
    guarded(" werteingabe\\werteingabe", [&] { werteingabeRaw(z, g1, g2, f); });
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
    z = Shown{DecimalText::fromDouble(finiteOrOverflow(*number)).rounded(st), true, st}.text();
}

void Werteingabe::formstr(QString& z, int st) {
    guarded(" werteingabe\\formstr", [&] { formstrRaw(z, st); });
}
