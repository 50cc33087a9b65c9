#include "chemistry/subcalc.h"

#include "messages/message_tables.h"

#include <cmath>
#include <vector>

namespace {
constexpr Fixed dec(qint64 tenThousandths) {
    return Fixed::fromUnits(tenThousandths);
}

constexpr int no_caption = 0;
constexpr int caption_lf_calc = 20;
constexpr int caption_ph_poly = 21;

// What a field takes along when it is emptied or its value refused: the results computed from it, and
// the main-window caption of such a result that has no field of its own.
struct Dependents {
    std::vector<int> fields;
    int caption;
};

// Everything computed from the carbonate equilibrium, which needs the capacities and the temperature:
// the pH from the capacities, the carbonate species, both carbon dioxides, the saturation index and
// the carbonate hardness.
const std::vector<int> kCarbonateResults = {field::ph_kskb,    field::hco3, field::co3, field::co2_free,
                                            field::co2_excess, field::si,   field::kh};

Dependents dependentsOf(int ix) {
    switch (ix) {
    case field::lf:
        return {{field::ph_lf}, caption_lf_calc};
    case field::ph:
        return {{field::hco3, field::co3, field::co2_free, field::co2_excess}, no_caption};
    case field::temp:
        return {kCarbonateResults, caption_ph_poly};
    case field::ks82:
        return {kCarbonateResults, caption_ph_poly};
    case field::ks43:
        return {kCarbonateResults, no_caption};
    case field::kb82:
        return {{field::co2_free, field::co2_excess, field::si}, no_caption};
    default:
        return {{}, no_caption};
    }
}

// The admitted range of a typed quantity, inclusive at both ends, and how a value outside is refused.
struct Range {
    int ix;
    Fixed low;
    Fixed high;
    int message;
    const char* tz;
    bool returnFocus;
};

const Range kRanges[] = {
    {field::lf, dec(5000), dec(50000000), msg_out_of_range, "0,5 - 5000 µS/cm", false},
    {field::ph, dec(40000), dec(120000), msg_out_of_range, "4- 12", false},
    {field::temp, dec(10000), dec(900000), msg_out_of_range, "1-90 °C", true},
    {field::ks82, dec(0), dec(100000), msg_ks_out_of_range, " 0 - 10", false},
    {field::ks43, dec(0), dec(70000), msg_ks_out_of_range, " 0 - 7,0", false},
    {field::kb82, dec(0), dec(25000), msg_ks_out_of_range, " 0 - 2,5", false},
    {field::se, dec(500), dec(1000000), msg_out_of_range, "0,05 - 100 °d", true},
    {field::ca, dec(1000), dec(7000000), msg_out_of_range, "0,1 - 700", true},
    {field::mg, dec(1000), dec(4200000), msg_out_of_range, "0,1 - 420 ", true},
    {field::cl, dec(100), dec(5000000), msg_out_of_range, "0,01 - 500", true},
    {field::fe, dec(100), dec(200000), msg_out_of_range, "0,01 - 20", true},
};

const Range* rangeOf(int ix) {
    for (const Range& r : kRanges)
        if (r.ix == ix) return &r;
    return nullptr;
}

// The rules of one typed field over the values already stored.
class FieldRule {
public:
    FieldRule(subcalc& calc, x_Modul_VL& s, Werteingabe& wf, MainCaptions& captions, int ix, int& fh)
        : calc_(calc), s_(s), wf_(wf), captions_(captions), ix_(ix), fh_(fh) {}

    void run() {
        if (s_.value_texts[ix_].isEmpty()) {
            clearDependents();
            return;
        }
        const Range* range = rangeOf(ix_);
        if (!range) return;
        if (!inRange(*range)) return;
        switch (ix_) {
        case field::ph:
            typedPh();
            break;
        case field::ks82:
            typedKs82();
            break;
        case field::ks43:
            typedKs43();
            break;
        case field::kb82:
            typedKb82();
            break;
        default:
            break;
        }
    }

    // A field taken out of the analysis takes its results along, so that nothing computed from the
    // previous value stays on display.
    void clearDependents() {
        const Dependents d = dependentsOf(ix_);
        for (int f : d.fields)
            s_.clearField(f);
        if (d.caption != no_caption) captions_.setLabel2Caption(d.caption, QString());
    }

private:
    Fixed v(int f) const { return s_.values[f]; }

    bool inRange(const Range& r) {
        const Fixed value = v(ix_);
        if (ix_ == field::ks43 && value.isZero()) {
            refuse(msg_not_positive, QStringLiteral("Ks4,3"));
            return false;
        }
        if (value >= r.low && value <= r.high) return true;
        if (r.returnFocus) fh_ = input_rejected;
        refuse(r.message, QString::fromUtf8(r.tz));
        return false;
    }

    // Shows the message, then takes the typed value out again: with the field empty its rule clears
    // what depends on it.
    void refuse(int number, const QString& tz) {
        Value res = qint32(number);
        calc_.message(res, tz);
        s_.clearField(ix_);
        run();
    }

    // The hydroxide concentration in mmol/l at the stored pH.
    double hydroxide() const { return std::pow(10.0, (v(field::ph) - Fixed::fromInt(11)).toDouble()); }

    void typedPh() {
        const Fixed ks82 = v(field::ks82);
        if (ks82 <= Fixed()) return;
        // Ks8,2 titrates at least the free hydroxide, so it caps the pH at 11 + log10(Ks8,2).
        if (ks82 < hydroxide())
            refuse(msg_ph_too_high_for_ks82, wf_.text(11.0 + std::log10(ks82.toDouble()), 3));
    }

    void typedKs82() {
        const Fixed ks82 = v(field::ks82);
        if (v(field::ph) > Fixed()) {
            const double x = hydroxide();
            // The titration error of a measured Ks8,2: absolute below pH 9.9, where the hydroxide is
            // small, relative above.
            const double tolerance = v(field::ph) < dec(99000) ? 0.06 : 0.2 * x;
            if (ks82.toDouble() + tolerance < x) {
                refuse(msg_ks82_too_small_for_ph, wf_.text(x, 4));
                return;
            }
        }
        if (v(field::kb82) > Fixed()) {
            refuse(msg_ks82_with_kb82, QString());
            return;
        }
        const Fixed ks43 = v(field::ks43);
        if (ks43.isZero()) return;
        if (ks82 > ks43.toDouble() / 2) {
            fh_ = input_rejected;
            refuse(msg_ks82_over_half_ks43, QString());
        }
    }

    void typedKs43() {
        if (s_.value_texts[field::ks82].isEmpty()) return;
        const Fixed least = v(field::ks82) * 2;
        if (v(field::ks43) < least) {
            fh_ = input_rejected;
            refuse(msg_ks43_too_small, wf_.text(least, least < dec(90) ? 5 : 4));
        }
    }

    void typedKb82() {
        if (v(field::ks82) > Fixed()) refuse(msg_ks82_with_kb82, QString());
    }

    subcalc& calc_;
    x_Modul_VL& s_;
    Werteingabe& wf_;
    MainCaptions& captions_;
    int ix_;
    int& fh_;
};
} // namespace

void subcalc::checkeingabe(int ix, QString& ein, int& fh) {
    fh = number_ok;
    wf.wertpruef(ein, fh);
    FieldRule rule(*this, s, wf, captions, ix, fh);
    if (fh == number_invalid) {
        // Not a number: the field goes silently, with what was computed from it.
        s.clearField(ix);
        rule.clearDependents();
        fh = input_invalid;
        return;
    }
    if (fh == number_empty) {
        s.clearField(ix);
    } else {
        // The conversion raises an overflow to the caller before anything of the field is touched.
        Value number;
        Werteingabe::strzahlRaw(ein, number);
        const Fixed value = Fixed::fromDouble(valueToDouble(number));
        wf.formstr(ein, 4);
        s.values[ix] = value;
        s.value_texts[ix] = ein;
    }
    rule.run();
}
