#pragma once

#include "chemistry/subcalc.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <cmath>

// One analysis with the recording fakes around the chemistry, for the result procedures.
class ResultsTest : public ::testing::Test {
protected:
    x_Modul_VL state;
    RecordingErrorReport errors;
    Werteingabe wf{errors};
    RecordingMessageDisplay display{state};
    RecordingCaptions captions;
    subcalc calc{state, wf, display, captions};

    // A fresh analysis for the next case of a table.
    void reset() {
        state = x_Modul_VL();
        errors.reports.clear();
        display.shown.clear();
        display.answers.clear();
        captions.captions.clear();
        captions.writes.clear();
    }

    // A typed value as the input check leaves it: the value to four decimals, the text with four.
    void typed(int ix, double v) {
        state.values[ix] = Fixed::fromDouble(v);
        state.value_texts[ix] = wf.text(v, 6);
    }
    // A result of an earlier step: only its value matters to the step under test.
    void result(int ix, double v) {
        state.values[ix] = Fixed::fromDouble(v);
        state.value_texts[ix] = wf.text(v, 3);
    }

    // pks and pk2 at the water temperature, as the carbonate step leaves them.
    void constantsAt(double celsius) {
        const double t = (Fixed::fromDouble(celsius) + Fixed::fromDouble(273.15)).toDouble();
        const double rl = std::log(10.0) * 8.314;
        const auto pk = [&](double pk25, double a, double b) {
            return pk25 + (1 / 298.15 - 1 / t) * (a / rl) +
                   ((298.15 / t + std::log(t / 298.15)) - 1) * (b / rl);
        };
        state.pk_values[1] = pk(8.481, 10000, 250);
        state.pk_values[3] = pk(6.356, -9250, 330);
        state.pk_values[4] = pk(10.329, -14950, 290);
    }

    qint64 units(int ix) const { return state.values[ix].units(); }
    QString text(int ix) const { return state.value_texts[ix]; }
    QString caption(int index) const {
        const auto it = captions.captions.find(index);
        return it == captions.captions.end() ? QStringLiteral("<unset>") : it->second;
    }
};

inline QString q(const char* s) {
    return QString::fromUtf8(s);
}
