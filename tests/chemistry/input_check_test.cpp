/*
 * Feeds typed texts to checkeingabe() and checks the result code, the stored number and text, the
 * messages, and which other fields and captions were emptied along with the typed one. A test
 * erases the analysis, fills it with earlier values, puts in the related inputs and then calls
 * check(), which snapshots the fields just before the call. cleared(), captionsEmptied() and
 * messagesShown() compare against that snapshot and the recordings, so they describe the latest
 * check() only and have to follow it. Most expectations sit in tables, and the sets of fields that
 * go together are shared between them.
 */
#include "chemistry/subcalc.h"
#include "messages/message_tables.h"
#include "shared/runtime_error.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using Fields = std::set<int>;
using Captions = std::vector<int>;

// The literals hold characters such as ° and µ, so they have to be read as UTF-8.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// What a field takes along when it is emptied or refused.
const Fields kCarbonate = {field::ph_kskb,    field::hco3, field::co3, field::co2_free,
                           field::co2_excess, field::si,   field::kh};

// Takes the set by value, so the shared kCarbonate stays as it is.
Fields plus(int f, Fields rest) {
    rest.insert(f);
    return rest;
}

// The conductivity carries only the pH derived from it; the carbonate results do not depend on it
// and have to stay.
const Fields kLfGone = {field::lf, field::ph_lf};
// Narrower than kCarbonate: ph_kskb, si and kh survive the loss of the typed pH.
const Fields kPhGone = {field::ph, field::hco3, field::co3, field::co2_free, field::co2_excess};
// This set and the next two are built from kCarbonate, which has to stay defined above them:
// objects at namespace scope are initialized in the order they appear in the file.
const Fields kTempGone = plus(field::temp, kCarbonate);
const Fields kKs82Gone = plus(field::ks82, kCarbonate);
const Fields kKs43Gone = plus(field::ks43, kCarbonate);
// Losing Kb8,2 leaves hco3, co3, ph_kskb and kh in place, unlike losing Ks8,2 or Ks4,3.
const Fields kKb82Gone = {field::kb82, field::co2_free, field::co2_excess, field::si};

// An input stored before the check runs. It goes straight into the state, so it can hold
// combinations that typing would have refused.
struct Given {
    int field;
    double value;
    const char* text = nullptr; // the stored text when it is not the value with four decimals
};

class InputCheckTest : public ::testing::Test, protected RecordingChemistry {
protected:
    // Handed to checkeingabe() as the typed text and read back afterwards: an accepted text
    // returns with four decimals ("350" becomes "350,0000"), an emptied one returns empty.
    QString ein;
    // Stored units and text of each field just before the last check. cleared() indexes it by
    // field number, which needs the numbering to start at 0.
    std::vector<std::pair<qint64, QString>> before;

    // Holds for each test here: a refusal is a message and an overflow or bad subscript is thrown,
    // so neither may end up as an error report.
    void TearDown() override { EXPECT_TRUE(errors.reports.empty()); }

    // Every field holds a value from earlier inputs and an earlier recalculation. Without the cross
    // inputs, pH, Ks8,2, Ks4,3 and Kb8,2 stay empty so that no cross rule applies.
    void fillAnalysis(bool crossInputs) {
        for (int f = field::first; f <= field::last; ++f) {
            const bool cross = f == field::ph || f == field::ks82 || f == field::ks43 || f == field::kb82;
            if (cross && !crossInputs) continue;
            // Each field gets a number of its own, so a value moved or copied into another field
            // is noticed by cleared().
            put(f, 100 + f);
        }
    }

    // Writes value and text separately and skips the check. With an explicit text the two may
    // disagree, as in the cases that store 0.001 under the text "0,0000".
    void put(int f, double v, const char* text = nullptr) {
        s.values[f] = Fixed::fromDouble(v);
        s.value_texts[f] = text ? q(text) : wf.text(v, 6);
    }
    void put(const Given& g) { put(g.field, g.value, g.text); }

    // The snapshot and the emptied recordings come before the call, so several checks can follow
    // each other in one test, and the helpers still work when checkeingabe() throws.
    int check(int ix, const QString& text) {
        before.clear();
        for (int f = field::first; f <= field::last; ++f)
            before.emplace_back(s.values[f].units(), s.value_texts[f]);
        display.shown.clear();
        captions.writes.clear();
        ein = text;
        // Starts at a value no accepted text expects, so the 0 of an accepted text has to come
        // from checkeingabe().
        int fh = -1;
        calc.checkeingabe(ix, ein, fh);
        return fh;
    }

    // The fields the last check emptied (the typed one included); every other field must have kept
    // its value and text.
    Fields cleared(int typed) {
        // A set has no order and no duplicates, so it says which fields went, not how often or in
        // what sequence they were emptied.
        Fields out;
        for (int f = field::first; f <= field::last; ++f) {
            const bool empty = s.value_texts[f].isEmpty();
            // The typed field counts as soon as it is empty, even if it was empty before; another
            // field counts only when it lost a text. In the cross cases a refused pH starts out
            // empty and is still expected in kPhGone.
            if (empty && (f == typed || !before[f].second.isEmpty())) {
                out.insert(f);
                EXPECT_TRUE(s.values[f].isZero()) << "field " << f;
            } else if (f != typed) {
                // The typed field is left out because its new content is the subject of the test
                // and is compared there. A field that was empty already lands here too and must
                // not have gained a value.
                EXPECT_EQ(s.values[f].units(), before[f].first) << "field " << f;
                EXPECT_EQ(s.value_texts[f].toStdString(), before[f].second.toStdString()) << "field " << f;
            }
        }
        return out;
    }

    // Gives the caption numbers in the order of writing, with repeats, so a caption emptied twice
    // fails the comparison. A write with any text fails at once, since the check may only empty
    // captions.
    Captions captionsEmptied() const {
        Captions out;
        for (const auto& w : captions.writes) {
            EXPECT_TRUE(w.caption.isEmpty());
            out.push_back(w.index);
        }
        return out;
    }

    // Compares as std::string so that a failed expectation prints readable text.
    std::vector<std::string> messagesShown() const {
        std::vector<std::string> out;
        for (const MessageRequest& m : display.shown) {
            EXPECT_EQ(m.u.toStdString(), "Eingabefehler");
            out.push_back(m.t.toStdString());
        }
        return out;
    }
};

// Returns a list of exactly one message, so comparing it with messagesShown() also rules out a
// second one.
std::vector<std::string> message(int number, const char* tz) {
    return {numberedMessage(MessageTable::input, number, q(tz)).t.toStdString()};
}

// A refused value: its message, what goes with it and the result.
struct Refusal {
    int message;
    // Goes into the message as the allowed range, limit or field name and has to match to the
    // character, including odd blanks as in "0,1 - 420 ".
    const char* tz;
    // 0 does not mean accepted: a refused conductivity or pH also gives 0, while a refused
    // temperature or calcium gives 1. Acceptance has to be read from the stored text and the
    // messages.
    int fh;
    Fields cleared;
    Captions captions;
};

// One typed text and what the check makes of it: the stored text and value when it is accepted.
struct Case {
    int ix;
    const char* text;
    const char* stored;
    // The stored number in ten-thousandths, so "7,5000" is 75000. It is not looked at for a
    // refused text.
    qint64 units;
    Refusal refusal;
};

// Stands in the stored column of a refused text; the test loop takes its refusal branch on this
// null pointer.
constexpr const char* refused = nullptr;

TEST_F(InputCheckTest, RangeOfEveryFieldInsideAtAndBeyondItsBounds) {
    // Bounds are inclusive, and each is tried at the limit and one ten-thousandth beyond. Rounding
    // comes first: "0,49999" becomes 0.5 and passes as a conductivity, while "0,4999" stays below
    // and is refused. Ks4,3 tells two refusals apart: zero, or "0,00004" rounded to zero, gives
    // message 2 with the field's name, but a negative number gives message 6 with the range.
    const Case cases[] = {
        {field::lf, "350", "350,0000", 3500000, {}},
        {field::lf, "0,5", "0,5000", 5000, {}},
        {field::lf, "5000", "5000,0000", 50000000, {}},
        {field::lf, "0,49999", "0,5000", 5000, {}}, // tested on the stored four decimals
        {field::lf, "5000,00004", "5000,0000", 50000000, {}},
        {field::lf, "0,4999", refused, 0, {3, "0,5 - 5000 µS/cm", 0, kLfGone, {20}}},
        {field::lf, "5000,0001", refused, 0, {3, "0,5 - 5000 µS/cm", 0, kLfGone, {20}}},
        {field::lf, "6000", refused, 0, {3, "0,5 - 5000 µS/cm", 0, kLfGone, {20}}},
        {field::ph, "7.5", "7,5000", 75000, {}},
        {field::ph, "4", "4,0000", 40000, {}},
        {field::ph, "12", "12,0000", 120000, {}},
        {field::ph, "3", refused, 0, {3, "4- 12", 0, kPhGone, {}}},
        {field::ph, "3,9999", refused, 0, {3, "4- 12", 0, kPhGone, {}}},
        {field::ph, "12,0001", refused, 0, {3, "4- 12", 0, kPhGone, {}}},
        {field::temp, "1", "1,0000", 10000, {}},
        {field::temp, "90", "90,0000", 900000, {}},
        {field::temp, "0,9999", refused, 0, {3, "1-90 °C", 1, kTempGone, {21}}},
        {field::temp, "90,0001", refused, 0, {3, "1-90 °C", 1, kTempGone, {21}}},
        {field::temp, "95", refused, 0, {3, "1-90 °C", 1, kTempGone, {21}}},
        {field::ks82, "0", "0,0000", 0, {}},
        {field::ks82, "10", "10,0000", 100000, {}},
        {field::ks82, "-0,0001", refused, 0, {6, " 0 - 10", 0, kKs82Gone, {21}}},
        {field::ks82, "10,0001", refused, 0, {6, " 0 - 10", 0, kKs82Gone, {21}}},
        {field::ks43, "0,0001", "0,0001", 1, {}},
        {field::ks43, "7", "7,0000", 70000, {}},
        {field::ks43, "0", refused, 0, {2, "Ks4,3", 0, kKs43Gone, {}}},
        {field::ks43, "0,00004", refused, 0, {2, "Ks4,3", 0, kKs43Gone, {}}},
        {field::ks43, "-0,0001", refused, 0, {6, " 0 - 7,0", 0, kKs43Gone, {}}},
        {field::ks43, "7,0001", refused, 0, {6, " 0 - 7,0", 0, kKs43Gone, {}}},
        {field::kb82, "0", "0,0000", 0, {}},
        {field::kb82, "2,5", "2,5000", 25000, {}},
        {field::kb82, "-0,0001", refused, 0, {6, " 0 - 2,5", 0, kKb82Gone, {}}},
        {field::kb82, "2,5001", refused, 0, {6, " 0 - 2,5", 0, kKb82Gone, {}}},
        {field::se, ",5", "0,5000", 5000, {}},
        {field::se, "0,05", "0,0500", 500, {}},
        {field::se, "100", "100,0000", 1000000, {}},
        {field::se, "0,0499", refused, 0, {3, "0,05 - 100 °d", 1, {field::se}, {}}},
        {field::se, "100,0001", refused, 0, {3, "0,05 - 100 °d", 1, {field::se}, {}}},
        {field::ca, "5,", "5,0000", 50000, {}},
        {field::ca, "0,1", "0,1000", 1000, {}},
        {field::ca, "700", "700,0000", 7000000, {}},
        {field::ca, "0,0999", refused, 0, {3, "0,1 - 700", 1, {field::ca}, {}}},
        {field::ca, "700,0001", refused, 0, {3, "0,1 - 700", 1, {field::ca}, {}}},
        {field::mg, "0,1", "0,1000", 1000, {}},
        {field::mg, "420", "420,0000", 4200000, {}},
        {field::mg, "0,0999", refused, 0, {3, "0,1 - 420 ", 1, {field::mg}, {}}},
        {field::mg, "420,0001", refused, 0, {3, "0,1 - 420 ", 1, {field::mg}, {}}},
        {field::cl, "0,01", "0,0100", 100, {}},
        {field::cl, "500", "500,0000", 5000000, {}},
        {field::cl, "0,0099", refused, 0, {3, "0,01 - 500", 1, {field::cl}, {}}},
        {field::cl, "500,0001", refused, 0, {3, "0,01 - 500", 1, {field::cl}, {}}},
        {field::fe, "0,01", "0,0100", 100, {}},
        {field::fe, "20", "20,0000", 200000, {}},
        {field::fe, "0,0099", refused, 0, {3, "0,01 - 20", 1, {field::fe}, {}}},
        {field::fe, "20,0001", refused, 0, {3, "0,01 - 20", 1, {field::fe}, {}}},
        // Fields without a rule take any number.
        {field::kh, "5", "5,0000", 50000, {}},
        {field::nkh, "-3", "-3,0000", -30000, {}},
        {field::last, "123456", "123456,0000", 1234560000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ix) + " \"" + c.text + "\"");
        s.eraseAnalysis();
        // Leaves pH, Ks8,2, Ks4,3 and Kb8,2 empty, so that a refusal here can only come from the
        // field's own range.
        fillAnalysis(false);
        const int fh = check(c.ix, q(c.text));
        // Checked for accepted texts as well: their default refusal has no captions, so none may
        // be written.
        EXPECT_EQ(captionsEmptied(), c.refusal.captions);
        if (c.stored) {
            EXPECT_EQ(fh, 0);
            EXPECT_EQ(ein.toStdString(), c.stored);
            EXPECT_EQ(s.value_texts[c.ix].toStdString(), c.stored);
            EXPECT_EQ(s.values[c.ix].units(), c.units);
            // An accepted text leaves the results computed from the old value in place; the check
            // itself does not clear them.
            EXPECT_EQ(cleared(c.ix), Fields{});
            EXPECT_TRUE(display.shown.empty());
        } else {
            EXPECT_EQ(fh, c.refusal.fh);
            EXPECT_EQ(messagesShown(), message(c.refusal.message, c.refusal.tz));
            EXPECT_EQ(cleared(c.ix), c.refusal.cleared);
        }
    }
}

// Each input field with what goes when it is emptied.
struct TakenAlong {
    int ix;
    Fields cleared;
    Captions captions;
};

// Shared by the tests for emptied and for invalid texts, so both must take the same fields along.
// nkh stands for a field without a range rule, which takes nothing but itself.
const TakenAlong kTakenAlong[] = {
    {field::lf, kLfGone, {20}},     {field::ph, kPhGone, {}},     {field::temp, kTempGone, {21}},
    {field::ks82, kKs82Gone, {21}}, {field::ks43, kKs43Gone, {}}, // the polynomial pH stays
    {field::kb82, kKb82Gone, {}},   {field::se, {field::se}, {}}, {field::ca, {field::ca}, {}},
    {field::mg, {field::mg}, {}},   {field::cl, {field::cl}, {}}, {field::fe, {field::fe}, {}},
    {field::nkh, {field::nkh}, {}},
};

// Blanks alone count as empty. Unlike a value out of range, an emptied field shows no message and
// returns input_rejected.
TEST_F(InputCheckTest, EmptiedFieldTakesItsResultsAlongAndReturnsTheFocus) {
    for (const TakenAlong& t : kTakenAlong) {
        for (const char* text : {"", "   "}) {
            SCOPED_TRACE(std::to_string(t.ix) + " \"" + text + "\"");
            s.eraseAnalysis();
            // With the cross inputs filled too, the typed field has something to lose in each row,
            // and the emptied ones among pH, Ks8,2, Ks4,3 and Kb8,2 must not drag each other
            // along.
            fillAnalysis(true);
            EXPECT_EQ(check(t.ix, q(text)), input_rejected);
            EXPECT_EQ(ein, QString());
            EXPECT_EQ(cleared(t.ix), t.cleared);
            EXPECT_EQ(captionsEmptied(), t.captions);
            EXPECT_TRUE(display.shown.empty());
        }
    }
}

// A text that is no number empties the field without a word; what was computed from the value
// before goes with it, as with an emptied field.
TEST_F(InputCheckTest, InvalidTextEmptiesTheFieldSilently) {
    for (const TakenAlong& t : kTakenAlong) {
        // Marks where a number ends for the check: one decimal separator, digits on at least one
        // side of it and a minus only in front. ",5", "5," and "-3" are accepted elsewhere, but
        // "," and "5-" are not. Exponents, hexadecimal notation and the "<" of a limit text are no
        // numbers either.
        for (const char* text : {"1,2,3", "<0,5", "5<", "5-", "-", ",", "7a", "1E5", "1e-3", "0x10"}) {
            SCOPED_TRACE(std::to_string(t.ix) + " \"" + text + "\"");
            s.eraseAnalysis();
            fillAnalysis(true);
            // Only the result code separates this from an emptied field, which gives
            // input_rejected for the same cleared fields.
            EXPECT_EQ(check(t.ix, q(text)), input_invalid);
            EXPECT_EQ(cleared(t.ix), t.cleared);
            EXPECT_EQ(captionsEmptied(), t.captions);
            EXPECT_TRUE(display.shown.empty());
        }
    }
}

// The related inputs given, one typed text, and its outcome.
struct CrossCase {
    const char* name;
    // Put in after fillAnalysis(false), so these are the only cross inputs present.
    std::vector<Given> given;
    int ix;
    const char* text;
    // Needed as a flag because the table holds no stored text; an accepted row leaves the refusal
    // at its default.
    bool accepted;
    Refusal refusal;
};

const CrossCase kCrossCases[] = {
    // A typed pH against Ks8,2: Ks8,2 must cover the hydroxide 10^(pH - 11) mmol/l, no tolerance.
    {"pH 10 over Ks8,2 0,05", {{field::ks82, 0.05}}, field::ph, "10", false, {11, "9,7", 0, kPhGone, {}}},
    {"pH 9,85 over Ks8,2 0,02", {{field::ks82, 0.02}}, field::ph, "9,85", false, {11, "9,3", 0, kPhGone, {}}},
    {"pH 9,85 over Ks8,2 0,0707",
     {{field::ks82, 0.0707}},
     field::ph,
     "9,85",
     false,
     {11, "9,8", 0, kPhGone, {}}},
    {"pH 9,85 over Ks8,2 0,0708", {{field::ks82, 0.0708}}, field::ph, "9,85", true, {}},
    {"pH 10 over Ks8,2 0,1 (equal)", {{field::ks82, 0.1}}, field::ph, "10", true, {}},
    {"pH 10 over Ks8,2 0,0999",
     {{field::ks82, 0.0999}},
     field::ph,
     "10",
     false,
     {11, "10,0", 0, kPhGone, {}}},
    {"pH 8 over the zero Ks8,2 taken as 0,001", {{field::ks82, 0.001, "0,0000"}}, field::ph, "8", true, {}},
    {"pH 8,0001 over Ks8,2 0,001",
     {{field::ks82, 0.001}},
     field::ph,
     "8,0001",
     false,
     {11, "8,0", 0, kPhGone, {}}},
    {"pH 12 over a zero Ks8,2", {{field::ks82, 0}}, field::ph, "12", true, {}},
    {"pH 12 without Ks8,2", {}, field::ph, "12", true, {}},

    // A typed Ks8,2 against the pH, with 0,06 of tolerance below pH 9,9 and a fifth of x above.
    {"Ks8,2 0,05 under pH 10",
     {{field::ph, 10}},
     field::ks82,
     "0,05",
     false,
     {12, "0,10", 0, kKs82Gone, {21}}},
    {"Ks8,2 0,0799 under pH 10",
     {{field::ph, 10}},
     field::ks82,
     "0,0799",
     false,
     {12, "0,10", 0, kKs82Gone, {21}}},
    {"Ks8,2 0,08 under pH 10 (0,08 + 0,02 = x)", {{field::ph, 10}}, field::ks82, "0,08", true, {}},
    {"Ks8,2 0,085 under pH 10", {{field::ph, 10}}, field::ks82, "0,085", true, {}},
    {"Ks8,2 0,02 under pH 9,85", {{field::ph, 9.85}}, field::ks82, "0,02", true, {}},
    {"Ks8,2 0,0108 under pH 9,85", {{field::ph, 9.85}}, field::ks82, "0,0108", true, {}},
    {"Ks8,2 0,01 under pH 9,85",
     {{field::ph, 9.85}},
     field::ks82,
     "0,01",
     false,
     {12, "0,07", 0, kKs82Gone, {21}}},
    {"Ks8,2 0,02 under pH 9,8999", {{field::ph, 9.8999}}, field::ks82, "0,02", true, {}},
    {"Ks8,2 0,02 under pH 9,9",
     {{field::ph, 9.9}},
     field::ks82,
     "0,02",
     false,
     {12, "0,08", 0, kKs82Gone, {21}}},
    {"Ks8,2 0 under pH 7", {{field::ph, 7}}, field::ks82, "0", true, {}},

    // Ks8,2 and Kb8,2 exclude each other; the one typed last goes.
    {"Ks8,2 with Kb8,2 0,5", {{field::kb82, 0.5}}, field::ks82, "0,3", false, {13, "", 0, kKs82Gone, {21}}},
    {"Ks8,2 with a zero Kb8,2", {{field::kb82, 0}}, field::ks82, "0,3", true, {}},
    {"Ks8,2 too small for the pH and with Kb8,2: one message",
     {{field::ph, 10}, {field::kb82, 0.5}},
     field::ks82,
     "0,05",
     false,
     {12, "0,10", 0, kKs82Gone, {21}}},
    {"Ks8,2 with Kb8,2 and over half of Ks4,3: one message",
     {{field::kb82, 0.5}, {field::ks43, 1}},
     field::ks82,
     "0,6",
     false,
     {13, "", 0, kKs82Gone, {21}}},
    {"Kb8,2 with Ks8,2 0,3", {{field::ks82, 0.3}}, field::kb82, "0,5", false, {13, "", 0, kKb82Gone, {}}},
    {"Kb8,2 0 with Ks8,2 0,3", {{field::ks82, 0.3}}, field::kb82, "0", false, {13, "", 0, kKb82Gone, {}}},
    {"Kb8,2 with a zero Ks8,2", {{field::ks82, 0}}, field::kb82, "0,5", true, {}},

    // Ks8,2 at most half of Ks4,3, from the Ks8,2 side on the Ks4,3 value.
    {"Ks8,2 0,6 over Ks4,3 1", {{field::ks43, 1}}, field::ks82, "0,6", false, {4, "", 1, kKs82Gone, {21}}},
    {"Ks8,2 0,5001 over Ks4,3 1",
     {{field::ks43, 1}},
     field::ks82,
     "0,5001",
     false,
     {4, "", 1, kKs82Gone, {21}}},
    {"Ks8,2 0,5 over Ks4,3 1", {{field::ks43, 1}}, field::ks82, "0,5", true, {}},
    {"Ks8,2 0 over Ks4,3 1", {{field::ks43, 1}}, field::ks82, "0", true, {}},
    {"Ks8,2 9 without Ks4,3", {}, field::ks82, "9", true, {}},

    // ... and from the Ks4,3 side on the Ks8,2 text.
    {"Ks4,3 1 under Ks8,2 0,6", {{field::ks82, 0.6}}, field::ks43, "1", false, {5, "1,20", 1, kKs43Gone, {}}},
    {"Ks4,3 1,1999 under Ks8,2 0,6",
     {{field::ks82, 0.6}},
     field::ks43,
     "1,1999",
     false,
     {5, "1,20", 1, kKs43Gone, {}}},
    {"Ks4,3 1,2 under Ks8,2 0,6", {{field::ks82, 0.6}}, field::ks43, "1,2", true, {}},
    {"Ks4,3 0,007 under Ks8,2 0,004",
     {{field::ks82, 0.004}},
     field::ks43,
     "0,007",
     false,
     {5, "0,008", 1, kKs43Gone, {}}},
    {"Ks4,3 0,008 under Ks8,2 0,0045",
     {{field::ks82, 0.0045}},
     field::ks43,
     "0,008",
     false,
     {5, "0,01", 1, kKs43Gone, {}}},
    {"Ks4,3 under the zero Ks8,2 taken as 0,001",
     {{field::ks82, 0.001, "0,0000"}},
     field::ks43,
     "0,0015",
     false,
     {5, "0,002", 1, kKs43Gone, {}}},
    {"Ks4,3 0,001 without Ks8,2", {}, field::ks43, "0,001", true, {}},
};

// The rules for a typed Ks8,2 run in a fixed order and the first refusal ends them: the pH
// (message 12) comes before Kb8,2 (13), and Kb8,2 before half of Ks4,3 (4). The exclusion is not
// symmetric for zero: a stored zero Kb8,2 does not block Ks8,2, but a typed zero Kb8,2 is refused
// while Ks8,2 holds 0.3.
TEST_F(InputCheckTest, CrossRulesFromBothSides) {
    for (const CrossCase& c : kCrossCases) {
        SCOPED_TRACE(c.name);
        s.eraseAnalysis();
        fillAnalysis(false);
        for (const Given& g : c.given)
            put(g);
        const int fh = check(c.ix, q(c.text));
        EXPECT_EQ(captionsEmptied(), c.refusal.captions);
        if (c.accepted) {
            EXPECT_EQ(fh, 0);
            EXPECT_EQ(s.value_texts[c.ix], ein);
            // Without this the comparison above would also pass if both texts had been emptied.
            EXPECT_FALSE(ein.isEmpty());
            EXPECT_EQ(cleared(c.ix), Fields{});
            EXPECT_TRUE(display.shown.empty());
        } else {
            EXPECT_EQ(fh, c.refusal.fh);
            EXPECT_EQ(messagesShown(), message(c.refusal.message, c.refusal.tz));
            EXPECT_EQ(cleared(c.ix), c.refusal.cleared);
        }
    }
}

// A refused value must not leave the results of the value it replaces on display.
TEST_F(InputCheckTest, RefusalOverAStoredValueTakesItsResultsAlong) {
    const struct {
        // Its field is also the one typed into, so the refused text meets a valid older value.
        Given previous;
        const char* text;
        Fields cleared;
        Captions captions;
    } cases[] = {
        {{field::ks43, 2}, "8", kKs43Gone, {}},
        {{field::kb82, 0.5}, "3", kKb82Gone, {}},
        {{field::lf, 350}, "6000", kLfGone, {20}},
        {{field::temp, 10}, "95", kTempGone, {21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous.field) + " \"" + c.text + "\"");
        s.eraseAnalysis();
        fillAnalysis(false);
        // Has to follow fillAnalysis(), which would otherwise overwrite the conductivity and
        // temperature with its own numbers.
        put(c.previous);
        check(c.previous.field, q(c.text));
        // The wording is covered by the range test; here only the single message and what goes
        // with it matter.
        EXPECT_EQ(display.shown.size(), 1u);
        EXPECT_EQ(cleared(c.previous.field), c.cleared);
        EXPECT_EQ(captionsEmptied(), c.captions);
    }
}

TEST_F(InputCheckTest, LongTextsFromTheUnitConversionAreCheckedLikeTypedOnes) {
    fillAnalysis(false);
    // Leading zeros do not count towards the size of the number. The checks in this test build on
    // each other without erasing the analysis, each against its own snapshot.
    EXPECT_EQ(check(field::lf, q("0000000350")), 0);
    EXPECT_EQ(s.values[field::lf].units(), 3500000);
    EXPECT_EQ(s.value_texts[field::lf], q("350,0000"));

    // The value rounds the binary number half to even, the text the decimal digits away from zero.
    EXPECT_EQ(check(field::temp, q("12,345678901234567890")), 0);
    EXPECT_EQ(s.values[field::temp].units(), 123457);
    EXPECT_EQ(s.value_texts[field::temp], q("12,3457"));

    // The largest whole number the stored type holds is still a number, refused by the range.
    EXPECT_EQ(check(field::lf, q("922337203685477")), 0);
    EXPECT_EQ(messagesShown(), message(3, "0,5 - 5000 µS/cm"));
    EXPECT_EQ(cleared(field::lf), kLfGone);
}

TEST_F(InputCheckTest, NumberBeyondTheStoredTypeOverflowsBeforeAnythingIsStored) {
    // A 1 with 400 zeros is beyond even the range of a double (about 1.8e308), so the conversion
    // to binary must end in the same overflow.
    const std::string longRun = "1" + std::string(400, '0');
    for (const std::string& text : {std::string("922337203685478"), std::string("-922337203685478"),
                                    std::string("99999999999999999999,5"), longRun}) {
        SCOPED_TRACE(text);
        s.eraseAnalysis();
        fillAnalysis(true);
        put(field::lf, 350);
        try {
            check(field::lf, QString::fromStdString(text));
            // Reached only when check() returned normally; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::overflow);
        }
        // The snapshot was taken before the throw, so this still shows that no field was emptied.
        // cleared() skips a typed field that is not empty, hence the separate look at its number
        // and text below.
        EXPECT_EQ(cleared(field::lf), Fields{});
        EXPECT_EQ(s.values[field::lf].units(), 3500000);
        EXPECT_EQ(s.value_texts[field::lf], q("350,0000"));
        EXPECT_TRUE(display.shown.empty());
        EXPECT_TRUE(captions.writes.empty());
    }
}

TEST_F(InputCheckTest, FieldNumberOutsideTheAnalysisIsASubscriptError) {
    // The nearest numbers on either side of the analysis. The text is a plain valid number, so
    // only the field number can be the cause of the error.
    for (int ix : {-1, field::last + 1}) {
        try {
            check(ix, q("5"));
            ADD_FAILURE() << ix;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::subscript_out_of_range);
        }
    }
}
} // namespace
