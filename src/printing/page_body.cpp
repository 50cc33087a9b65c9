/*
 * Prints the body of a printout and then ends the document, even when X names neither kind or
 * parts of the body have failed. The routine for the kind reads its window and sends text at fixed
 * character columns to the printer. Reads and prints run inside step(), so a run-time error costs
 * only that step, while an error in ending the document is reported to the user.
 */
#include "printing/page_body.h"

#include "shared/error_report.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "shared/text.h"

#include <QRegularExpression>

namespace {
const QString kCalculated = QStringLiteral("berechnete Werte");
const QString kFileNameHeading = QStringLiteral("Dateiname");
const QString kLocation = QStringLiteral(" drucker\\papier");

constexpr int name_column = 13;
constexpr int symbol_column = 43;
constexpr int unit_column = 53;
constexpr int value_column = 62;
constexpr int heading_column = 11;
constexpr int overview_name_column = 8;
constexpr int overview_unit_column = 53;
constexpr int overview_column_step = 14;
constexpr int value_width = 8;
constexpr int title_length = 8;

const int kBlock1[] = {field::lf, field::ph, field::temp, field::ks82, field::ks43, field::kb82};
const int kBlock2[] = {field::se, field::kh, field::nkh, field::ca, field::mg, field::cl, field::fe};
const int kBlock3[] = {field::ph_kskb, field::ph_ks82,  field::ph25,       field::hco3,
                       field::co3,     field::co2_free, field::co2_excess, field::si};

// A failing step of the body is left out and the printout goes on with the next one.
template <typename F> void step(F&& f) {
    // Only RuntimeError is caught, and what the step did before the error stays done; actions that
    // must not take each other down need separate steps.
    try {
        f();
    } catch (const RuntimeError&) {
    }
}

void emptyLine(Printer& p) {
    step([&] { p.print({}); });
}

template <typename W> const W& window(const W* w) {
    if (!w) throw RuntimeError(rt::subscript_out_of_range);
    return *w;
}

// The texts of one row. They outlive the row: a step that fails leaves the text of the row before.
struct Row {
    QString value, name, symbol, unit;
};

enum class Block { inputs, hardness, results };

void printRow(Printer& p, const AnalysisSource* a, Block block, int f, Row& row) {
    // Results are read from Label2, the other two blocks from Text1. Units come from the buttons,
    // except for the results and for kh and nkh, which have theirs in Label3.
    const MainControl valueControl = block == Block::results ? MainControl::Label2 : MainControl::Text1;
    MainControl unitControl = MainControl::Command1;
    if (block == Block::results || f == field::kh || f == field::nkh) unitControl = MainControl::Label3;
    step([&] { row.value = printedValue(window(a).text(valueControl, f)); });
    step([&] { row.name = window(a).text(MainControl::Label5, f); });
    step([&] { row.symbol = window(a).text(MainControl::Label6, f); });
    step([&] { row.unit = window(a).text(unitControl, f); });
    // printedValue turns an empty text into eight blanks, so the value is trimmed again for this
    // test; a field without a value prints no line. With no window every read fails, the value
    // stays empty and no row appears.
    if (trimBlanks(row.value).isEmpty()) return;
    step([&] {
        p.print({PrintItem::tab(name_column), PrintItem::text(row.name), PrintItem::tab(symbol_column),
                 PrintItem::text(row.symbol), PrintItem::tab(unit_column), PrintItem::text(row.unit),
                 PrintItem::tab(value_column), PrintItem::text(row.value)});
    });
}

void printAnalysis(Printer& p, const AnalysisSource* a) {
    Row row;
    for (int f : kBlock1)
        printRow(p, a, Block::inputs, f, row);
    emptyLine(p);
    for (int f : kBlock2)
        printRow(p, a, Block::hardness, f, row);
    emptyLine(p);
    emptyLine(p);
    step([&] {
        p.setFontSize(12);
        p.setHeadingStyle(true);
    });
    step([&] { p.print({PrintItem::tab(heading_column), PrintItem::text(kCalculated)}); });
    // Restoring the font is a step of its own, so the rows below return to 10 points even if the
    // heading could not be printed.
    step([&] {
        p.setFontSize(10);
        p.setHeadingStyle(false);
    });
    emptyLine(p);
    for (int f : kBlock3) {
        if (f == field::hco3) emptyLine(p);
        printRow(p, a, Block::results, f, row);
    }
    step([&] {
        p.setFontSize(11);
        p.print({PrintItem::tab(name_column)}, LineEnd::keeps);
        p.setFontSize(9);
        p.print({});
        p.print({});
    });
}

int overviewColumn(int n) {
    // The first loaded analysis stands at 53 + 14 = 67, the second at 81; a title of eight
    // characters leaves six columns free.
    return overview_unit_column + overview_column_step * n;
}

void printOverview(Printer& p, const OverviewView* o) {
    emptyLine(p);
    emptyLine(p);
    emptyLine(p);
    step([&] {
        p.print({PrintItem::tab(overview_name_column), PrintItem::text(kFileNameHeading)}, LineEnd::keeps);
    });
    int n = 0;
    for (int k = 1; k <= overview::columns; ++k) {
        step([&] {
            if (!window(o).columnLoaded(k)) return;
            // Counting only loaded columns closes the gaps: with 1 and 3 loaded, they print at 67
            // and 81. The count rises before the title is read, so a title that fails leaves its
            // place empty instead of shifting the later ones.
            ++n;
            const QString title = trimBlanks(window(o).columnTitle(k)).left(title_length);
            p.print({PrintItem::tab(overviewColumn(n)), PrintItem::text(title)}, LineEnd::keeps);
        });
    }
    emptyLine(p);
    for (int r = 0; r <= overview::last_row; ++r) {
        step([&] {
            p.print({PrintItem::tab(overview_name_column), PrintItem::text(window(o).cellText(r, 0)),
                     PrintItem::tab(overview_unit_column), PrintItem::text(window(o).cellText(r, 1))},
                    LineEnd::keeps);
        });
        // The count starts again in each row, which keeps the cells under their titles.
        n = 0;
        for (int k = 1; k <= overview::columns; ++k) {
            step([&] {
                if (!window(o).columnLoaded(k)) return;
                ++n;
                QString cell = trimBlanks(window(o).cellText(r, overview::gridColumnOf(k)));
                if (r == 0) cell = printedOverviewDate(cell);
                p.print({PrintItem::tab(overviewColumn(n)), PrintItem::text(cell)}, LineEnd::keeps);
            });
        }
        emptyLine(p);
        if (r == 0) emptyLine(p);
    }
}
} // namespace

QString printedValue(const QString& text) {
    return trimBlanks(text).rightJustified(value_width, QLatin1Char(' '));
}

QString printedOverviewDate(const QString& cell) {
    static const QRegularExpression date(QStringLiteral("^[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}$"));
    if (!date.match(cell).hasMatch()) return cell;
    // "24.12.1999" gives "24.12." and "99", printed as "24.12.99". Only the pattern is tested, not
    // whether such a day exists.
    return cell.left(6) + cell.right(2);
}

void papier(Printer& printer, const QString& X, const AnalysisSource* analysis, const OverviewView* overview,
            ErrorReport& errors) {
    double kind = 0;
    // If reading the number fails, kind stays 0: no body is printed, but endDoc still runs.
    step([&] { kind = leadingNumber(X); });
    if (kind == print_analysis) printAnalysis(printer, analysis);
    if (kind == print_overview) printOverview(printer, overview);
    try {
        printer.endDoc();
    } catch (const RuntimeError& e) {
        errors.message(error_report, errorReportText(e.number(), kLocation));
    }
}
