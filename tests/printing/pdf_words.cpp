#include "pdf_words.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages and words of pdftotext's boxes: a page has its size in captures 1 and 2, a word its box in
// 3 to 6 and its text in 7.
const QRegularExpression& elements() {
    static const QRegularExpression element(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    return element;
}

QString boxes(const QString& file) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
}

// Words of one printed line differ in their lower edge by the descents of their sizes; lines lie at
// least a line of 9-point text apart.
bool sameLine(const PdfWord& a, const PdfWord& b) {
    return a.page == b.page && std::abs(a.yMax - b.yMax) < 2;
}

// pdftotext follows the flow of text blocks it finds, which can take a column before the lines; a
// printout is read line by line, each from left to right.
void sortIntoLines(std::vector<PdfWord>& words) {
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.yMax < b.yMax;
    });
    for (auto first = words.begin(); first != words.end();) {
        auto end = first + 1;
        while (end != words.end() && sameLine(*first, *end))
            ++end;
        std::stable_sort(first, end, [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        first = end;
    }
}

QString unescaped(QString s) {
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}
} // namespace

std::vector<PdfWord> pdfWords(const QString& file) {
    std::vector<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch& m : elements().globalMatch(boxes(file))) {
        if (!m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        words.push_back({unescaped(m.captured(7)), m.captured(3).toDouble(), m.captured(4).toDouble(),
                         m.captured(5).toDouble(), m.captured(6).toDouble(), page});
    }
    sortIntoLines(words);
    return words;
}

std::vector<QSizeF> pdfPages(const QString& file) {
    std::vector<QSizeF> pages;
    for (const QRegularExpressionMatch& m : elements().globalMatch(boxes(file)))
        if (!m.captured(1).isEmpty()) pages.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    return pages;
}

QString pdfText(const QString& file) {
    QString text;
    const PdfWord* last = nullptr;
    const std::vector<PdfWord> words = pdfWords(file);
    for (const PdfWord& w : words) {
        if (last) text += sameLine(*last, w) ? QStringLiteral(" ") : QStringLiteral("\n");
        text += w.text;
        last = &w;
    }
    return text;
}

QStringList pdfFonts(const QString& file) {
    QStringList fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n'));
    // Two heading lines; then name, type, encoding and the flags emb, sub and uni, object number and
    // generation.
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() >= 7) fonts.append(f[0] + QLatin1Char(' ') + f[f.size() - 5]);
    }
    return fonts;
}

const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text == text) return &w;
    return nullptr;
}
