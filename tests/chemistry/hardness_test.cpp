/*
 * Runs secamg() and khnkh() on a freshly prepared analysis and compares the shown texts, the
 * stored ten-thousandths and the message. secamg() balances total hardness, calcium and magnesium,
 * and state.last_field decides which of them gives way, so analysis() sets it together with the
 * inputs before the call. khnkh() splits the total hardness into kh and nkh by means of hco3. Text
 * and stored value are checked separately because the text carries one decimal and the value four.
 */
#include "results_fixture.h"

#include "messages/message_tables.h"

namespace {
class HardnessTest : public ResultsTest {
protected:
    // A zero argument leaves its field empty instead of typing 0, so a 0 in the tables means "not
    // given". The reset() also drops the messages of an earlier run.
    void analysis(int last, double se, double ca, double mg) {
        reset();
        state.last_field = static_cast<qint16>(last);
        if (se) typed(field::se, se);
        if (ca) typed(field::ca, ca);
        if (mg) typed(field::mg, mg);
    }
    // Gives 0 without a message, the number of the matching hardness message, or -1 for a
    // different text or title, so that an unexpected message fails a row expecting 0.
    int messageShown() const {
        if (display.shown.empty()) return 0;
        const QString title = display.shown[0].u;
        for (int n : {msg_hardness_below_calcium, msg_hardness_below_magnesium, msg_calcium_above_hardness,
                      msg_magnesium_above_hardness})
            if (display.shown[0].t == numberedMessage(MessageTable::input, n, QString()).t &&
                title == q("Eingabefehler"))
                return n;
        return -1;
    }
};
} // namespace

// 60 mg/l calcium alone gives 8.3832 dH, so 1 mg/l counts 0.13972; 12 mg/l magnesium add 2.7643,
// about 0.23036 each. Typing 15 dH with 80 mg/l calcium leaves 15 - 11.1776 = 3.8224 dH, which is
// 16.5931 mg/l magnesium. A refusal empties the field changed last and keeps the other given one.
TEST_F(HardnessTest, BalanceByTheFieldChangedLast) {
    struct Side {
        const char* text;
        qint64 stored;
    };
    struct Case {
        // The same inputs end differently by this field: 60 and 12 without hardness are cleared
        // when the hardness changed last, but give 11,1 when calcium or magnesium did.
        int last;
        double se, ca, mg;
        int message;
        Side se_out, ca_out, mg_out;
    } cases[] = {
        // hardness changed last
        {field::se, 10, 80, 0, msg_hardness_below_calcium, {"", 0}, {"80,0", 800000}, {"", 0}},
        {field::se, 15, 80, 0, 0, {"15,0", 150000}, {"80,0", 800000}, {"16,6", 165931}},
        {field::se, 11.176, 80, 0, 0, {"11,2", 111760}, {"80,0", 800000}, {"", 0}}, // 0.1397 x 80 < 11.176 in
                                                                                    // double
        {field::se, 3, 0, 20, msg_hardness_below_magnesium, {"", 0}, {"", 0}, {"20,0", 200000}},
        {field::se, 10, 0, 30, 0, {"10,0", 100000}, {"22,1", 221103}, {"30,0", 300000}},
        {field::se, 12, 60, 12, 0, {"12,0", 120000}, {"", 0}, {"", 0}}, // the typed hardness replaces both
        {field::se, 0, 60, 12, 0, {"", 0}, {"", 0}, {"", 0}},           // hardness removed: all three go
        // calcium changed last
        {field::ca, 0, 60, 12, 0, {"11,1", 111475}, {"60,0", 600000}, {"12,0", 120000}},
        {field::ca, 10, 60, 12, 0, {"11,1", 111475}, {"60,0", 600000}, {"12,0", 120000}}, // recomputed
        {field::ca, 0, 60, 0, 0, {"8,4", 83832}, {"60,0", 600000}, {"", 0}},
        {field::ca, 5, 36, 0, msg_calcium_above_hardness, {"5,0", 50000}, {"", 0}, {"", 0}},
        {field::ca, 10, 0, 0, 0, {"", 0}, {"", 0}, {"", 0}}, // calcium removed takes the hardness along
        // magnesium changed last
        {field::mg, 0, 60, 12, 0, {"11,1", 111475}, {"60,0", 600000}, {"12,0", 120000}},
        {field::mg, 3, 0, 20, msg_magnesium_above_hardness, {"3,0", 30000}, {"", 0}, {"", 0}},
        {field::mg, 10, 0, 0, 0, {"", 0}, {"", 0}, {"", 0}},
        // another field last: completion only
        {field::ph, 15, 80, 0, 0, {"15,0", 150000}, {"80,0", 800000}, {"16,6", 165931}},
        {field::ph, 15, 80, 12, 0, {"15,0", 150000}, {"80,0", 800000}, {"12,0", 120000}},
    };
    for (const Case& c : cases) {
        analysis(c.last, c.se, c.ca, c.mg);
        calc.secamg();
        const auto where = [&] {
            return testing::Message() << c.last << ": " << c.se << " " << c.ca << " " << c.mg;
        };
        EXPECT_EQ(messageShown(), c.message) << where();
        // messageShown() reads only the first message, so a second one has to be caught here.
        EXPECT_LE(display.shown.size(), 1u) << where();
        EXPECT_EQ(text(field::se), q(c.se_out.text)) << where();
        EXPECT_EQ(units(field::se), c.se_out.stored) << where();
        EXPECT_EQ(text(field::ca), q(c.ca_out.text)) << where();
        EXPECT_EQ(units(field::ca), c.ca_out.stored) << where();
        EXPECT_EQ(text(field::mg), q(c.mg_out.text)) << where();
        EXPECT_EQ(units(field::mg), c.mg_out.stored) << where();
    }
}

TEST_F(HardnessTest, ACompletionTooSmallToShowCountsAsNotGiven) {
    // 3 dH with 13 mg/l magnesium leaves 0.038 mg/l calcium, shown empty.
    analysis(field::se, 3, 0, 13);
    calc.secamg();
    EXPECT_EQ(text(field::ca), QString());
    // The value has to go with the text, or a later run would count the unseen 0.038 as a given
    // calcium.
    EXPECT_EQ(units(field::ca), 0);
    EXPECT_EQ(text(field::mg), q("13,0"));
}

TEST_F(HardnessTest, AHiddenCompletionDoesNotEraseTheTypedCalciumLater) {
    // 11.18 dH against 80 mg/l calcium leaves 0.0102 mg/l magnesium, which is shown empty.
    analysis(field::se, 11.18, 80, 0);
    calc.secamg();
    EXPECT_EQ(text(field::mg), QString());
    EXPECT_EQ(units(field::mg), 0);

    // Typed without reset(), so this run starts from what the first one stored. Were the hidden
    // magnesium kept, all three would be given and the hardness changed last would erase the other
    // two. With it gone, 12 - 11.1776 = 0.8224 dH is completed to 3.5699 mg/l.
    typed(field::se, 12);
    calc.secamg();
    EXPECT_TRUE(display.shown.empty());
    EXPECT_EQ(text(field::ca), q("80,0"));
    EXPECT_EQ(units(field::ca), 800000);
    EXPECT_EQ(text(field::mg), q("3,6"));
    EXPECT_EQ(units(field::mg), 35699);
    EXPECT_EQ(text(field::se), q("12,0"));
}

TEST_F(HardnessTest, RefusalMessagesAreInputErrors) {
    analysis(field::se, 10, 80, 0);
    calc.secamg();
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].u, q("Eingabefehler"));
    EXPECT_EQ(
        display.shown[0].t,
        q(" Der Wert für Gesamthärte / SE ist kleiner \n\r als der vorhandene Wert  > Calcium <  !!!  "));

    analysis(field::mg, 3, 0, 20);
    calc.secamg();
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].t, q(" Der eingegebene Wert für Magnesium / Mg ist größer \n\r als der "
                                    "vorhandene Wert  > Gesamthärte <  !!!"));
}

// 122.034 mg/l hco3 gives 5.6006 dH, which leaves 9.3994 of 15 dH as nkh but nothing of 4 dH.
TEST_F(HardnessTest, CarbonateAndNonCarbonateHardness) {
    struct Case {
        double hco3;
        double se;
        const char* kh;
        qint64 kh_stored;
        const char* nkh;
        qint64 nkh_stored;
    } cases[] = {
        {122.034, 15, "5,6", 56006, "9,4", 93994},
        {122.034, 4, "4,0", 40000, "0,0", 0}, // capped at the total hardness, with its text
        {122.034, 0, "", 0, "", 0},           // no total hardness: nothing to cap against
        {0, 15, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        reset();
        if (c.hco3) result(field::hco3, c.hco3);
        if (c.se) result(field::se, c.se);
        // Both start filled, so an empty outcome proves that khnkh() cleared them.
        result(field::kh, 1);
        result(field::nkh, 1);
        calc.khnkh();
        EXPECT_EQ(text(field::kh), q(c.kh)) << c.hco3 << " " << c.se;
        EXPECT_EQ(units(field::kh), c.kh_stored) << c.hco3 << " " << c.se;
        EXPECT_EQ(text(field::nkh), q(c.nkh)) << c.hco3 << " " << c.se;
        EXPECT_EQ(units(field::nkh), c.nkh_stored) << c.hco3 << " " << c.se;
    }
}

TEST_F(HardnessTest, CappedCarbonateHardnessCopiesTheHardnessText) {
    result(field::hco3, 122.034);
    // The value has more decimals than its text, so a stored 40400 shows that the cap takes the
    // value itself and not the 4,0 on display.
    state.values[field::se] = Fixed::fromDouble(4.04);
    state.value_texts[field::se] = q("4,0");
    calc.khnkh();
    EXPECT_EQ(text(field::kh), q("4,0"));
    EXPECT_EQ(units(field::kh), 40400);
    EXPECT_EQ(text(field::nkh), q("0,0"));
}
