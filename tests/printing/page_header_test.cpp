/*
 * Tests druckkopf, which prints the page header from a set of texts, by comparing the recorded
 * printer calls. Most tests start from one completely filled header, change the fields in question
 * and look at the whole log or at the field lines alone. The last one makes a printer call fail
 * and checks where the header stops and what is reported.
 */
#include "printing/page_header.h"
#include "support/fakes.h"
#include "support/recording_printer.h"
#include "support/sample_files.h"

#include <gtest/gtest.h>

namespace {
// A portrait analysis header with no field empty, so a test clears or replaces just what it is
// about. The creation date is a QDate and is printed as a date item, while the sampling date is
// plain text. The blanks around the remark let the full printout show that they are removed.
PageHeaderTexts fullHeader() {
    PageHeaderTexts t;
    t.company_line = QStringLiteral("Wasserlabor Nord       Hafenstr. 4");
    t.title = QStringLiteral("Wasser - Analyse");
    t.today = QDate(2024, 3, 5);
    t.project = QStringLiteral("Heizkreis West");
    t.file_name = QStringLiteral("probe1.vla");
    t.sample_name = QStringLiteral("Vorlauf");
    t.sampling_date = QStringLiteral("01.03.2024");
    t.remark = QStringLiteral("  nach Spuelung  ");
    t.kind = QStringLiteral("2");
    t.print_font = QStringLiteral("Arial");
    return t;
}

// Also checks that nothing was reported, so it suits only headers expected to print without a
// failure.
QStringList printed(const PageHeaderTexts& t, int orientation = orientation_portrait) {
    RecordingPrinter p(orientation);
    RecordingErrorReport errors;
    druckkopf(p, t, errors);
    EXPECT_TRUE(errors.reports.empty());
    return p.calls;
}

// The header field lines only: Tab 13, label, Tab 43, value.
QStringList fieldLines(const QStringList& calls) {
    // The quote after the tab matters: it leaves out "print tab 13 ;", which only moves the print
    // position before the company line and the title.
    return calls.filter(QStringLiteral("print tab 13 \""));
}
} // namespace

TEST(PageHeader, PortraitPrintsTheCompanyLineTheTitleAndEveryFieldInItsColumns) {
    EXPECT_EQ(printed(fullHeader()),
              (QStringList{
                  "print",
                  "name Arial",
                  "size 10",
                  "print tab 13 ;",
                  "name Arial",
                  "size 9",
                  "print \"Wasserlabor Nord       Hafenstr. 4\"",
                  "print",
                  "name Arial",
                  "print",
                  "size 10",
                  "print tab 13 ;",
                  "size 14",
                  "print \"Wasser - Analyse\"",
                  "title off",
                  "print",
                  "print",
                  "size 10",
                  "print tab 13 \"Erstell-Datum:\" tab 43 date 05.03.2024 tab 70 \"Veltrona-pH\"",
                  "print tab 13 \"Projekt:\" tab 43 \"Heizkreis West\"",
                  "print tab 13 \"Dateiname:   \" tab 43 \"probe1.vla\"",
                  "print tab 13 \"Bezeichnung Probe:\" tab 43 \"Vorlauf\"",
                  "print tab 13 \"Probenahme-Datum:\" tab 43 \"01.03.2024\"",
                  "print tab 13 \"Bemerkung:\" tab 43 \"nach Spuelung\"",
                  "print",
                  "print",
              }));
}

TEST(PageHeader, LandscapeHasThreeEmptyLinesWherePortraitHasSeven) {
    // The count takes only calls that are exactly "print", which are the empty lines and not the
    // lines with text.
    EXPECT_EQ(printed(fullHeader(), orientation_landscape).count(QStringLiteral("print")), 3);
    EXPECT_EQ(printed(fullHeader(), orientation_portrait).count(QStringLiteral("print")), 7);
}

TEST(PageHeader, EmptyFieldsDropTheirLinesExceptProjectAndTheSamplingDateOfAnAnalysis) {
    PageHeaderTexts t = fullHeader();
    t.project.clear();
    t.file_name.clear();
    t.sample_name.clear();
    t.sampling_date.clear();
    // Blanks alone are enough to drop the remark, because it is trimmed before it is tested for
    // being empty.
    t.remark = QStringLiteral("   ");
    EXPECT_EQ(fieldLines(printed(t)),
              (QStringList{"print tab 13 \"Erstell-Datum:\" tab 43 date 05.03.2024 tab 70 "
                           "\"Veltrona-pH\"",
                           "print tab 13 \"Projekt:\" tab 43 \"\"",
                           "print tab 13 \"Probenahme-Datum:\" tab 43 \"\""}));
}

TEST(PageHeader, AnOverviewHasNoSamplingDateLineButPrintsTheSampleDesignation) {
    PageHeaderTexts t = fullHeader();
    t.kind = QStringLiteral("3");
    t.title = QStringLiteral("Analysen Übersicht");
    // Kind "3" removes the sampling date line although fullHeader supplies a date, so the kind
    // decides here and not the text.
    const QStringList lines = fieldLines(printed(t, orientation_landscape));
    EXPECT_TRUE(lines.filter(QStringLiteral("Probenahme-Datum")).isEmpty());
    EXPECT_EQ(lines.filter(QStringLiteral("Bezeichnung Probe:")),
              QStringList{"print tab 13 \"Bezeichnung Probe:\" tab 43 \"Vorlauf\""});
}

TEST(PageHeader, TheRemarkLosesItsOuterBlanksAndEachLineBreakCharacterBecomesABlank) {
    // Only blanks are trimmed, and before the line breaks are replaced. "  Ende\r\n" therefore
    // keeps two blanks at its end, one for each break character, and "\r\n" becomes two blanks
    // that still count as a remark. Tabs stay as they are.
    const struct {
        const char* remark;
        const char* printed;
    } cases[] = {
        {"erste\r\nzweite", "erste  zweite"},
        {"  Ende\r\n", "Ende  "},
        {"\r\n", "  "},
        {"   ", ""},
        {"a\nb\rc", "a b c"},
        {"\t x \t", "\t x \t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remark);
        EXPECT_EQ(printedRemark(QString::fromUtf8(c.remark)), QString::fromUtf8(c.printed));
        PageHeaderTexts t = fullHeader();
        t.remark = QString::fromUtf8(c.remark);
        const QStringList remarkLines = printed(t).filter(QStringLiteral("\"Bemerkung:\""));
        // An expected empty text means the whole line is missing, label included.
        if (*c.printed == '\0')
            EXPECT_TRUE(remarkLines.isEmpty());
        else
            EXPECT_EQ(remarkLines, QStringList{QStringLiteral("print tab 13 \"Bemerkung:\" tab 43 \"%1\"")
                                                   .arg(QString::fromUtf8(c.printed))});
    }
}

TEST(PageHeader, AFailureStopsTheHeaderThereAndIsReported) {
    RecordingPrinter p;
    // Seven calls come before it: an empty line, name, size, tab, name, size and the company line.
    // The log must end there, so unlike in the body of the page, the steps after a failure are not
    // tried.
    p.failAt = 8; // the empty line after the company line
    RecordingErrorReport errors;
    druckkopf(p, fullHeader(), errors);
    EXPECT_EQ(p.calls.size(), 7);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].res, error_report);
    EXPECT_EQ(errors.reports[0].tz, QStringLiteral(" 482 drucker\\druckkopf"));
}
