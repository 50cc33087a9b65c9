#include "files/file_dialogs.h"

namespace {
// Where the file name starts: behind the last separator of either kind.
qsizetype fileNameStart(const QString& path) {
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
    const QString stem = point >= start ? path.left(point) : path;
    return stem + u'.' + extension;
}
