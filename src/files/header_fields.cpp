/*
 * Checks a sampling date text against the picker's range and then either shows the date or blanks
 * the text and hides the picker.
 */
#include "files/header_fields.h"

#include "shared/text.h"

std::optional<QDate> pickerDate(const QString& text) {
    const auto date = dateFromText(text);
    if (!date || *date < earliestPickerDate()) return std::nullopt;
    return date;
}

QDate earliestPickerDate() {
    return QDate(1601, 1, 1);
}

bool showSamplingDate(HeaderFields& fields, QString& samplingDate) {
    const bool blank = trimBlanks(samplingDate).isEmpty();
    const auto date = blank ? std::nullopt : pickerDate(samplingDate);
    if (date) {
        fields.setSamplingDate(*date);
        fields.setSamplingDateVisible(true);
        return true;
    }
    // A blank text also lands here, but counts as success.
    samplingDate.clear();
    fields.setSamplingDateVisible(false);
    return blank;
}
