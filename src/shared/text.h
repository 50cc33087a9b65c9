#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Trimming removes blanks only; tabs, CR and LF stay (QString::trimmed removes all white space).
QString trimBlanks(const QString& s);
QString trimLeadingBlanks(const QString& s);
QString trimTrailingBlanks(const QString& s);

// The number read from the start of a text with "." as the decimal point, as far as it forms a number;
// blanks anywhere are skipped: "5." is 5, ".5" is 0.5, "5-3" is 5, "1,5" is 1, "abc" is 0. An
// exponent ("2E3", "1e-05") belongs to the number. A magnitude beyond the double range is run-time
// error 6.
double leadingNumber(const QString& s);

// The number of a whole text: optional blanks around an optional sign, digits with at most one decimal
// separator ("," or "."), an optional exponent. Empty when the text is anything else. A magnitude
// beyond the double range is run-time error 6.
std::optional<double> parseWholeNumber(const QString& s);

// The characters of s from position start (counting from 1), at most length of them; the
// 1-based text functions of the window descriptions.
QString midFrom1(const QString& s, int start, int length = -1);

// Dates are texts dd.mm.yyyy, the German short date, always built by hand: the locale's short format
// and the C locale give other texts.
QString dateText(const QDate& date);
// The date of a text dd.mm.yyyy with blanks around it allowed; nothing for any other text and for a day
// that the calendar does not have ("31.02.2023").
std::optional<QDate> dateFromText(const QString& text);
