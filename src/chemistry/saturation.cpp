#include "chemistry/subcalc.h"

#include <cmath>

void subcalc::s_index() {
    const Fixed ca_hco3 = s.values[field::ca] * s.values[field::hco3];
    if (ca_hco3 * s.values[field::ph] < Fixed::fromUnits(100)) {
        s.clearField(field::si);
        return;
    }
    // Calcium times hydrogen carbonate in (mol/l)^2 (2440 being about 40.08 x 61.02), over the hydrogen
    // ions; with pk2 this is the ion product of calcium and carbonate, with pks its ratio to calcite.
    const double x = ((ca_hco3.toDouble() / 2440) * 1e-6) / std::pow(10.0, -s.values[field::ph].toDouble());
    const double si = (std::log10(x) - s.pk_values[4]) + s.pk_values[1];
    s.values[field::si] = Fixed::fromDouble(si);
    s.value_texts[field::si] = wf.text(si, 3);
}

void subcalc::ionstrong() {
    const auto v = [&](int ix) { return s.values[ix].toDouble(); };
    // Half the sum of concentration times charge squared: each divisor is the ion's mg per mmol/l over
    // that half charge squared; the alkaline earths come from the total hardness where it is given.
    double i = 2 * v(field::se) / 5.6;
    if (s.values[field::se].isZero()) i = v(field::ca) / 20.04 + v(field::mg) / 12.15;
    i = i + v(field::na) / 45.98;
    i = i + v(field::cl) / 70.906;
    i = i + v(field::hco3) / 122.046;
    i = i + v(field::co3) / 30.005;
    s.values[field::ion_strength] = Fixed::fromDouble(std::fabs(i));
}

void subcalc::co2agg() {
    ionstrong();
    double hco3 = s.values[field::hco3].toDouble() / 61.0;
    const double ca = s.values[field::ca].toDouble() / 40.1;
    const double t = s.values[field::temp].toDouble();
    const double ionic = s.values[field::ion_strength].toDouble();
    if (t == 0 || hco3 == 0 || ca == 0 || ionic == 0 || s.value_texts[field::kb82].isEmpty()) {
        s.clearField(field::co2_excess);
        return;
    }
    // Above pH 9.4 the carbonate is no longer a small share and counts by its charge (30 mg per mmol).
    if (s.values[field::ph] > 9.4) hco3 = hco3 + s.values[field::co3].toDouble() / 30.0;
    // The activity factor of the doubly charged ions from the ionic strength in mol/l.
    const double root = std::sqrt(ionic / 1000);
    const double f =
        std::pow(10.0, (3.0 * root + 1.7 * ionic / 1000) / (1 + (5.3 * root + 5.5 * ionic / 1000)));
    const double k = ((0.9921 + 0.0159 * t) + 0.0015 * t * t) / 100;
    // The carbon dioxide that keeps the calcium hydrogen carbonate in solution, in mg/l.
    const double associated = 44.01 * k * hco3 * hco3 * ca / f;
    const double excess = s.values[field::co2_free].toDouble() - associated;
    s.values[field::co2_excess] = Fixed::fromDouble(excess);
    s.value_texts[field::co2_excess] = wf.text(excess, 3);
}
