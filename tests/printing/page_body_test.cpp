/*
 * Tests papier, which prints the body of an analysis (kind "2") or of an overview (kind "3"), by
 * comparing the printer calls it makes with expected strings. A test first fills the fake source,
 * then runs papier through the fixture, which hands it a recording printer and a recording error
 * report. Because a missing control throws and failAt makes a chosen printer call fail, the tests
 * can also tell failures that papier passes over from the one it reports. printedOverviewDate is
 * tested directly at the end.
 */
#include "fake_overview.h"
#include "printing/page_body.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "support/fakes.h"
#include "support/recording_printer.h"
#include "support/sample_files.h"

#include <gtest/gtest.h>
#include <map>

namespace {
// The controls of the main window as the analysis printout reads them: every row with its name
// "N<f>", symbol "S<f>", unit button "B<f>" or unit label "L<f>", and an empty value. A control that
// was removed raises run-time error 9 as a missing control of the window would.
class FakeAnalysis : public AnalysisSource {
public:
    // Fields 1 to 6, 20 and 23 to 26 get a unit button, fields 21, 22 and 7 to 15 a unit label.
    // The value sits in Label2 for the results 7 to 15 and in Text1 for the others. A test must
    // set the value in the matching control, or it adds a second one beside the empty value.
    FakeAnalysis() {
        for (int f : {1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 24, 25, 26, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
            const bool typed = f <= 6 || (f >= 20 && f != 21 && f != 22);
            const bool result = f >= 7 && f <= 15;
            set(MainControl::Label5, f, QStringLiteral("N%1").arg(f));
            set(MainControl::Label6, f, QStringLiteral("S%1").arg(f));
            set(typed ? MainControl::Command1 : MainControl::Label3, f,
                QString::fromLatin1(typed ? "B%1" : "L%1").arg(f));
            set(result ? MainControl::Label2 : MainControl::Text1, f, QString());
        }
    }
    QString text(MainControl c, int f) const override {
        const auto it = texts.find({c, f});
        if (it == texts.end()) throw RuntimeError(rt::subscript_out_of_range);
        return it->second;
    }
    // Overwrites the text of an existing control and creates a missing one, so a test can also
    // give a field a control that the constructor left out.
    void set(MainControl c, int f, const QString& t) { texts[{c, f}] = t; }
    void remove(MainControl c, int f) { texts.erase({c, f}); }

    std::map<std::pair<MainControl, int>, QString> texts;
};

// The same text for every field.
std::map<int, QString> same(const QString& text) {
    std::map<int, QString> texts;
    for (const auto& [f, r] : kOverviewRows)
        texts[f] = text;
    return texts;
}

// The expected call for one analysis row. The first arg fills both %1 places with the field
// number; unit and value then go in together, so a percent sign in the unit would not be taken for
// a place marker. The value must be passed already padded to its eight characters.
QString row(int f, const QString& unit, const QString& value) {
    return QStringLiteral("print tab 13 \"N%1\" tab 43 \"S%1\" tab 53 \"%2\" tab 62 \"%3\"")
        .arg(f)
        .arg(unit, value);
}

class PageBody : public ::testing::Test {
protected:
    // Returns the whole log of the fixture's printer, which grows from run to run. A test that
    // prints more than once must clear printer.calls in between.
    QStringList printAnalysis() {
        papier(printer, QStringLiteral("2"), &analysis, nullptr, errors);
        return printer.calls;
    }
    QStringList printOverview() {
        papier(printer, QStringLiteral("3"), nullptr, &overview, errors);
        return printer.calls;
    }
    RecordingPrinter printer;
    RecordingErrorReport errors;
    FakeAnalysis analysis;
    FakeOverview overview;
};
} // namespace

TEST_F(PageBody, AnAnalysisPrintsItsThreeBlocksWithTheEmptyLinesAndTheHeading) {
    analysis.set(MainControl::Text1, 1, QStringLiteral("350,0000"));
    analysis.set(MainControl::Text1, 3, QStringLiteral("60,0000"));
    analysis.set(MainControl::Text1, 21, QStringLiteral("8,41"));
    analysis.set(MainControl::Label2, 7, QStringLiteral("7,62"));
    // Field 10 has a value here but no row in the expected list: between the rows of 7 and 15
    // stands only an empty line.
    analysis.set(MainControl::Label2, 10, QStringLiteral("7,10"));
    analysis.set(MainControl::Label2, 15, QStringLiteral("-0,12"));
    EXPECT_EQ(printAnalysis(), (QStringList{
                                   row(1, "B1", "350,0000"),
                                   row(3, "B3", " 60,0000"),
                                   "print",
                                   row(21, "L21", "    8,41"),
                                   "print",
                                   "print",
                                   "size 12",
                                   "heading on",
                                   "print tab 11 \"berechnete Werte\"",
                                   "size 10",
                                   "heading off",
                                   "print",
                                   row(7, "L7", "    7,62"),
                                   "print",
                                   row(15, "L15", "   -0,12"),
                                   "size 11",
                                   "print tab 13 ;",
                                   "size 9",
                                   "print",
                                   "print",
                                   "end document",
                               }));
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(PageBody, AnEmptyAnalysisPrintsOnlyItsEmptyLinesAndTheHeading) {
    const QStringList calls = printAnalysis();
    EXPECT_EQ(calls.filter(QStringLiteral("tab 62")).size(), 0);
    // One empty line after the first block, two after the second, one after the heading, one
    // between the results and two at the end make 7. The count compares whole strings, so "print
    // tab 13 ;" is not among them.
    EXPECT_EQ(calls.count(QStringLiteral("print")), 7);
    EXPECT_EQ(calls.last(), QStringLiteral("end document"));
}

// A value never loses a character: a conductivity of 1234 printed as "234,0000" is a wrong number.
TEST_F(PageBody, AValueIsRightAlignedInEightCharactersAndNeverCut) {
    // "7,5" has three characters and gets five blanks in front. "1234,0000" has nine and is
    // printed whole, one wider than the column. Outer blanks are removed before padding, so a
    // value of blanks alone counts as empty and drops its row.
    const struct {
        const char* shown;
        const char* printed; // nullptr: no row
    } cases[] = {
        {"1234,0000", "1234,0000"}, {"7,5", "     7,5"}, {"  7,5  ", "     7,5"}, {"12345678", "12345678"},
        {"<0,01", "   <0,01"},      {"", nullptr},       {"    ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Without this the rows of the earlier cases would still be in the log and be compared
        // again.
        printer.calls.clear();
        analysis.set(MainControl::Text1, 1, QString::fromUtf8(c.shown));
        const QStringList rows = printAnalysis().filter(QStringLiteral("tab 62"));
        if (c.printed)
            EXPECT_EQ(rows, QStringList{row(1, "B1", QString::fromUtf8(c.printed))});
        else
            EXPECT_TRUE(rows.isEmpty());
    }
}

TEST_F(PageBody, ThePHFromConductivityIsNeverPrinted) {
    analysis.set(MainControl::Label2, 10, QStringLiteral("7,10"));
    // The constructor gives field 10 no Text1, so this adds one: the row must stay away whichever
    // of the two controls holds a value.
    analysis.set(MainControl::Text1, 10, QStringLiteral("7,10"));
    EXPECT_TRUE(printAnalysis().filter(QStringLiteral("N10")).isEmpty());
}

TEST_F(PageBody, AFailingStepIsSkippedAndLeavesTheTextOfTheRowBefore) {
    analysis.set(MainControl::Text1, 23, QStringLiteral("40"));
    analysis.set(MainControl::Text1, 24, QStringLiteral("6"));
    // Reading the symbol of field 24 now throws. Only that step is lost: the row still prints its
    // own name, unit and value, but the symbol is still the "S23" read for the row before.
    analysis.remove(MainControl::Label6, 24);
    const QStringList rows = printAnalysis().filter(QStringLiteral("tab 62"));
    EXPECT_EQ(rows, (QStringList{row(23, "B23", "      40"),
                                 "print tab 13 \"N24\" tab 43 \"S23\" tab 53 \"B24\" tab 62 \"       6\""}));
}

TEST_F(PageBody, AFailingPrinterSkipsItsStepsAndTheDocumentIsStillEnded) {
    analysis.set(MainControl::Text1, 1, QStringLiteral("350"));
    // Field 1 is the only one with a value and its row is the first printer call, so the failure
    // hits exactly this row.
    printer.failAt = 1;
    const QStringList calls = printAnalysis();
    EXPECT_TRUE(calls.filter(QStringLiteral("tab 62")).isEmpty());
    EXPECT_EQ(calls.last(), QStringLiteral("end document"));
    EXPECT_TRUE(errors.reports.empty()) << "a failing step of the body is not reported";
}

TEST_F(PageBody, ADocumentThePrinterRefusesIsReported) {
    // The full analysis above makes 21 calls, five of them value rows. Without values 16 remain,
    // the last being the end of the document. A call added to or taken from the body moves this
    // number.
    printer.failAt = 16; // the end of an empty analysis printout
    printAnalysis();
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].tz, QStringLiteral(" 482 drucker\\papier"));
}

TEST_F(PageBody, AnUnknownKindOrAMissingWindowPrintsNoRowsButEndsTheDocument) {
    // Both sources are present, so the kind alone decides that nothing but the end of the document
    // is sent.
    papier(printer, QStringLiteral("7"), &analysis, &overview, errors);
    EXPECT_EQ(printer.calls, QStringList{"end document"});
    printer.calls.clear();
    papier(printer, QStringLiteral("2"), nullptr, nullptr, errors);
    EXPECT_TRUE(printer.calls.filter(QStringLiteral("tab 62")).isEmpty());
    EXPECT_EQ(printer.calls.last(), QStringLiteral("end document"));
}

TEST_F(PageBody, TheOverviewPrintsItsLoadedColumnsSideBySideWhereverTheyStand) {
    // The loaded columns 2, 5 and 8 close up to tabs 67, 81 and 95, 14 apart, so the position
    // follows the order of the loaded columns and not their numbers. The file name is trimmed and
    // then cut to eight characters, "probe_vo".
    overview.load(2, QStringLiteral("  probe_vorlauf "), QStringLiteral("05.03.2024"),
                  same(QStringLiteral(" 7,5 ")));
    // An empty date still prints an empty text at its tab. The value "1234,0000" has nine
    // characters and is not cut, unlike the file name.
    overview.load(5, QStringLiteral("b"), QStringLiteral(""), same(QStringLiteral("1234,0000")));
    overview.load(8, QStringLiteral("c"), QStringLiteral("5.3.2024"), same(QStringLiteral("x")));
    const QStringList calls = printOverview();
    EXPECT_EQ(calls.mid(0, 12), (QStringList{
                                    "print",
                                    "print",
                                    "print",
                                    "print tab 8 \"Dateiname\" ;",
                                    "print tab 67 \"probe_vo\" ;",
                                    "print tab 81 \"b\" ;",
                                    "print tab 95 \"c\" ;",
                                    "print",
                                    "print tab 8 \"name0\" tab 53 \"unit0\" ;",
                                    "print tab 67 \"05.03.24\" ;",
                                    "print tab 81 \"\" ;",
                                    "print tab 95 \"5.3.2024\" ;",
                                }));
    // The first "print" ends the date line, the second leaves an empty line below it. The rows
    // that follow have only the one that ends their line.
    EXPECT_EQ(calls.mid(12, 7), (QStringList{
                                    "print",
                                    "print",
                                    "print tab 8 \"name1\" tab 53 \"unit1\" ;",
                                    "print tab 67 \"7,5\" ;",
                                    "print tab 81 \"1234,0000\" ;",
                                    "print tab 95 \"x\" ;",
                                    "print",
                                }));
    // 12 calls up to the last date cell, 2 for the line end and the empty line, then 24 rows of
    // one name and unit, three cells and a line end, and the end of the document: 135.
    EXPECT_EQ(calls.size(), 12 + 2 + 24 * 5 + 1);
    EXPECT_EQ(calls.last(), QStringLiteral("end document"));
}

TEST_F(PageBody, AnOverviewWithoutColumnsPrintsItsTitleLineAndTheNamesAndUnits) {
    const QStringList calls = printOverview();
    EXPECT_EQ(calls.filter(QStringLiteral("tab 53")).size(), 25);
    EXPECT_EQ(calls.filter(QStringLiteral("Dateiname")), QStringList{"print tab 8 \"Dateiname\" ;"});
    // Three empty lines, the title and its line end, 25 rows of two calls each, the empty line
    // after the date row and the end of the document: 57.
    EXPECT_EQ(calls.size(), 3 + 2 + 25 * 2 + 1 + 1);
}

// Only a date of the form dd.mm.yyyy is shortened; anything else in the date row is printed whole.
TEST(OverviewDate, OnlyADayMonthYearDateLosesTheCenturyOfItsYear) {
    // "5.3.2024" is too short for the form, "05-03-2024" has the right length but no dots, and
    // "Probe 12.2024" merely ends like a date. All three must come back unchanged.
    const struct {
        const char* cell;
        const char* printed;
    } cases[] = {
        {"05.03.2024", "05.03.24"}, {"5.3.2024", "5.3.2024"},           {"", ""},
        {"05.03.24", "05.03.24"},   {"Probe 12.2024", "Probe 12.2024"}, {"05-03-2024", "05-03-2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printedOverviewDate(QString::fromUtf8(c.cell)), QString::fromUtf8(c.printed)) << c.cell;
}
