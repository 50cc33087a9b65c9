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
