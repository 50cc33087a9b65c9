#include "fuzz_support.h"

#include "files/header_fields.h"
#include "files/record_syntax.h"
#include "shared/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

void fuzzFailure(const char* property, const QString& detail) {
    std::fprintf(stderr, "\nBroken: %s\n  %s\n", property, qUtf8Printable(detail));
    std::abort();
}

QString latin1Text(QByteArrayView bytes) {
    return QString::fromLatin1(bytes);
}

bool showsNonFinite(const QString& text) {
    return text.contains(QLatin1String("nan"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
}

QString scratchFolder() {
    // In memory where the system has such a folder: a saved file is synced to disk, which a fuzzer
    // would otherwise wait for millions of times.
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/veltrona-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/veltrona-fuzz-XXXXXX"));
    if (!folder.isValid()) fuzzFailure("a scratch folder can be made", folder.errorString());
    return folder.path();
}

void putFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes.data(), bytes.size()) == bytes.size(),
            "the file can be written", [&] { return path + QStringLiteral(": ") + file.errorString(); });
}

QString nextText(QByteArrayView& rest) {
    const qsizetype quote = rest.indexOf('"');
    const QString text = decodeWindows1252(quote < 0 ? rest : rest.first(quote));
    rest = quote < 0 ? QByteArrayView() : rest.sliced(quote + 1);
    return text;
}

QString mismatch(const QString& where, const QString& read, const QString& written) {
    return where + QStringLiteral(": \"") + read + QStringLiteral("\" for \"") + written + u'"';
}

void keepPickerDate(QString& samplingDate) {
    if (!trimBlanks(samplingDate).isEmpty() && !pickerDate(samplingDate)) samplingDate.clear();
}

QString samplingDateRead(const QString& written) {
    return trimBlanks(written).isEmpty() ? QString() : written;
}

// AddressSanitizer holds 256 MB of freed memory back by default, to catch late uses of it. The targets
// free and take small texts millions of times; 16 MB still hold the frees of many inputs, and the
// memory they reuse stays in the cache, which makes the number texts four times as fast.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
