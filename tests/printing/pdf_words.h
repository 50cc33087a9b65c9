#pragma once

#include <QSizeF>
#include <QString>
#include <vector>

// A word of a PDF file as pdftotext finds it: its text, its box in points from the top left of its
// page, and its page (counting from 1).
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
    int page;
};

// The words of a file line by line, each line from left to right.
std::vector<PdfWord> pdfWords(const QString& file);
// The size of each page in points.
std::vector<QSizeF> pdfPages(const QString& file);
// The same as text: a line of text per printed line, its words joined by one blank.
QString pdfText(const QString& file);
// The fonts that pdffonts lists, with their embedding ("LiberationSans yes").
QStringList pdfFonts(const QString& file);
// The first word whose text is text, or nullptr.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text);
