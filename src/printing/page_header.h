#pragma once

#include "printing/printer.h"

class ErrorReport;

// What the head of a printout shows, as the print dialog holds it.
struct PageHeaderTexts {
    QString company_line;
    QString title;         // the kind of printout, the dialog's title bar
    QDate today;           // the creation date of the printout
    QString project;       // Text1(2)
    QString file_name;     // Text2(1)
    QString sample_name;   // Text1(3), also when the dialog hides it
    QString sampling_date; // Text1(0)
    QString remark;        // Text4
    QString kind;          // Text2(2), read as a number
    QString print_font;
};

// Drucker.druckkopf: the company line, the title and the header fields of the analysis, in columns 13
// (labels), 43 (values) and 70 (the product name). A portrait page gets four more empty lines than a
// landscape one. Leaves the printer in print_font, 10 points, title style off. A failure stops the
// header where it happened and is reported through the error window.
void druckkopf(Printer& printer, const PageHeaderTexts& texts, ErrorReport& errors);

// The remark as the header prints it: without outer blanks, every CR and every LF a blank.
QString printedRemark(const QString& remark);
