#pragma once
// The printing layer: the printer interface with its layout engine, and the printed page (header and
// body) as a sequence of printer calls. The core part uses Qt Core only; the Qt printer, the program's
// printer object and the print dialog are GUI.

#include <QDate>
#include <QString>
#include <vector>

constexpr int orientation_portrait = 1;
constexpr int orientation_landscape = 2;

// One item of a printed line: a move to a character column, a text, or a date.
struct PrintItem {
    enum class Kind { tab, text, date };
    Kind kind = Kind::text;
    int column = 0;
    QString content;
    QDate day;

    static PrintItem tab(int n) { return {Kind::tab, n, {}, {}}; }
    static PrintItem text(const QString& s) { return {Kind::text, 0, s, {}}; }
    static PrintItem date(const QDate& d) { return {Kind::date, 0, {}, d}; }
};
using PrintItems = std::vector<PrintItem>;

// Whether a print ends its line or keeps the print position after its last item.
enum class LineEnd { ends, keeps };

// The program's printer as the printouts use it. Fonts and style flags hold for everything printed
// after them, also later on the same line. Text goes into character columns; nothing is placed by
// coordinates and no page is started by the program: the first output after the start of the run or
// after the end of a document starts a new document.
class Printer {
public:
    virtual ~Printer() = default;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setTitleStyle(bool on) = 0;
    // Text printed while it is on is emphasised.
    virtual void setHeadingStyle(bool on) = 0;
    // Holds for the printout that follows and stays set afterwards.
    virtual void setOrientation(int orientation) = 0;
    // The orientation the next page will have.
    virtual int orientation() const = 0;
    // Tab n moves to character column n of the current line (column 1 is the left margin), measured
    // in the font current at the Tab; a position already beyond it continues at column n of the next
    // line. A date prints as dd.mm.yyyy. An empty sequence that ends the line leaves an empty line.
    virtual void print(const PrintItems& items, LineEnd end = LineEnd::ends) = 0;
    // Sends everything printed since the last end to the printer as one document; run-time error 482
    // when the document could not be printed.
    virtual void endDoc() = 0;
    // Discards everything printed since the last end.
    virtual void killDoc() = 0;
};
