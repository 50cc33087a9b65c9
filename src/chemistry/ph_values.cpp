#include "chemistry/subcalc.h"

#include <array>
#include <cmath>

namespace {
// The empirical pH of the capacity ratio, fitted separately for fresh and for more saline waters.
using Coefficients = std::array<double, 7>;
constexpr Coefficients fresh_water = {4.461, 13.44, -57.6211, 171.2016, -285.2858, 233.3175, -71.2147};
constexpr Coefficients saline_water = {3.6062, 25.7273, -117.358, 297.2096, -413.0639, 293.5925, -81.541};

double polynomialPh(const Coefficients& a, double r) {
    double ph = a[0] + a[1] * r;
    for (int k = 2; k <= 6; ++k)
        ph = ph + a[k] * std::pow(r, k);
    return ph;
}

// Above this ratio the fit leaves its range, at a pH of about 9.6.
constexpr double ratio_limit = 1.21;
} // namespace

void subcalc::ph_beit() {
    if (s.values[field::temp].isZero() || s.values[field::ph].isZero()) {
        s.value_texts[field::ph25].clear();
        return;
    }
    // The pH of a water falls by about 0.01 per degree of warming.
    const double ph25 =
        s.values[field::ph].toDouble() + 0.01 * (s.values[field::temp] - Fixed::fromInt(25)).toDouble();
    s.values[field::ph25] = Fixed::fromDouble(ph25);
    s.value_texts[field::ph25] = wf.text(ph25, 4);
}

void subcalc::ph_aus_ksr() {
    const Fixed ph = s.values[field::ph];
    const Fixed ks82 = s.values[field::ks82];
    const Fixed ks43 = s.values[field::ks43];
    const Fixed kb82 = s.values[field::kb82];
    const auto none = [&] {
        s.values[field::ph_poly] = Fixed();
        s.value_texts[field::ph_poly].clear();
        captions.setLabel2Caption(21, QString());
    };

    if (!(ph.isZero() || ph >= 4.5) || ks43.isZero() || (ks82.isZero() && kb82.isZero())) {
        none();
        return;
    }
    const Fixed denominator = ks82.isZero() ? ks43 + kb82 : ks43 - ks82;
    // A typed zero Ks8,2 stands as 0.001 and escapes the check against Ks4,3, so a Ks4,3 of 0.001 or
    // less leaves no ratio to take.
    if (denominator <= Fixed()) {
        none();
        return;
    }
    const double r = ks43.toDouble() / denominator.toDouble();
    if (r > ratio_limit) {
        s.value_texts[field::ph_poly] = QStringLiteral(">9,6");
        captions.setLabel2Caption(21, QStringLiteral(">9,6"));
        return;
    }
    const double ph_poly = polynomialPh(s.values[field::lf] <= 1000 ? fresh_water : saline_water, r);
    s.values[field::ph_poly] = Fixed::fromDouble(ph_poly);
    s.value_texts[field::ph_poly] = wf.text(ph_poly, 4);
    captions.setLabel2Caption(21, s.value_texts[field::ph_poly]);
}

void subcalc::phausks82() {
    const Fixed ks82 = s.values[field::ks82];
    if (ks82.isZero()) {
        s.value_texts[field::ph_ks82].clear();
        return;
    }
    // Below 0.002 mmol/l the capacity is too small to tell the pH from the end point of its own
    // titration.
    if (ks82 > Fixed() && ks82 < Fixed::fromUnits(20)) {
        s.value_texts[field::ph_ks82] = QStringLiteral("<8,2");
        s.values[field::ph_ks82] = Fixed::fromDouble(8.2);
        return;
    }
    // A negative Ks8,2 (only a loaded analysis can hold one) has no pH to give.
    if (ks82 < Fixed()) return;
    // Ks8,2 read as the hydroxide alone: pH = 14 + log10 of its concentration in mol/l.
    double ph = 14 + std::log10(ks82.toDouble() / 1000);
    QString text;
    if (ph > 12.5) {
        ph = 12.5;
        text = QStringLiteral(">") + wf.text(ph, 4);
    } else {
        text = wf.text(ph, 4);
    }
    s.values[field::ph_ks82] = Fixed::fromDouble(ph);
    s.value_texts[field::ph_ks82] = text;
}
