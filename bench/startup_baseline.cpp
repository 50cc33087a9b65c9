// The floors of the start-up benchmark, each a program of its own that ends after its first frame:
//   window    one empty window of the main window's size;
//   controls  the main window and the intro with the same controls, texts and places, built in the
//             plainest way: one font and one palette set on each window and inherited by its controls.
// Any window with text pays for setting up its font; the second floor pays for that and for about a
// hundred controls, so that what the program spends beyond it is its own.
#include "first_frame.h"
#include "platform/platform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cstring>
#include <memory>

namespace {
using platform::twipsRect;

// The rows of the main window: caption, symbol, unit; a typed row has a unit button and a box, a
// result row a unit label and a result label; the two hardness results have a unit label and a box.
enum Kind { typed, result, shown };
// Only the vertical place is stored per row; the horizontal places follow from right, so a new row
// needs just its top. Like the other coordinates here, top is in twips and counts from the
// parent's upper edge.
struct Row {
    const char* caption;
    const char* symbol;
    const char* unit;
    Kind kind;
    // True puts the row in the column that starts at 8400, false in the one at 800.
    bool right;
    int top;
};
// buildMain creates the rows in this order, so it is also the order in which Qt's Tab key chain
// visits their boxes and buttons. A blank symbol or an empty unit still costs a label: each row
// makes four controls.
const Row kRows[] = {
    {"Leitfähigkeit  gemessen", "LF", "µS/cm", typed, false, 1100},
    {"pH-Wert  gem. / Elektrode", "pH", "pH t", typed, false, 1510},
    {"Temperatur  Medium ", "T", "°C", typed, false, 1915},
    {"Säurekapazität     ", "Ks8,2", "mmol/l", typed, false, 2320},
    {"Säurekapazität       ", "Ks4,3", "mmol/l", typed, false, 2725},
    {"Basekapazität       Kb8,2", "Kb8,2", "mmol/l", typed, false, 3135},
    {"pH aus Ks-, Kb- Wert", " ", "", result, false, 6000},
    {"pH-Wert aus  Ks8,2", " ", "", result, false, 6400},
    {"pH bei 25 °C  aus Mess-pH", " ", "", result, false, 6800},
    {"pH aus LF / VE   / mind. LF ", " ", "", result, false, 7200},
    {"Hydrogencarbonat ", "HCO3", "mg/l", result, false, 7900},
    {"Carbonat", "CO3", "mg/l", result, false, 8300},
    {"Kohlendioxid frei", "CO2", "mg/l", result, false, 8700},
    {"Kohlendioxid überschüssig", "CO2", "mg/l", result, false, 9100},
    {"Sättigungs-Index", "SI", "", result, false, 9500},
    {"Gesamthärte", "SE", "°d", typed, true, 1080},
    {"Karbonathärte", "KH", "°d", shown, true, 1480},
    {"Nichtkarbonathärte", "NKH", "°d", shown, true, 1860},
    {"Calcium", "Ca", "mg/l", typed, true, 2280},
    {"Magnesium", "Mg", "mg/l", typed, true, 2680},
    {"Chlorid", "Cl", "mg/l", typed, true, 4335},
    {"Eisen", "Fe", "mg/l", typed, true, 4725},
};

// A control's text and its rectangle in twips, relative to its parent. place() reads only the
// rectangle, so an entry for a widget without text leaves text empty.
struct Placed {
    const char* text;
    int left, top, width, height;
};
// Entries with an empty or blank text are built as labels too, so they count towards the cost of
// the window.
const Placed kMainLabels[] = {
    {"  Eingabe pH - Wert Rechner", 800, 330, 6195, 440},
    {"  berechnete Werte ", 800, 5300, 6195, 440},
    {"  Eingabe - Wasserhärte", 8400, 330, 6195, 440},
    {"  korrosionsrelevante Parameter", 8400, 3660, 6195, 440},
    {"25 °C", 3000, 1110, 960, 290},
    {"", 7020, 6000, 800, 300},
    {"", 7020, 7200, 800, 300},
    {"<<< Ihr Firmen-Logo", 9760, 6000, 2600, 300},
    {"   Ihre Firmen-Anschrift", 8100, 6950, 4500, 300},
    {" ", 8100, 7300, 4500, 280},
    {" ", 8100, 7600, 4500, 280},
    {" ", 8100, 7900, 4500, 280},
    {" ", 8100, 8200, 4500, 280},
    {" ", 8100, 8500, 4500, 280},
    {"Bezug über:   Fa XYZ", 8100, 9360, 3600, 300},
};
const Placed kMainButtons[] = {
    {"bei Temp.", 7110, 1120, 1275, 315},
    {"beenden", 12900, 9360, 1560, 300},
};
// The row of dashes is added with addAction like its neighbours, so it is an ordinary menu entry
// and not a Qt separator.
const char* const kMenu1[] = {"Datei laden", "Daten-speichern", "Drucken", "----------------------------",
                              "NEUSTART",    "Beenden"};
const char* const kMenu2[] = {"Speicherpfad festlegen", "Ausdrucke einrichten", "Temperatur-Korrektion",
                              "Plausibilitäts-Prüfung", "Analysen Übersicht",   "---------------------------",
                              "Handbuch einsehen"};

const Placed kIntroLabels[] = {
    {"pH-Wert -- Rechner VELTRONA-pH  für   ", 1600, 220, 9200, 300},
    {"Plausibilitätsüberprüfung von Messwerten ", 1600, 520, 9200, 300},
    {"Erfassung von pH-Werten in Heiz- und Kühlkreisläufen ", 1600, 820, 9200, 300},
    {"Heizungs - Wasser", 1600, 1180, 6500, 720},
    {"Die Software  errechnet auf Basis der erfassten Werte:", 300, 1920, 10000, 280},
    {"> Temperatur                               > Säurekapazität Ks 4,3 / Ks8,2    > Basekapazität  Kb 8,2",
     2000, 2450, 2840, 1000},
    {"- mit Temperatur-Sonde                - per Titration                               - per Titration",
     4920, 2450, 2450, 1000},
    {"   folgende Werte:                                     > pH-Wert                                       "
     " "
     "        > Hydrogencarbonat   HCO3                     > Kohlendioxid CO2  frei + überschüssig     > "
     "Carbonat      CO3",
     7450, 2300, 3540, 1500},
    {"Die Erfassung der  Mess-Parameter  sind  sorgfältig + nach Anleitung vorzunehmen !    Dies garantiert "
     "genaue Ergebnisse.",
     300, 4080, 7600, 560},
    {" - - - und  führt  eine  Plausibilitäts -              Kontrolle  der  Messwerte durch.", 300, 4760,
     4200, 620},
    {"Bezug über:", 8100, 4080, 3100, 280},
    {"Ihren Fachhändler für", 8100, 4360, 3100, 280},
    {"Wasseraufbereitung und", 8100, 4640, 3100, 280},
    {"Heizungswasser-Analytik", 8100, 4920, 3100, 280},
};
const Placed kIntroButtons[] = {
    {"beenden", 300, 5700, 1800, 480},
    {"Weiter", 9300, 5700, 1800, 480},
};

// The tables hold umlauts, degree and micro signs as UTF-8; decoding them as Latin-1 would turn
// each such sign into two characters.
QString text(const char* t) {
    return QString::fromUtf8(t);
}

// The widget needs its parent before this call: setGeometry places a child within its parent, but
// a widget without one on the screen.
void place(QWidget* w, const Placed& p) {
    w->setGeometry(twipsRect(p.left, p.top, p.width, p.height));
}

// The one font and palette of a window, inherited by all its controls.
void dress(QWidget& window) {
    // Each window needs this call for itself, the intro included: a widget that is a window does
    // not take font or palette from its parent by default.
    window.setFont(platform::arial(9, true));
    // Starting from the window's own palette keeps the other colours. Labels draw with WindowText
    // and turn blue, while buttons and boxes use roles of their own for their text.
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(212, 224, 236));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    window.setPalette(pal);
}

// Fills main with children owned through Qt's parent chain, so nothing here is deleted by hand.
// The coordinates count from the central widget, which lies below the menu bar.
void buildMain(QMainWindow& main) {
    main.setWindowTitle(text("     T E R V A L I N     "));
    dress(main);
    auto* area = new QWidget(&main);
    main.setCentralWidget(area);
    for (const Row& r : kRows) {
        // Left edges of the four parts of a row; each part but the last reaches almost to the
        // next. In the left column the caption is 4000 - 800 - 50 = 3150 wide, the symbol 5000 -
        // 4000 - 60 = 940 and the unit 5940 - 5000 - 60 = 880; the value is always 1035 wide.
        const int x = r.right ? 8400 : 800;
        const int symbol = r.right ? 11600 : 4000;
        const int unit = r.right ? 12600 : 5000;
        const int value = r.right ? 13580 : 5940;
        (new QLabel(text(r.caption), area))->setGeometry(twipsRect(x, r.top, symbol - x - 50, 315));
        (new QLabel(text(r.symbol), area))->setGeometry(twipsRect(symbol, r.top, unit - symbol - 60, 315));
        const QRect unitRect = twipsRect(unit, r.top, value - unit - 60, 315);
        const QRect valueRect = twipsRect(value, r.top, 1035, 315);
        if (r.kind == typed)
            (new QPushButton(text(r.unit), area))->setGeometry(unitRect);
        else
            (new QLabel(text(r.unit), area))->setGeometry(unitRect);
        // Tested apart from the unit, because a shown row mixes both forms: Calcium gets a button
        // and a box, Karbonathärte a label and a box, Carbonat two labels.
        if (r.kind == result)
            (new QLabel(area))->setGeometry(valueRect);
        else
            (new QLineEdit(area))->setGeometry(valueRect);
    }
    for (const Placed& p : kMainLabels)
        place(new QLabel(text(p.text), area), p);
    for (const Placed& p : kMainButtons)
        place(new QPushButton(text(p.text), area), p);
    (new QWidget(area))->setGeometry(twipsRect(800, 3750, 900, 1200));
    (new QWidget(area))->setGeometry(twipsRect(8100, 5600, 1500, 1100));

    QMenu* menu1 = main.menuBar()->addMenu(text("  Menue            "));
    for (const char* item : kMenu1)
        menu1->addAction(text(item));
    QMenu* menu2 = main.menuBar()->addMenu(text("Extras            "));
    for (const char* item : kMenu2)
        menu2->addAction(text(item));
    // Added to the bar itself, so it is an entry without a drop-down menu.
    main.menuBar()->addAction(text("Version"));
    // The same size as the empty window in main(), so that both floors open a window of equal
    // area. It includes the menu bar, which leaves the central widget less height.
    main.resize(platform::twipsToPixels(15000), platform::twipsToPixels(10900));
}

// Expects intro to be a window already; its controls become its children and go with it.
void buildIntro(QWidget& intro) {
    dress(intro);
    intro.resize(platform::twipsToPixels(11400), platform::twipsToPixels(6450));
    for (const Placed& p : kIntroLabels) {
        auto* l = new QLabel(text(p.text), &intro);
        // The height decides on wrapping: the 1000 and 1500 high blocks break into lines, as may
        // the 720 high heading, while the texts 560 and 620 high stay unwrapped.
        l->setWordWrap(p.height > 700);
        place(l, p);
    }
    for (const Placed& p : kIntroButtons)
        place(new QPushButton(text(p.text), &intro), p);
    // Plain widgets without content, given as Placed so that place() serves them too.
    const Placed pictures[] = {{"", 300, 200, 1100, 1500},
                               {"", 8300, 1180, 520, 720},
                               {"", 380, 2300, 440, 1500},
                               {"", 900, 2300, 440, 1500},
                               {"", 1420, 2300, 440, 1500}};
    for (const Placed& p : pictures)
        place(new QWidget(&intro), p);
}
} // namespace

int main(int argc, char** argv) {
    // Comes before any widget, as Qt demands, and takes the options Qt knows out of argv, so
    // argv[1] is read only afterwards.
    QApplication app(argc, argv);
    // Any other argument, or none, selects the empty window.
    const bool controls = argc > 1 && std::strcmp(argv[1], "controls") == 0;
    if (!controls) {
        QWidget window;
        // The lambda refers to window, so frame is declared after it and destroyed before it.
        FirstFrame frame([&window]() -> QList<QWidget*> { return {&window}; });
        window.resize(platform::twipsToPixels(15000), platform::twipsToPixels(10900));
        window.show();
        return app.exec();
    }
    QMainWindow main;
    buildMain(main);
    // Both a child of main and a local: declared after main, it is destroyed first and leaves
    // main's list of children. In the reverse order main would delete an object on the stack.
    // Qt::Dialog makes it a window of its own in spite of the parent.
    QWidget intro(&main, Qt::Dialog | Qt::FramelessWindowHint);
    buildIntro(intro);
    // Names both windows, and is set up before either is shown.
    FirstFrame frame([&]() -> QList<QWidget*> { return {&main, &intro}; });
    main.show();
    // Read after main.show(), as a window may not have its final place before that. Both positions
    // are screen coordinates, since both widgets are windows.
    intro.move(main.pos() + QPoint(platform::twipsToPixels(40), platform::twipsToPixels(400)));
    intro.show();
    return app.exec();
}
