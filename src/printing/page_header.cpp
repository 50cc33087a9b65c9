/*
 * Prints the head of a page as a fixed sequence of printer calls: the company line, the title,
 * then lines of a label and its value. Font and size last from one call to the next, so the order
 * of the calls decides how a line looks. Some lines are left out when they have no content, so the
 * height of the header varies. A run-time error leaves the sequence at once and becomes a message
 * in the error window.
 */
#include "printing/page_header.h"

#include "shared/error_report.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "shared/text.h"

namespace {
const QString kCompanyFont = QStringLiteral("Arial");
const QString kProduct = QStringLiteral("Veltrona-pH");
const QString kCreated = QStringLiteral("Erstell-Datum:");
const QString kProject = QStringLiteral("Projekt:");
const QString kFileName = QStringLiteral("Dateiname:   ");
const QString kSample = QStringLiteral("Bezeichnung Probe:");
const QString kSamplingDate = QStringLiteral("Probenahme-Datum:");
const QString kRemark = QStringLiteral("Bemerkung:");
const QString kLocation = QStringLiteral(" drucker\\druckkopf");

constexpr int label_column = 13;
constexpr int value_column = 43;
constexpr int product_column = 70;

void emptyLine(Printer& p) {
    p.print({});
}

bool portrait(const Printer& p) {
    return p.orientation() == orientation_portrait;
}

void fieldLine(Printer& p, const QString& label, const QString& value) {
    p.print({PrintItem::tab(label_column), PrintItem::text(label), PrintItem::tab(value_column),
             PrintItem::text(value)});
}

void printHeader(Printer& p, const PageHeaderTexts& t) {
    emptyLine(p);
    // The company line starts where the labels do, measured in the 10 points of the header fields.
    p.setFontName(t.print_font);
    p.setFontSize(10);
    p.print({PrintItem::tab(label_column)}, LineEnd::keeps);
    p.setFontName(kCompanyFont);
    p.setFontSize(9);
    p.print({PrintItem::text(t.company_line)});
    emptyLine(p);

    p.setFontName(t.print_font);
    if (portrait(p)) emptyLine(p);
    p.setFontSize(10);
    // The tab comes before the change of size: measured in 14 points, column 13 would lie further
    // right than the labels.
    p.print({PrintItem::tab(label_column)}, LineEnd::keeps);
    p.setFontSize(14);
    p.print({PrintItem::text(t.title)});
    p.setTitleStyle(false);
    emptyLine(p);
    if (portrait(p)) emptyLine(p);

    p.setFontSize(10);
    p.print({PrintItem::tab(label_column), PrintItem::text(kCreated), PrintItem::tab(value_column),
             PrintItem::date(t.today), PrintItem::tab(product_column), PrintItem::text(kProduct)});
    fieldLine(p, kProject, t.project);
    if (!t.file_name.isEmpty()) fieldLine(p, kFileName, t.file_name);
    if (!t.sample_name.isEmpty()) fieldLine(p, kSample, t.sample_name);
    // "2" and "2 x" both read as 2 and print the date; an empty text reads as 0 and does not.
    if (leadingNumber(t.kind) == print_analysis) fieldLine(p, kSamplingDate, t.sampling_date);
    // Tested after the conversion, so that a remark of blanks alone prints no line.
    const QString remark = printedRemark(t.remark);
    if (!remark.isEmpty()) fieldLine(p, kRemark, remark);
    if (portrait(p)) {
        emptyLine(p);
        emptyLine(p);
    }
}
} // namespace

QString printedRemark(const QString& remark) {
    QString r = trimBlanks(remark);
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

void druckkopf(Printer& printer, const PageHeaderTexts& texts, ErrorReport& errors) {
    try {
        printHeader(printer, texts);
    } catch (const RuntimeError& e) {
        // Error 6 would show as " 6 drucker\druckkopf". Lines printed before the error are not
        // discarded here.
        errors.message(error_report, errorReportText(e.number(), kLocation));
    }
}
