/*
 * Checks that a message number and an insertion text become the exact German wording, title,
 * button sum and symbol of a row in one of three tables, and that the answer comes back to the
 * caller. The first tests call numberedMessage directly and inspect the returned request. The
 * later ones go through showNumberedMessage with a recording display, which keeps what would have
 * been shown and hands back a scripted answer. There the Value passed as res has two roles: it
 * brings the message number in and takes the pressed button out, so each call needs a freshly set
 * one.
 */
#include "messages/message_tables.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace {
// The expected texts hold umlauts and µ, so they are decoded as UTF-8 before they are compared or
// measured. Lengths then count QChars: "größer" has 6, although it takes 8 bytes.
QString q(const char* s) {
    return QString::fromUtf8(s);
}
// Line feed comes first, then carriage return, the reverse of the usual pair. The order matters
// when splitting: "a\n\r\n\rb" gives "a", "" and "b", while splitting at "\r\n" would give "a\n"
// and "\rb".
const QString br = QStringLiteral("\n\r");
} // namespace

TEST(MessageTables, LinesKeepTheirBlanks) {
    // The lengths are those of the table rows, every leading and trailing blank counted.
    struct Case {
        MessageTable table;
        int number;
        // One entry per line of the message, with 0 for an empty line. A sum marks a line that
        // takes the insertion, whose part is the 1 because the insertion is "X". For input 1 the
        // third line is 11 for " LF  mind. ", 1 for "X" and 14 for " µS/cm  sein !", so 26.
        std::vector<int> lengths;
    } cases[] = {
        {MessageTable::input, 1, {40, 37, 11 + 1 + 14}},
        {MessageTable::input, 2, {30, 23, 0, 1 + 4}},
        {MessageTable::input, 3, {31, 31, 0, 17 + 1}},
        {MessageTable::input, 4, {37, 0, 27}},
        {MessageTable::input, 5, {32, 21, 0, 7 + 1}},
        {MessageTable::input, 6, {31, 31, 0, 17 + 1, 42}},
        {MessageTable::input, 7, {43, 44}},
        {MessageTable::input, 8, {43, 44}},
        {MessageTable::input, 9, {50, 47}},
        {MessageTable::input, 10, {52, 46}},
        {MessageTable::input, 11, {37, 27, 0, 5 + 1}},
        {MessageTable::input, 12, {37, 33, 0, 10 + 1}},
        {MessageTable::input, 13, {32, 22, 0, 42}},
        {MessageTable::file, 1, {42, 0, 40, 26}},
        {MessageTable::file, 2, {53, 18, 0, 1}},
        {MessageTable::file, 3, {42, 26}},
        {MessageTable::file, 6, {27}},
        {MessageTable::file, 7, {25}},
        {MessageTable::file, 10, {31, 47, 19}},
        {MessageTable::file, 11, {35, 13}},
        {MessageTable::file, 12, {33, 13}},
        {MessageTable::overview, 1, {31}},
        {MessageTable::overview, 2, {9 + 1 + 2, 11}},
        {MessageTable::overview, 3, {24, 21}},
    };
    for (const Case& c : cases) {
        // The insertion must not be empty here: the last line of file message 2 consists of
        // nothing else, and its expected length of 1 is this "X".
        const MessageRequest m = numberedMessage(c.table, c.number, QStringLiteral("X"));
        const QStringList lines = m.t.split(br);
        // A fatal check, because the loop below indexes lines by the expected count and would run
        // past the end of a shorter list.
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.lengths.size())) << c.number;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_EQ(lines[static_cast<qsizetype>(i)].size(), c.lengths[i]) << c.number << " line " << i + 1;
    }
}

TEST(MessageTables, EveryRowWithItsTextTitleButtonsAndSymbol) {
    // clang-format off
    struct Case {
        MessageTable table;
        int number;
        // The insertion text. Rows that take none get the word "unused", which makes the
        // comparison of the whole text fail if it turns up anywhere in the message.
        const char* tz;
        // The lines without their separators. Blanks at either end belong to the text, also those
        // of the insertion: " 0 - 10" after "Eingabe-Bereich: " gives two blanks in a row.
        std::vector<const char*> lines;
        const char* title;
        // A sum of button bits, written as a plain number so that a changed constant is noticed. 1
        // is btn_ok alone, and the 14 of file message 7 is btn_yes + btn_no + btn_cancel.
        int buttons;
        int symbol;
    } cases[] = {
        {MessageTable::input, 1, "25", {"LF- und pH- Wert passen nicht zusammen !",
            "Bei dem eingegebenen pH-Wert muss    ", " LF  mind. 25 µS/cm  sein !"}, "Eingabefehler", 1, 3},
        {MessageTable::input, 2, "Ks4,3", {" Der eingegebene Wert muss    ", " größer als Null sein !", "",
            "Ks4,3 >0 "}, "Eingabefehler", 1, 3},
        {MessageTable::input, 3, "0,5 - 5000 µS/cm", {"Die Eingabe überschreitet die  ",
            "die zulässige Eingabegrenze !  ", "", "Eingabe-Bereich: 0,5 - 5000 µS/cm"}, "Eingabefehler", 1, 1},
        {MessageTable::input, 4, "unused", {" Der Ks8,2 - Wert  muss  kleiner sein", "",
            " als 0,5 x  Ks4,3 - Wert ! "}, "Eingabefehler", 1, 3},
        {MessageTable::input, 5, "0,3000", {" Der Ks4,3-Wert muss größer sein", " wie der Ks8,2-Wert. ", "",
            " mind: 0,3000"}, "Eingabefehler", 1, 3},
        {MessageTable::input, 6, " 0 - 10", {"Die Eingabe überschreitet die  ", "die zulässige Eingabegrenze !  ",
            "", "Eingabe-Bereich:  0 - 10", " negative Ks8,2 Werte als Kb8,2 eingeben !"}, "Eingabefehler", 1, 1},
        {MessageTable::input, 7, "unused", {" Der Wert für Gesamthärte / SE ist kleiner ",
            " als der vorhandene Wert  > Calcium <  !!!  "}, "Eingabefehler", 1, 2},
        {MessageTable::input, 8, "unused", {" Der Wert für Gesamthärte / SE ist kleiner ",
            " als der vorhandene Wert  > Magnesium <  !!!"}, "Eingabefehler", 1, 2},
        {MessageTable::input, 9, "unused", {" Der eingegebene Wert für Calcium / Ca ist größer ",
            " als der vorhandene Wert  > Gesamthärte <  !!! "}, "Eingabefehler", 1, 2},
        {MessageTable::input, 10, "unused", {" Der eingegebene Wert für Magnesium / Mg ist größer ",
            " als der vorhandene Wert  > Gesamthärte <  !!!"}, "Eingabefehler", 1, 2},
        {MessageTable::input, 11, "8,20", {" Bei vorgegebenem KS8,2  muss der    ", " pH-Wert niedriger sein !!!",
            "", " pH <8,20"}, "Eingabefehler", 1, 2},
        {MessageTable::input, 12, "0,0100", {" Bei vorgegebenem pH-Wert muss der   ",
            " Wert für  Ks8,2  größer sein !!!", "", "  Ks8,2 >=0,0100"}, "Eingabefehler", 1, 2},
        {MessageTable::input, 13, "unused", {" Kb8,2  und  Ks8,2  können nicht", " zusammen  vorliegen !", "",
            " zuletzt eingegebener Wert wird gelöscht !"}, "Eingabefehler", 1, 3},
        {MessageTable::file, 1, "unused", {"Der Voreingestellte Pfad existiert nicht !", "",
            "Stellen Sie einen Pfad ein, wo die Daten", "gespeichert werden sollen."}, "Fehler Datenpfad", 1, 1},
        {MessageTable::file, 2, "/home/daten", {"folgender Pfad wird zur Ablage der                   ",
            "Daten gespeichert:", "", "/home/daten"}, "Datenpfad", 9, 4},
        {MessageTable::file, 3, "unused", {" Der eingegebene Pfad wurde als künftiger ",
            "Speicherort  gespeichert !"}, "Datenpfad", 1, 1},
        {MessageTable::file, 6, "unused", {" Daten wurden gespeichert !"}, "Druck-Zeile", 1, 1},
        {MessageTable::file, 7, "unused", {" Daten vorher speichern ?"}, "Daten sichern", 14, 1},
        {MessageTable::file, 10, "unused", {"Der eingegebne Text ist zu lang",
            " Es können max. 115 Zeichen (inkl. Leerzeichen)", "eingegeben werden !"}, "Druckzeile Firma", 1, 2},
        {MessageTable::file, 11, "unused", {"Es sind keine Daten zum speichern  ", " vorhanden ! "}, "Datei", 1, 3},
        {MessageTable::file, 12, "unused", {"Es sind keine Daten zum drucken  ", " vorhanden ! "}, "Datei", 1, 3},
        {MessageTable::overview, 1, "unused", {"Alle Einträge werden gelöscht !"}, "Reset", 9, 1},
        {MessageTable::overview, 2, " 3", {"Wasser -  3  ", "entfernen ?"}, "Analysen-Übersicht", 6, 1},
        {MessageTable::overview, 3, "unused", {"Die Dateien wurden als  ", "Projekt gespeichert !"},
            "Analysen-Übersicht", 1, 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Adds the message number to a failure of any of the four checks below, which would
        // otherwise not tell which row they were working on.
        SCOPED_TRACE(c.number);
        const MessageRequest m = numberedMessage(c.table, c.number, q(c.tz));
        // Joining puts a separator between neighbours and none after the last line, so an empty
        // entry in the middle appears as two separators in a row.
        QStringList lines;
        for (const char* l : c.lines)
            lines << q(l);
        EXPECT_EQ(m.t, lines.join(br));
        EXPECT_EQ(m.u, q(c.title));
        // std::get throws if the Value holds another type, so this also requires the button sum to
        // be stored as a qint32, not as a double or a text.
        EXPECT_EQ(std::get<qint32>(m.typ), c.buttons);
        EXPECT_EQ(std::get<qint32>(m.pic), c.symbol);
    }
}

TEST(MessageTables, EmptyLinesBetweenStayAndTrailingOnesGo) {
    // Line 2 of input message 4 is empty: one line feed and carriage return closes line 1, a second
    // the empty line, and the text ends with line 3.
    const MessageRequest m4 = numberedMessage(MessageTable::input, msg_ks82_over_half_ks43, QString());
    EXPECT_EQ(m4.t, q(" Der Ks8,2 - Wert  muss  kleiner sein\n\r\n\r als 0,5 x  Ks4,3 - Wert ! "));
    const MessageRequest f1 = numberedMessage(MessageTable::file, msg_data_path_missing, QString());
    EXPECT_EQ(f1.t,
              q("Der Voreingestellte Pfad existiert nicht !\n\r\n\rStellen Sie einen Pfad ein, wo die Daten"
                "\n\rgespeichert werden sollen."));
    // An empty insertion at the end of the text is an empty last line, and it goes too.
    const MessageRequest f2 = numberedMessage(MessageTable::file, msg_confirm_data_path, QString());
    // The row has four lines, of lengths 53, 18, 0 and that of the insertion. With an empty
    // insertion the last two are both empty, so both are dropped and a single separator is left.
    EXPECT_EQ(f2.t, q("folgender Pfad wird zur Ablage der                   \n\rDaten gespeichert:"));
    // A message of one line must carry no separator at all, neither half of the pair.
    const MessageRequest one = numberedMessage(MessageTable::overview, msg_confirm_clear_all, QString());
    EXPECT_FALSE(one.t.contains(QLatin1Char('\n')));
    EXPECT_FALSE(one.t.contains(QLatin1Char('\r')));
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
    // Input messages come with a position and a style of two parts. The overview message further
    // down has an empty X and only the first part.
    EXPECT_EQ(m.col, q("210|10"));

    const MessageRequest save = numberedMessage(MessageTable::file, msg_save_first, QString());
    EXPECT_EQ(save.t, q(" Daten vorher speichern ?"));
    EXPECT_EQ(std::get<qint32>(save.typ), btn_yes + btn_no + btn_cancel);

    const MessageRequest remove = numberedMessage(MessageTable::overview, msg_confirm_remove_column, q(" 3"));
    EXPECT_EQ(remove.t, q("Wasser -  3  ") + br + q("entfernen ?"));
    EXPECT_EQ(remove.u, q("Analysen-Übersicht"));
    // Empty is not the same as zero here: the row gives no position, and std::get<qint32> on this
    // Value would throw.
    EXPECT_TRUE(isEmpty(remove.X));
    EXPECT_EQ(remove.col, q("210"));

    const MessageRequest range = numberedMessage(MessageTable::input, msg_out_of_range, q("-"));
    EXPECT_TRUE(range.t.endsWith(q("Eingabe-Bereich: -")));
    // The insertion is empty, but the last line still has the blanks and the sign around it. It
    // therefore counts as a line with text and is kept, unlike the last line of file message 2.
    // The separator in the expected ending shows that nothing stands before the first blank.
    const MessageRequest notPositive = numberedMessage(MessageTable::input, msg_not_positive, QString());
    EXPECT_TRUE(notPositive.t.endsWith(br + q(" >0 ")));
}

TEST(MessageTables, ANumberWithoutARowIsTheEmptyMessage) {
    // Number 4 has no row in the file table. The insertion "x" must not leak into the text, and
    // btn_ok is set all the same, so that the message can still be answered.
    const MessageRequest m = numberedMessage(MessageTable::file, 4, q("x"));
    EXPECT_EQ(m.t, QString());
    EXPECT_EQ(m.u, QString());
    EXPECT_EQ(std::get<qint32>(m.typ), btn_ok);
    EXPECT_EQ(std::get<qint32>(m.pic), sym_none);
}

TEST(MessageTables, TheCallReturnsEachAnswerOfTheRow) {
    struct Case {
        MessageTable table;
        int number;
        // The button the display is told to report. Rows with several buttons appear once for each
        // answer, to show that the answer is passed through and not fixed by the row. Input number
        // 14 has no row and is answered with OK.
        int answer;
        const char* title;
    } cases[] = {
        {MessageTable::file, msg_save_first, btn_yes, "Daten sichern"},
        {MessageTable::file, msg_save_first, btn_no, "Daten sichern"},
        {MessageTable::file, msg_save_first, btn_cancel, "Daten sichern"},
        {MessageTable::overview, msg_confirm_remove_column, btn_yes, "Analysen-Übersicht"},
        {MessageTable::overview, msg_confirm_remove_column, btn_no, "Analysen-Übersicht"},
        {MessageTable::input, msg_out_of_range, btn_ok, "Eingabefehler"},
        {MessageTable::input, 14, btn_ok, ""},
    };
    for (const Case& c : cases) {
        // State and display are new for each case, so shown holds one message at most and no
        // answer is left over from the case before.
        x_Modul_VL s;
        RecordingMessageDisplay display(s);
        display.answers = {c.answer};
        // Goes in as the message number and is overwritten with the answer, which is what the last
        // check of the loop reads.
        Value res = qint32(c.number);
        showNumberedMessage(c.table, s, display, res, q(" 3"));
        ASSERT_EQ(display.shown.size(), 1u);
        EXPECT_EQ(display.shown[0].u, q(c.title));
        EXPECT_EQ(std::get<qint32>(res), c.answer);
    }
}

TEST(MessageTables, TheMessageNumberInRes) {
    // Whatever form the number comes in, only a whole number names a row.
    struct Case {
        // Four forms of 7 must find the same row: integer, double, fixed point and text. The
        // others must find none: 7.5 is not whole, 1e30 is whole but far beyond the qint32 limit
        // of 2147483647, -7.0 is negative, "sieben" is no numeral and Value{} is empty. An empty
        // title marks the message without a row.
        Value res;
        const char* title;
    } cases[] = {
        {qint32(msg_save_first), "Daten sichern"},
        {7.0, "Daten sichern"},
        {Fixed::fromInt(7), "Daten sichern"},
        {QStringLiteral("7"), "Daten sichern"},
        {7.5, ""},
        {1e30, ""},
        {-7.0, ""},
        {QStringLiteral("sieben"), ""},
        {Value{}, ""},
    };
    for (const Case& c : cases) {
        x_Modul_VL s;
        RecordingMessageDisplay display(s);
        // Copied because the call overwrites its argument and the case is const.
        Value res = c.res;
        showNumberedMessage(MessageTable::file, s, display, res, QString());
        ASSERT_EQ(display.shown.size(), 1u);
        EXPECT_EQ(display.shown[0].u, q(c.title));
        // No answer is scripted, and OK comes back in every case. It cannot stem from the row,
        // since message 7 offers only yes, no and cancel.
        EXPECT_EQ(std::get<qint32>(res), btn_ok);
    }
}

TEST(MessageTables, TheCallReturnsThePressedButtonInRes) {
    x_Modul_VL s;
    RecordingMessageDisplay display(s);
    display.answers = {btn_cancel};
    // A caller that needs the message number after the call has to keep its own copy:
    // msg_save_first goes in here and btn_cancel comes out.
    Value res = qint32(msg_save_first);
    showNumberedMessage(MessageTable::file, s, display, res, QString());
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].u, q("Daten sichern"));
    EXPECT_EQ(std::get<qint32>(res), btn_cancel);
}
