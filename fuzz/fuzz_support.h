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
