/*
 * Compares the box's text with what the box gave back right after set, so an edit undone by hand
 * counts as none.
 */
#include "files/remark_text.h"

#include <QPlainTextEdit>

void RemarkText::set(QPlainTextEdit& box, const QString& text) {
    asSet_ = text;
    box.setPlainText(text);
    shown_ = box.toPlainText();
}

QString RemarkText::get(const QPlainTextEdit& box) const {
    const QString shown = box.toPlainText();
    if (shown == shown_) return asSet_;
    return QString(shown).replace(u'\n', QStringLiteral("\r\n"));
}
