// The calculation on arbitrary typing: the input is a sequence of lines "<field>:<typed text>", each
// applied as leaving an input box of the main window after typing does it (the input check, the
// capacity the pH locks emptied, the ten steps). No display text, caption or message may show "nan"
// or "inf", and no run-time error may come out of the steps; the only one the input check may raise
// is the overflow of a typed number beyond the four-decimal range, which leaves the analysis as it was.

#include "chemistry/subcalc.h"
#include "fuzz_support.h"
#include "shared/text.h"
#include "support/fakes.h"

#include <QByteArrayView>
#include <cmath>

namespace {
bool isInputBox(int ix) {
    return (ix >= field::lf && ix <= field::kb82) || (ix >= field::se && ix <= field::fe);
}

// The largest magnitude of the four-decimal type.
constexpr double fixed_range = 922337203685477.5807;

bool beyondFixedRange(const QString& typed) {
    try {
        const auto number = parseWholeNumber(typed);
        return number && std::fabs(*number) >= fixed_range;
    } catch (const RuntimeError&) {
        return true;
    }
}

class Calculation : RecordingChemistry {
public:
    void leave(int ix, const QString& text) {
        s.last_field = static_cast<qint16>(ix);
        s.file_state[fstate::save_state] = QStringLiteral("1");
        QString ein = trimBlanks(text);
        const QString typed = ein;
        const auto input = [&] { return QString::number(ix) + u':' + typed; };
        const auto values = s.values;
        const auto texts = s.value_texts;
        int fh = 0;
        try {
            calc.checkeingabe(ix, ein, fh);
        } catch (const RuntimeError& e) {
            require(
                e.number() == rt::overflow && beyondFixedRange(typed),
                "the input check raises only the overflow of a typed number beyond the four-decimal range",
                [&] { return input() + QStringLiteral(" -> ") + QString::number(e.number()); });
            for (int f = field::first; f <= field::last; ++f)
                require(s.values[f] == values[f] && s.value_texts[f] == texts[f],
                        "an overflowing input leaves the analysis as it was", input);
            return;
        }
        requireNoReport(input);
        try {
            calc.emptyLockedCapacity();
            calc.berechnen();
        } catch (const RuntimeError& e) {
            fuzzFailure("no run-time error comes out of the recalculation",
                        input() + QStringLiteral(" -> ") + QString::number(e.number()));
        }
        requireNoReport(input);
        requireFiniteTexts(input);
    }

private:
    template <typename Input> void requireNoReport(const Input& input) {
        for (const auto& r : errors.reports)
            fuzzFailure("no number text raises a run-time error", input() + QStringLiteral(" -> ") + r.tz);
    }

    template <typename Input> void requireFiniteTexts(const Input& input) {
        for (int f = field::first; f <= field::last; ++f)
            require(!showsNonFinite(s.value_texts[f]), "no display text shows nan or inf", [&] {
                return input() + QStringLiteral(" -> field ") + QString::number(f) + u' ' + s.value_texts[f];
            });
        for (const auto& entry : captions.captions)
            require(!showsNonFinite(entry.second), "no caption shows nan or inf",
                    [&] { return input() + QStringLiteral(" -> ") + entry.second; });
        for (const MessageRequest& m : display.shown)
            require(!showsNonFinite(m.t), "no message shows nan or inf",
                    [&] { return input() + QStringLiteral(" -> ") + m.t; });
        display.shown.clear();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Calculation calculation;
    QByteArrayView rest(data, static_cast<qsizetype>(size));
    // Sixty-four inputs type into each of the eleven boxes several times over; a longer sequence only
    // costs time.
    constexpr int most_leaves = 64;
    for (int leaves = 0; !rest.isEmpty() && leaves < most_leaves;) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        const qsizetype colon = line.indexOf(':');
        if (colon < 1 || colon > 2) continue;
        bool ok = false;
        const int ix = line.first(colon).toByteArray().toInt(&ok);
        if (!ok || !isInputBox(ix)) continue;
        calculation.leave(ix, latin1Text(line.sliced(colon + 1)));
        ++leaves;
    }
    return 0;
}
