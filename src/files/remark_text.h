#pragma once

#include <QString>

class QPlainTextEdit;

// A remark shown in a box of several lines. The box turns CR LF into LF; a remark the user did not
// change comes back exactly as it was set, line ends and all, an edited one with the CR LF line ends of
// the files.
class RemarkText {
public:
    void set(QPlainTextEdit& box, const QString& text);
    QString get(const QPlainTextEdit& box) const;

private:
    QString asSet_;
    QString shown_;
};
