/*
 * Builds the company line from its four editor lines and takes stored parts apart again. Joined
 * line and preview both start from the parts that companyParts has padded, so their spacing
 * agrees.
 */
#include "printing/company_line.h"

#include "files/settings_file.h"
#include "shared/text.h"

namespace {
constexpr int blanks_after[4] = {7, 4, 4, 0};
} // namespace

CompanyLines companyParts(const CompanyLines& lines) {
    CompanyLines parts;
    for (int i = 0; i < 4; ++i)
        parts[i] = trimTrailingBlanks(lines[i]) + QString(blanks_after[i], u' ');
    return parts;
}

QString joinedCompanyLine(const CompanyLines& lines) {
    const CompanyLines parts = companyParts(lines);
    return parts[0] + parts[1] + parts[2] + parts[3];
}

QString companyPreview(const CompanyLines& lines) {
    const CompanyLines parts = companyParts(lines);
    QString preview = parts[0];
    for (int i : {1, 2})
        if (!lines[i].isEmpty()) preview += parts[i];
    preview += parts[3];
    preview.truncate(CompanyHeader::line_length);
    return preview;
}

CompanyLines splitCompanyParts(const QString& parts) {
    CompanyLines lines;
    qsizetype from = 0;
    for (QString& line : lines) {
        const qsizetype bar = parts.indexOf(u'|', from);
        // A text without a closing bar is dropped: "A|B" fills the first line with "A" and leaves
        // the other three empty.
        if (bar < 0) break;
        line = parts.mid(from, bar - from);
        from = bar + 1;
    }
    return lines;
}
