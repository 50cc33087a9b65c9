#include "messages/message_tables.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}
const QString br = QStringLiteral("\n\r");
} // namespace

TEST(MessageTables, LinesKeepTheirBlanks) {
    // The lengths are those of the table rows, every leading and trailing blank counted.
    struct Case {
        MessageTable table;
        int number;
        std::vector<int> lengths;
    } cases[] = {
        {MessageTable::input, 1, {40, 37, 11 + 1 + 14}},
        {MessageTable::input, 2, {30, 23, 0, 1 + 4}},
        {MessageTable::input, 4, {37, 0, 27}},
        {MessageTable::input, 6, {31, 31, 0, 17 + 1, 42}},
        {MessageTable::input, 7, {43, 44}},
        {MessageTable::input, 9, {50, 47}},
        {MessageTable::input, 10, {52, 46}},
        {MessageTable::input, 11, {37, 27, 0, 5 + 1}},
        {MessageTable::input, 12, {37, 33, 0, 10 + 1}},
        {MessageTable::input, 13, {32, 22, 0, 42}},
        {MessageTable::file, 2, {53, 18, 0, 1}},
        {MessageTable::file, 10, {31, 47, 19}},
        {MessageTable::file, 11, {35, 13}},
        {MessageTable::overview, 2, {9 + 1 + 2, 11}},
    };
    for (const Case& c : cases) {
        const MessageRequest m = numberedMessage(c.table, c.number, QStringLiteral("X"));
        const QStringList lines = m.t.split(br);
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.lengths.size())) << c.number;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_EQ(lines[static_cast<qsizetype>(i)].size(), c.lengths[i]) << c.number << " line " << i + 1;
    }
}

TEST(MessageTables, RowsWithInsertionTitleButtonsSymbolPositionAndStyle) {
    const MessageRequest m = numberedMessage(MessageTable::input, 6, QStringLiteral(" 0 - 10"));
    EXPECT_EQ(m.t, q("Die Eingabe überschreitet die  ") + br + q("die zulässige Eingabegrenze !  ") + br +
                       br + q("Eingabe-Bereich:  0 - 10") + br +
                       q(" negative Ks8,2 Werte als Kb8,2 eingeben !"));
    EXPECT_EQ(m.u, q("Eingabefehler"));
    EXPECT_EQ(std::get<qint32>(m.typ), btn_ok);
    EXPECT_EQ(std::get<qint32>(m.pic), sym_warning);
    EXPECT_EQ(std::get<qint32>(m.X), 500);
    EXPECT_EQ(std::get<qint32>(m.Y), 500);
    EXPECT_EQ(m.col, q("210|10"));

    const MessageRequest save = numberedMessage(MessageTable::file, msg_save_first, QString());
    EXPECT_EQ(save.t, q(" Daten vorher speichern ?"));
    EXPECT_EQ(std::get<qint32>(save.typ), btn_yes + btn_no + btn_cancel);

    const MessageRequest remove = numberedMessage(MessageTable::overview, msg_confirm_remove_column, q(" 3"));
    EXPECT_EQ(remove.t, q("Wasser -  3  ") + br + q("entfernen ?"));
    EXPECT_EQ(remove.u, q("Analysen-Übersicht"));
    EXPECT_TRUE(isEmpty(remove.X));
    EXPECT_EQ(remove.col, q("210"));

    const MessageRequest range = numberedMessage(MessageTable::input, msg_out_of_range, q("-"));
    EXPECT_TRUE(range.t.endsWith(q("Eingabe-Bereich: -")));
    const MessageRequest notPositive = numberedMessage(MessageTable::input, msg_not_positive, QString());
    EXPECT_TRUE(notPositive.t.endsWith(br + q(" >0 ")));
}

TEST(MessageTables, ANumberWithoutARowIsTheEmptyMessage) {
    const MessageRequest m = numberedMessage(MessageTable::file, 4, q("x"));
    EXPECT_EQ(m.t, QString());
    EXPECT_EQ(m.u, QString());
    EXPECT_EQ(std::get<qint32>(m.typ), btn_ok);
    EXPECT_EQ(std::get<qint32>(m.pic), sym_none);
}

TEST(MessageTables, TheCallReturnsThePressedButtonInRes) {
    x_Modul_VL s;
    RecordingMessageDisplay display(s);
    display.answers = {btn_cancel};
    Value res = qint32(msg_save_first);
    showNumberedMessage(MessageTable::file, s, display, res, QString());
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].u, q("Daten sichern"));
    EXPECT_EQ(std::get<qint32>(res), btn_cancel);
}
