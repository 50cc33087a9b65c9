/*
 * Turns a message number into a complete request for the message window and, on demand, shows it
 * and hands back the answer. Each table has its own array of rows, so a number has meaning only
 * together with its table. numberedMessage finds the row, puts the insertion text into its lines
 * and adds buttons, symbol, style and, for two of the tables, a position. showNumberedMessage
 * builds on it: res brings the number in, the display leaves the answer in the shared state, and
 * res takes it out again.
 */
#include "messages/message_tables.h"

#include "shared/fields.h"
#include "shared/text.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <limits>

namespace {
// A table row: up to seven lines, where a line may hold the insertion text at the place of kTz.
struct Row {
    // Looked up by value, so the rows may have gaps, but a number must not repeat within one
    // array: findRow returns the first match.
    int number;
    // Entries that a row does not fill are null and become empty lines at the end; an explicit ""
    // is a blank line inside the text.
    std::array<const char*, 7> lines;
    const char* title;
    int buttons;
    int symbol;
};

// The rows write this character straight into their literals. A hex escape takes in every hex
// digit that follows it, so the text right after it must not begin with 0 to 9 or a to f in either
// case.
constexpr const char* kTz = "\x01";

// clang-format off
const Row kInputRows[] = {
    {1, {"LF- und pH- Wert passen nicht zusammen !", "Bei dem eingegebenen pH-Wert muss    ",
         " LF  mind. \x01 µS/cm  sein !"}, "Eingabefehler", btn_ok, sym_sad_face},
    {2, {" Der eingegebene Wert muss    ", " größer als Null sein !", "", "\x01 >0 "},
     "Eingabefehler", btn_ok, sym_sad_face},
    {3, {"Die Eingabe überschreitet die  ", "die zulässige Eingabegrenze !  ", "", "Eingabe-Bereich: \x01"},
     "Eingabefehler", btn_ok, sym_warning},
    {4, {" Der Ks8,2 - Wert  muss  kleiner sein", "", " als 0,5 x  Ks4,3 - Wert ! "},
     "Eingabefehler", btn_ok, sym_sad_face},
    {5, {" Der Ks4,3-Wert muss größer sein", " wie der Ks8,2-Wert. ", "", " mind: \x01"},
     "Eingabefehler", btn_ok, sym_sad_face},
    {6, {"Die Eingabe überschreitet die  ", "die zulässige Eingabegrenze !  ", "", "Eingabe-Bereich: \x01",
         " negative Ks8,2 Werte als Kb8,2 eingeben !"}, "Eingabefehler", btn_ok, sym_warning},
    {7, {" Der Wert für Gesamthärte / SE ist kleiner ", " als der vorhandene Wert  > Calcium <  !!!  "},
     "Eingabefehler", btn_ok, sym_error},
    {8, {" Der Wert für Gesamthärte / SE ist kleiner ", " als der vorhandene Wert  > Magnesium <  !!!"},
     "Eingabefehler", btn_ok, sym_error},
    {9, {" Der eingegebene Wert für Calcium / Ca ist größer ", " als der vorhandene Wert  > Gesamthärte <  !!! "},
     "Eingabefehler", btn_ok, sym_error},
    {10, {" Der eingegebene Wert für Magnesium / Mg ist größer ", " als der vorhandene Wert  > Gesamthärte <  !!!"},
     "Eingabefehler", btn_ok, sym_error},
    {11, {" Bei vorgegebenem KS8,2  muss der    ", " pH-Wert niedriger sein !!!", "", " pH <\x01"},
     "Eingabefehler", btn_ok, sym_error},
    {12, {" Bei vorgegebenem pH-Wert muss der   ", " Wert für  Ks8,2  größer sein !!!", "", "  Ks8,2 >=\x01"},
     "Eingabefehler", btn_ok, sym_error},
    {13, {" Kb8,2  und  Ks8,2  können nicht", " zusammen  vorliegen !", "", " zuletzt eingegebener Wert wird gelöscht !"},
     "Eingabefehler", btn_ok, sym_sad_face},
};

// The numbers 4, 5, 8 and 9 have no row here and give the empty message.
const Row kFileRows[] = {
    {1, {"Der Voreingestellte Pfad existiert nicht !", "", "Stellen Sie einen Pfad ein, wo die Daten",
         "gespeichert werden sollen."}, "Fehler Datenpfad", btn_ok, sym_warning},
    {2, {"folgender Pfad wird zur Ablage der                   ", "Daten gespeichert:", "", "\x01"},
     "Datenpfad", btn_ok + btn_cancel, sym_chip},
    {3, {" Der eingegebene Pfad wurde als künftiger ", "Speicherort  gespeichert !"},
     "Datenpfad", btn_ok, sym_warning},
    {6, {" Daten wurden gespeichert !"}, "Druck-Zeile", btn_ok, sym_warning},
    {7, {" Daten vorher speichern ?"}, "Daten sichern", btn_yes + btn_no + btn_cancel, sym_warning},
    {10, {"Der eingegebne Text ist zu lang", " Es können max. 115 Zeichen (inkl. Leerzeichen)",
          "eingegeben werden !"}, "Druckzeile Firma", btn_ok, sym_error},
    {11, {"Es sind keine Daten zum speichern  ", " vorhanden ! "}, "Datei", btn_ok, sym_sad_face},
    {12, {"Es sind keine Daten zum drucken  ", " vorhanden ! "}, "Datei", btn_ok, sym_sad_face},
    {13, {" Die Datei konnte nicht gespeichert werden !", "", "\x01", "",
          " Eine schon vorhandene Datei bleibt unverändert."}, "Datei", btn_ok, sym_error},
    {14, {" Die Datei konnte nicht vollständig gelesen werden !", "", "\x01", "",
          " Übernommen sind nur die Daten vor der fehlerhaften Stelle."}, "Datei", btn_ok, sym_warning},
    {15, {" Die Datei ist schon vorhanden:", "", "\x01", "", " Soll sie ersetzt werden ?"},
     "Datei speichern", btn_yes + btn_no, sym_warning},
    {16, {" Die Einstellungen konnten nicht gespeichert werden !", "", "\x01", "",
          " Die Änderung gilt nur, bis das Programm beendet wird."}, "Einstellungen", btn_ok, sym_error},
    {17, {" Dieser Pfad kann nicht gespeichert werden:", "", "\x01", "",
          " Sein Name enthält ein Anführungszeichen oder ein Zeichen,",
          " das die Einstellungsdatei nicht aufnehmen kann."}, "Fehler Datenpfad", btn_ok, sym_error},
};

const Row kOverviewRows[] = {
    {1, {"Alle Einträge werden gelöscht !"}, "Reset", btn_ok + btn_cancel, sym_warning},
    {2, {"Wasser - \x01  ", "entfernen ?"}, "Analysen-Übersicht", btn_yes + btn_no, sym_warning},
    {3, {"Die Dateien wurden als  ", "Projekt gespeichert !"}, "Analysen-Übersicht", btn_ok, sym_chip},
};
// clang-format on

template <std::size_t N> const Row* findRow(const Row (&rows)[N], int number) {
    for (const Row& r : rows)
        if (r.number == number) return &r;
    return nullptr;
}

const Row* rowOf(MessageTable table, int number) {
    switch (table) {
    case MessageTable::input:
        return findRow(kInputRows, number);
    case MessageTable::file:
        return findRow(kFileRows, number);
    case MessageTable::overview:
        return findRow(kOverviewRows, number);
    }
    return nullptr;
}

QString lineText(const char* line, const QString& tz) {
    if (!line) return {};
    QString s = QString::fromUtf8(line);
    s.replace(QString::fromLatin1(kTz), tz);
    return s;
}

// The line feed comes first; the message window later drops the carriage return and breaks on the
// line feed alone.
const QString kLineBreak = QStringLiteral("\n\r");

// The row number res names: a whole number, also as a text; anything else names no row.
int rowNumber(const Value& res) {
    // 0 stands for no row, since no table uses it. A fraction such as 2.5 and a NaN both differ
    // from their floor and give 0; infinities fail the range test, which must come before the cast
    // because converting an out-of-range double to int is undefined.
    const double n = isText(res) ? parseWholeNumber(std::get<QString>(res)).value_or(0) : valueToDouble(res);
    if (n != std::floor(n) || n < 0 || n > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(n);
}
} // namespace

MessageRequest numberedMessage(MessageTable table, int number, const QString& tz) {
    MessageRequest m;
    const Row* row = rowOf(table, number);
    if (row) {
        // All seven entries are joined, then the trailing breaks go. Input message 2 fills four
        // entries, so six breaks are joined in and the last three are chopped; its blank third
        // line stays because text follows it.
        QStringList lines;
        for (const char* line : row->lines)
            lines << lineText(line, tz);
        m.t = lines.join(kLineBreak);
        while (m.t.endsWith(kLineBreak))
            m.t.chop(kLineBreak.size());
        m.u = QString::fromUtf8(row->title);
        m.typ = qint32(row->buttons);
        m.pic = qint32(row->symbol);
    } else {
        m.typ = qint32(btn_ok);
        m.pic = qint32(sym_none);
    }
    if (table == MessageTable::overview) {
        m.col = QStringLiteral("210");
    } else {
        m.X = qint32(500);
        m.Y = qint32(500);
        m.col = QStringLiteral("210|10");
    }
    return m;
}

void showNumberedMessage(MessageTable table, x_Modul_VL& state, MessageDisplay& display, Value& res,
                         const QString& tz) {
    // The number has to be read before res is cleared. One that names no row still shows a window,
    // empty and with just an OK button.
    MessageRequest request = numberedMessage(table, rowNumber(res), tz);
    res = std::monostate{};
    display.show(request);
    // Relies on show having returned with the answer written, and on state being the object the
    // display writes to; a display bound to another state would leave an earlier answer here.
    res = qint32(state.msg_answer);
}
