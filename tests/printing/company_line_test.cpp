/*
 * Checks how the four company lines become the printed line and come back from storage.
 * companyParts gives each line its separator blanks, joinedCompanyLine puts the parts together for
 * storing, companyPreview leaves out empty lines and cuts the result, and splitCompanyParts fills
 * the boxes again from text divided by bars.
 */
#include "printing/company_line.h"
#include "support/sample_files.h"

#include <gtest/gtest.h>

namespace {
QString blanks(int n) {
    return QString(n, u' ');
}
} // namespace

TEST(CompanyLine, TheStoredLineKeepsTheSeparatorsOfEmptyLinesThePreviewDoesNot) {
    const CompanyLines typed = {QStringLiteral("Muster GmbH"), QString(), QString(),
                                QStringLiteral("Tel. 123")};
    EXPECT_EQ(companyParts(typed), (CompanyLines{QStringLiteral("Muster GmbH") + blanks(7), blanks(4),
                                                 blanks(4), QStringLiteral("Tel. 123")}));
    EXPECT_EQ(joinedCompanyLine(typed),
              QStringLiteral("Muster GmbH") + blanks(15) + QStringLiteral("Tel. 123"));
    EXPECT_EQ(joinedCompanyLine(typed).size(), 34);
    EXPECT_EQ(companyPreview(typed), QStringLiteral("Muster GmbH") + blanks(7) + QStringLiteral("Tel. 123"));
    EXPECT_EQ(companyPreview(typed).size(), 26);
}

TEST(CompanyLine, TrailingBlanksGiveWayToTheSeparatorsAndABlankBoxIsNotEmpty) {
    const struct {
        const char* what;
        CompanyLines lines;
        QString preview;
    } cases[] = {
        {"lines with trailing blanks",
         {"A  ", "B ", "C   ", "D  "},
         "A" + blanks(7) + "B" + blanks(4) + "C" + blanks(4) + "D"},
        // Boxes filled from the settings hold their separator blanks.
        {"an untouched empty line 2",
         {"A" + blanks(7), blanks(4), "C" + blanks(4), "D"},
         "A" + blanks(7) + blanks(4) + "C" + blanks(4) + "D"},
        {"leading blanks stay", {" A", "", " C", ""}, " A" + blanks(7) + " C" + blanks(4)},
        {"nothing typed", {}, blanks(7)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(companyPreview(c.lines), c.preview) << c.what;
}

TEST(CompanyLine, ThePreviewIsCutTo115Characters) {
    const CompanyLines lines = {QString(40, u'a'), QString(60, u'b'), QString(60, u'c'), QString(60, u'd')};
    EXPECT_EQ(companyPreview(lines),
              QString(40, u'a') + blanks(7) + QString(60, u'b') + blanks(4) + QString(4, u'c'));
    EXPECT_EQ(joinedCompanyLine(lines).size(), 40 + 7 + 60 + 4 + 60 + 4 + 60);
}

TEST(CompanyLine, TheBoxesAreTheTextsBeforeTheFirstFourBars) {
    // Text counts as a line only if a bar follows it, so "Firma" fills no box. A bar inside a line
    // shifts the later ones: "1" takes box 2 and "D" is lost.
    const struct {
        const char* what;
        QString parts;
        CompanyLines boxes;
    } cases[] = {
        {"the joined form", "A       |B    |    |D|", {"A       ", "B    ", "    ", "D"}},
        {"no bar", "Firma", {}},
        {"the rest after the last bar", "A|B|rest", {"A", "B"}},
        {"a line holding a bar", "A|1|B|C|D|", {"A", "1", "B", "C"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitCompanyParts(c.parts), c.boxes) << c.what;
}
