#include "chemistry/subcalc.h"

#include "messages/message_tables.h"

namespace {
// German degrees of hardness per mg/l, as the consistency tests use them.
constexpr double dh_per_calcium = 0.1397;
constexpr double dh_per_magnesium = 0.23;
// The completion: molar masses of calcium and magnesium, and 5.6 dH per mmol/l of alkaline earths.
constexpr double molar_calcium = 40.08;
constexpr double molar_magnesium = 24.31;
constexpr double dh_per_mmol = 5.6;
// The typed values agree only to their rounding, so a completion may come out at or below zero.
constexpr double completion_floor = 0.001;

struct Hardness {
    double se;
    double ca;
    double mg;
};

// The field typed last wins against the two others; false when it was refused with a message.
bool reconcile(subcalc& calc, int last_field, Hardness& h) {
    const auto refuse = [&](int number, double& field) {
        Value res = qint32(number);
        calc.message(res, QString());
        field = 0;
        return false;
    };
    switch (last_field) {
    case field::se:
        if (h.ca != 0 && h.mg == 0) {
            if (h.se != 0 && dh_per_calcium * h.ca > h.se) return refuse(msg_hardness_below_calcium, h.se);
        } else if (h.ca != 0 && h.mg != 0) {
            h.ca = 0;
            h.mg = 0;
        } else if (h.ca == 0 && h.mg != 0) {
            if (h.se != 0 && dh_per_magnesium * h.mg > h.se)
                return refuse(msg_hardness_below_magnesium, h.se);
        }
        break;
    case field::ca:
        if (h.se == 0) break;
        if (h.mg == 0) {
            if (dh_per_calcium * h.ca > h.se) return refuse(msg_calcium_above_hardness, h.ca);
            if (h.ca == 0) h.se = 0;
        } else if (h.ca != 0) {
            h.se = 0;
        }
        break;
    case field::mg:
        if (h.se == 0) break;
        if (h.ca == 0) {
            if (dh_per_magnesium * h.mg > h.se) return refuse(msg_magnesium_above_hardness, h.mg);
            if (h.mg == 0) h.se = 0;
        } else if (h.mg != 0) {
            h.se = 0;
        }
        break;
    default:
        break;
    }
    return true;
}

void complete(Hardness& h) {
    if (h.se != 0) {
        if (h.ca != 0 && h.mg == 0) {
            h.mg = (h.se / dh_per_mmol - h.ca / molar_calcium) * molar_magnesium;
            if (h.mg < 0.002) h.mg = completion_floor;
        } else if (h.mg != 0 && h.ca == 0) {
            h.ca = (h.se / dh_per_mmol - h.mg / molar_magnesium) * molar_calcium;
            if (h.ca < 0.002) h.ca = completion_floor;
        }
    } else if (h.ca != 0 || h.mg != 0) {
        h.se = dh_per_mmol * (h.ca / molar_calcium + h.mg / molar_magnesium);
    }
}

// A value too small to show counts as not given, so that the field is empty in the balance exactly as
// it is on screen; otherwise a hidden completion would later erase what the user typed beside it.
void store(x_Modul_VL& s, Werteingabe& wf, int ix, double v) {
    s.values[ix] = Fixed::fromDouble(v);
    QString text = wf.textRounding(v, 3);
    if (v == 0) {
        text.clear();
        s.values[ix] = Fixed();
    }
    s.value_texts[ix] = text;
}
} // namespace

void subcalc::secamg() {
    Hardness h{s.values[field::se].toDouble(), s.values[field::ca].toDouble(),
               s.values[field::mg].toDouble()};
    if (reconcile(*this, s.last_field, h)) complete(h);
    store(s, wf, field::se, h.se);
    store(s, wf, field::ca, h.ca);
    store(s, wf, field::mg, h.mg);
}

void subcalc::khnkh() {
    if (s.values[field::hco3].isZero()) {
        s.clearField(field::kh);
        s.clearField(field::nkh);
        return;
    }
    // 1 mmol/l hydrogen carbonate (61.01 mg) is 2.8 dH of carbonate hardness.
    const double kh = s.values[field::hco3].toDouble() * 2.8 / 61.01;
    s.values[field::kh] = Fixed::fromDouble(kh);
    s.value_texts[field::kh] = wf.text(kh, 3);
    // The carbonate hardness cannot exceed the total hardness it is part of.
    if (s.values[field::kh] > s.values[field::se]) {
        s.values[field::kh] = s.values[field::se];
        s.value_texts[field::kh] = s.value_texts[field::se];
    }
    if (s.values[field::se].isZero()) {
        s.clearField(field::nkh);
        return;
    }
    const Fixed nkh = s.values[field::se] - s.values[field::kh];
    s.values[field::nkh] = nkh;
    s.value_texts[field::nkh] = wf.text(nkh, 3);
}
