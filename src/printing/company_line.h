#pragma once
// The company line that heads every printout, as the company-line editor builds it from its four
// lines. Core only.

#include <QString>
#include <array>

// The four lines of the editor: the company name and three further lines.
using CompanyLines = std::array<QString, 4>;

// company_part1 to company_part4: each line without its trailing blanks, then the blanks that separate
// it from the next one in the joined line, 7 after the name and 4 after lines 2 and 3. An empty line
// keeps its blanks.
CompanyLines companyParts(const CompanyLines& lines);
// The four parts run together, uncut: company_line as the editor stores it.
QString joinedCompanyLine(const CompanyLines& lines);

// The line as the editor previews it: like the stored line, except that line 2 or line 3 with its blanks
// is left out while its box is completely empty (a box holding blanks is not empty); cut to 115
// characters.
QString companyPreview(const CompanyLines& lines);

// The boxes of the editor from company_parts: the texts before each of the first four "|", in order,
// with their blanks; the rest after the last "|" and every further part are not shown.
CompanyLines splitCompanyParts(const QString& parts);
