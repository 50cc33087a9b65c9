/*
 * Builds the report text of an error number, widened before negation because the smallest int has
 * no positive counterpart.
 */
#include "shared/runtime_error.h"

QString errorReportText(int number, const QString& location) {
    const QString digits = QString::number(number < 0 ? -static_cast<qint64>(number) : number);
    return (number < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + location;
}
