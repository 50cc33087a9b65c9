#include "chemistry/subcalc.h"

#include <array>
#include <cmath>

namespace {
// Elements of pk_values.
constexpr int pks_index = 1;
constexpr int pk1_index = 3;
constexpr int pk2_index = 4;

// pK at 25 C and the two terms of its temperature dependence (an enthalpy term A in J/mol and a heat
// capacity term B in J/(mol K)), integrated from 298.15 K to the water temperature.
struct TemperatureConstant {
    int index;
    double pk25;
    double a;
    double b;
};

constexpr std::array<TemperatureConstant, 3> constants{{
    {pks_index, 8.481, 10000, 250},   // solubility of calcite
    {pk1_index, 6.356, -9250, 330},   // CO2 + H2O = H+ + HCO3-
    {pk2_index, 10.329, -14950, 290}, // HCO3- = H+ + CO3--
}};

constexpr Fixed zero_celsius = Fixed::fromUnits(2731500); // 273.15 K
constexpr double reference_kelvin = 298.15;
constexpr double gas_constant = 8.314;

// Molar masses in g/mol, so that mmol/l times them gives mg/l.
constexpr double molar_hco3 = 61.017;
constexpr double molar_co2 = 44.01;
constexpr double molar_co3 = 60.009;

// The search below pH 8.2 matches free CO2 to Kb8,2; from 8.2 it matches carbonate (plus hydroxide
// above 9.5) to Ks8,2, the two quantities each titration measures.
constexpr double ph_kb_range_end = 8.2;
constexpr double ph_hydroxide_range = 9.5;
constexpr double step_fine = 0.02;
constexpr double step_coarse = 0.05;
constexpr int max_passes = 100;
constexpr double kb_tolerance_coarse = 0.5;
constexpr double kb_tolerance_neutral = 0.025;
constexpr double kb_tolerance_narrowed = 0.02;
constexpr double ks_tolerance = 0.003;

// Shares of free CO2 (a0), hydrogen carbonate (a1) and carbonate (a2) in the total inorganic carbon.
struct Fractions {
    double a0;
    double a1;
    double a2;
};

Fractions fractionsAt(double ph, double pk1, double pk2) {
    const double r1 = std::pow(10.0, ph - pk1);
    const double r2 = std::pow(10.0, ph - pk2);
    const double d = (1 + r1) + r1 * r2;
    const double a0 = 1 / d;
    return {a0, a0 * r1, a0 * (r1 * r2)};
}

// Hydroxide in mmol/l at a given pH.
double hydroxide(double ph) {
    return std::pow(10.0, ph - 11);
}

void clearSpecies(x_Modul_VL& s) {
    for (int f = field::hco3; f <= field::co2_excess; ++f)
        s.clearField(f);
}

// Titrating to pH 4.3 takes up hydrogen carbonate once and carbonate twice; to pH 8.2 carbonate once.
double bicarbonateFromCapacities(const x_Modul_VL& s) {
    return (s.values[field::ks43] - s.values[field::ks82] * 2).toDouble();
}
} // namespace

void subcalc::konst_k() {
    const Fixed kelvin = s.values[field::temp] + zero_celsius;
    if (kelvin < 0.1) return;
    const double t = kelvin.toDouble();
    const double rl = std::log(10.0) * gas_constant;
    for (const TemperatureConstant& c : constants) {
        s.pk_values[c.index] = c.pk25 + (1 / reference_kelvin - 1 / t) * (c.a / rl) +
                               ((reference_kelvin / t + std::log(t / reference_kelvin)) - 1) * (c.b / rl);
    }
}

void subcalc::c_formen() {
    const Fixed ph = s.values[field::ph];
    if (ph.isZero() || s.values[field::temp].isZero()) return;
    // A typed zero Ks8,2 is taken as 0.001 from here on; its text stays "0,0000".
    if (s.values[field::ks82].isZero() && !s.value_texts[field::ks82].isEmpty())
        s.values[field::ks82] = Fixed::fromUnits(10);
    if (s.values[field::ks43].isZero()) return;
    // Without Kb8,2 below pH 8.2 the species cannot be formed; results of earlier inputs must not stay.
    if (ph < ph_kb_range_end && s.values[field::kb82].isZero()) {
        clearSpecies(s);
        return;
    }

    konst_k();
    const double p = ph.toDouble();
    const Fractions f = fractionsAt(p, s.pk_values[pk1_index], s.pk_values[pk2_index]);

    double x;
    if (ph < ph_kb_range_end) {
        x = s.values[field::ks43].toDouble();
    } else {
        if (s.values[field::ks82].isZero()) {
            clearSpecies(s);
            return;
        }
        x = bicarbonateFromCapacities(s);
        if (ph > ph_hydroxide_range) x = x + hydroxide(p);
    }

    const double ct = x / f.a1;
    double hco3 = molar_hco3 * (f.a1 * ct);
    double co2 = molar_co2 * (f.a0 * ct);
    const double co3 = molar_co3 * (f.a2 * ct);

    QString hco3Text = wf.text(hco3, 3);
    QString co3Text = wf.text(co3, 4);
    QString co2Text = wf.text(co2, 3);
    if (hco3 < 0) {
        hco3Text.clear();
        hco3 = 0;
    }
    if (co3 < 0.01) co3Text = QStringLiteral("<0,01");
    if (co2 < 0.1) co2Text = QStringLiteral("<0,1");

    s.values[field::hco3] = Fixed::fromDouble(hco3);
    s.values[field::co3] = Fixed::fromDouble(co3);
    s.values[field::co2_free] = Fixed::fromDouble(co2);
    s.value_texts[field::hco3] = hco3Text;
    s.value_texts[field::co3] = co3Text;
    s.value_texts[field::co2_free] = co2Text;

    // Up to this pH the free CO2 is measured directly by the base capacity.
    if (ph < 8.21) {
        co2 = s.values[field::kb82].toDouble() * molar_co2;
        co2Text = wf.textRounding(co2, 3);
        s.values[field::co2_free] = Fixed::fromDouble(co2);
        s.value_texts[field::co2_free] = co2Text;
    }
}

void subcalc::phaus_c() {
    // A pH whose capacities are gone must not stay on display.
    auto withoutResult = [this] { s.clearField(field::ph_kskb); };

    const Fixed ks43 = s.values[field::ks43];
    const Fixed ks82 = s.values[field::ks82];
    const Fixed kb82 = s.values[field::kb82];
    const Fixed measured = s.values[field::ph];
    if (ks43.isZero() || s.values[field::temp].isZero()) return withoutResult();
    if (s.value_texts[field::kb82].isEmpty() && s.value_texts[field::ks82].isEmpty()) return withoutResult();

    double trial;
    double kbTolerance = 0;
    double ksTolerance = 0;
    if (kb82 > 0.0) {
        if (measured > 0.0 && measured < 6.6) {
            trial = 6.5;
            kbTolerance = kb_tolerance_coarse;
        } else {
            trial = 7;
            kbTolerance = kb_tolerance_neutral;
        }
    } else if (ks82 >= 0.0) {
        trial = ph_kb_range_end;
        ksTolerance = ks_tolerance;
    } else {
        return withoutResult();
    }

    konst_k();
    const double pk1 = s.pk_values[pk1_index];
    const double pk2 = s.pk_values[pk2_index];
    const double ks43d = ks43.toDouble();
    const double ks82d = ks82.toDouble();
    const double kb82d = kb82.toDouble();

    int pass = 0;
    while (true) {
        ++pass;
        const Fractions f = fractionsAt(trial, pk1, pk2);
        double d;
        bool met;
        bool raise;
        double step = step_fine;
        if (trial < ph_kb_range_end) {
            const double ct = ks43d / f.a1;
            d = kb82d - f.a0 * ct;
            met = std::fabs(d) <= kbTolerance;
            if (met && trial > 6.5 && kbTolerance > 0.2) {
                // Close to neutral the coarse start tolerance is too wide; look again at the same pH.
                kbTolerance = kb_tolerance_narrowed;
                continue;
            }
            raise = d < 0;
        } else if (trial < ph_hydroxide_range) {
            const double ct = bicarbonateFromCapacities(s) / f.a1;
            d = ks82d - f.a2 * ct;
            met = std::fabs(d) <= ksTolerance;
            raise = !(d < 0);
        } else {
            // From pH 9.5 the titration to pH 8.2 takes up hydroxide as well as carbonate.
            const double oh = hydroxide(trial);
            const double x = ks82.isZero() ? ks43d : bicarbonateFromCapacities(s) + oh;
            const double ct = x / f.a1;
            d = ks82d - (f.a2 * ct + oh);
            met = std::fabs(d) <= ksTolerance;
            raise = !(d < 0);
            step = step_coarse;
        }
        if (met || pass > max_passes) break;
        if (raise)
            trial += step;
        else
            trial -= step;
    }

    s.values[field::ph_kskb] = Fixed::fromDouble(trial);
    s.value_texts[field::ph_kskb] = wf.text(trial, 4);
}
