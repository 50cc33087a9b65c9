#include "chemistry/subcalc.h"

#include "messages/message_tables.h"

#include <cmath>

namespace {
// The conductivity factor of a water measured at 25 C: the ion conductivities fall with the
// concentration, strongly in fresh water and flat above 1400 uS/cm.
double conductivityFactor(double lf) {
    if (lf <= 1399) return (1 - 0.000277 * lf) + (1.05e-7 * lf) * lf;
    return 0.8;
}

// Without a usable conductivity the minimum conductivity is judged as for a fresh water.
constexpr double fallback_factor = 0.98;

// Equivalent conductivities in uS/cm per mmol/l: hydrogen, hydroxide, sodium.
constexpr double lambda_h = 350;
constexpr double lambda_oh = 198;
constexpr double lambda_na = 50;

struct IonConductivities {
    double h = 0;
    double oh = 0;
};

// The sodium and the minimum conductivity of the measured pH; false when the pH is not given.
bool sodiumAndMinimum(subcalc& calc, x_Modul_VL& s, Werteingabe& wf, double f, IonConductivities& ions) {
    const double ph = s.values[field::ph].toDouble();
    if (ph < 1) return false;
    const double c_h = 1000 * std::pow(10.0, -ph);
    const double c_oh = 1000 * std::pow(10.0, ph - 14);
    ions.h = f * (lambda_h * c_h);
    ions.oh = f * (lambda_oh * c_oh);
    if (s.values[field::ph] < 8.3) {
        s.values[field::na] = Fixed();
        return true;
    }
    // Above pH 8.3 the hydroxide is taken as sodium hydroxide, so sodium balances it mole for mole.
    const double lf_na = f * (lambda_na * c_oh);
    double lf_min = lf_na + (ions.h + ions.oh);
    s.values[field::na] = Fixed::fromDouble(23 * c_oh);
    if (!s.value_texts[field::lf].isEmpty()) {
        const QString shown = wf.textRounding(lf_min, 2);
        if (1.1 * s.values[field::lf].toDouble() < lf_min) {
            Value res = qint32(msg_lf_ph_mismatch);
            calc.message(res, shown);
        }
    }
    return true;
}

// The conductivity of the analysed ions; carbonate and sodium are weighted in the stored decimal type.
double calculatedConductivity(const x_Modul_VL& s, double f, const IonConductivities& ions) {
    const auto v = [&](int ix) { return s.values[ix].toDouble(); };
    double sum = ions.h + ions.oh;
    sum = sum + v(field::hco3) * 44.5 / 61.0;
    sum = sum + (s.values[field::co3] * 86 * 2).toDouble() / 60.0;
    sum = sum + v(field::ca) * 59.5 * 2 / 40.1;
    sum = sum + v(field::mg) * 53.1 * 2 / 24.3;
    sum = sum + v(field::cl) * 76.3 / 35.5;
    sum = sum + (s.values[field::na] * 50).toDouble() / 23.0;
    return f * sum;
}
} // namespace

void subcalc::ph_aus_lf() {
    const Fixed lf = s.values[field::lf];
    const Fixed ph = s.values[field::ph];
    IonConductivities ions;

    if (lf < 0.5 || ph.isZero()) {
        s.values[field::ph_lf] = Fixed();
        s.value_texts[field::ph_lf] = QStringLiteral("n.b.");
        captions.setLabel2Caption(20, QString());
        sodiumAndMinimum(*this, s, wf, fallback_factor, ions);
        return;
    }

    const double f = conductivityFactor(lf.toDouble());
    // Up to pH 7 the conductivity is read as that of a strong acid, above as that of sodium hydroxide.
    double ph_lf;
    QString text;
    if (ph <= Fixed::fromInt(7)) {
        ph_lf = 3 - std::log10(lf.toDouble() / (lambda_h * f));
        text = wf.textRounding(ph_lf, 4);
        if (ph_lf < 4) text = QStringLiteral("<4,0");
    } else {
        ph_lf = 11 + std::log10(lf.toDouble() / (248 * f));
        text = wf.textRounding(ph_lf, 4);
        if (ph_lf > 12.5) text = QStringLiteral(">12,5");
    }
    s.value_texts[field::ph_lf] = text;
    s.values[field::ph_lf] = Fixed::fromDouble(ph_lf);

    if (!sodiumAndMinimum(*this, s, wf, f, ions)) return;

    captions.setLabel2Caption(20, wf.text(calculatedConductivity(s, f, ions), 2));
}
