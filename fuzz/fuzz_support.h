#pragma once
// What the fuzz targets share. Each target feeds one input to the core and checks properties that
// every input must keep; a broken property aborts, so that the fuzzer keeps the input as a crash.

#include <QByteArrayView>
#include <QString>

// Writes the property that an input broke and the detail to the log, and aborts.
[[noreturn]] void fuzzFailure(const char* property, const QString& detail = QString());

inline void require(bool holds, const char* property) {
    if (!holds) fuzzFailure(property);
}

// The detail, a function giving the text, is only formed for a broken property: forming it for every
// check would cost more than the checks.
template <typename Detail> void require(bool holds, const char* property, const Detail& detail) {
    if (!holds) fuzzFailure(property, detail());
}

// The bytes as a text, one character for each byte.
QString latin1Text(QByteArrayView bytes);

// A display text that shows a number that is none: "nan" or "inf" in any case.
bool showsNonFinite(const QString& text);

// A folder of this process for the files a target writes; it goes when the process ends.
QString scratchFolder();

// Replaces the file at path with the bytes.
void putFile(const QString& path, QByteArrayView bytes);

// The next text of a round trip's input: the bytes up to the next double quote, the one character no
// text of the record files can hold, in Windows-1252; the rest starts behind the quote. Empty when
// nothing is left.
QString nextText(QByteArrayView& rest);

// The detail of a text read back that differs from the one written.
QString mismatch(const QString& where, const QString& read, const QString& written);

// The header dialog gives the sampling date of its picker, a date the picker shows or none: a text of
// a round trip's input that is neither blank nor such a date is taken as none.
void keepPickerDate(QString& samplingDate);
// The sampling date a reader gives back for the one written: a blank one is read as none.
QString samplingDateRead(const QString& written);
