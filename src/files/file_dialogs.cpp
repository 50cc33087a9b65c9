/*
 * Splits and completes path strings and runs the open dialog for a given extension. The functions
 * share one rule for where a file name starts, so points in folder names never count as an
 * extension.
 */
#include "files/file_dialogs.h"

#include "shared/runtime_error.h"
#include "shared/text.h"

namespace {
// Where the file name starts: behind the last separator of either kind.
qsizetype fileNameStart(const QString& path) {
    // lastIndexOf gives -1 when a separator is missing, so a path without either one starts at 0.
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}
} // namespace

QString fileTitleOf(const QString& path) {
    return path.mid(fileNameStart(path));
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || fileTitleOf(path).contains(u'.')) return path;
    return path + u'.' + extension;
}

QString withExtension(const QString& path, const QString& extension) {
    const qsizetype start = fileNameStart(path);
    const qsizetype point = path.lastIndexOf(u'.');
    // In "C:\a.b\x" the name starts at 7 and the last point is at 4, so nothing is cut and the
    // extension is appended.
    const QString stem = point >= start ? path.left(point) : path;
    return stem + u'.' + extension;
}

QString fileFilter(const QString& extension) {
    return QStringLiteral("Veltrona-Dateien|*.") + extension;
}

std::optional<QString> chooseFileToOpen(FileDialogs& dialogs, const QString& dataPath,
                                        const QString& extension) {
    FileDialogRequest request;
    request.initialFolder = dataPath;
    request.filter = fileFilter(extension);
    request.defaultExtension = extension;
    try {
        return trimBlanks(dialogs.showOpen(request).path);
    } catch (const RuntimeError& e) {
        // Failures up to 32000 are real errors and go on to the caller.
        if (e.number() <= 32000) throw;
        return std::nullopt;
    }
}
