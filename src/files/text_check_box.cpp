#include "files/text_check_box.h"

#include "files/record_syntax.h"
#include "files/text_check.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>
#include <vector>

namespace {
constexpr int key_ctrl_backspace = 127;

// The key codes a key brings, as the filter sees them: Enter, Backspace and Ctrl with a letter are
// control codes, a character its Windows-1252 code, and 0 a character Windows-1252 cannot hold.
// Nothing for a key that brings no character (the cursor keys, Delete, Tab, Escape, Shift+Insert).
std::optional<std::vector<int>> keyCodes(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return std::vector<int>{key_enter};
    case Qt::Key_Backspace:
        return std::vector<int>{ctrl ? key_ctrl_backspace : key_backspace};
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    if (ctrl) {
        if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
            return std::vector<int>{key.key() - Qt::Key_A + 1};
        return std::nullopt;
    }
    if (key.text().isEmpty()) return std::nullopt;
    std::vector<int> codes;
    for (const QChar c : key.text())
        codes.push_back(windows1252Code(c).value_or(0));
    return codes;
}
} // namespace

TextCheckBox::TextCheckBox(QObject* box, QLineEdit* line, QPlainTextEdit* plain, int maxLength,
                           KeyPress keyPress)
    : QObject(box), line_(line), plain_(plain), maxLength_(maxLength), keyPress_(std::move(keyPress)) {
    if (!keyPress_)
        keyPress_ = [](qint16& KeyAscii) {
            Value ka = qint32(KeyAscii);
            text_check(ka);
            KeyAscii = static_cast<qint16>(valueToDouble(ka));
        };
}

TextCheckBox* TextCheckBox::attach(QLineEdit& box, int maxLength, KeyPress keyPress) {
    auto* filter = new TextCheckBox(&box, &box, nullptr, maxLength, std::move(keyPress));
    box.installEventFilter(filter);
    return filter;
}

TextCheckBox* TextCheckBox::attach(QPlainTextEdit& box, int maxLength, KeyPress keyPress) {
    auto* filter = new TextCheckBox(&box, nullptr, &box, maxLength, std::move(keyPress));
    // Tab is no character of the texts; it belongs to the window's focus chain.
    box.setTabChangesFocus(true);
    box.installEventFilter(filter);
    // Mouse, drop and context-menu events of a box of several lines arrive at its viewport.
    box.viewport()->installEventFilter(filter);
    return filter;
}

QString TextCheckBox::text() const {
    return line_ ? line_->text() : plain_->toPlainText();
}

qsizetype TextCheckBox::selectedLength() const {
    return line_ ? line_->selectedText().size() : plain_->textCursor().selectedText().size();
}

void TextCheckBox::replaceRange(qsizetype from, qsizetype length, const QString& with) {
    if (line_) {
        line_->setSelection(static_cast<int>(from), static_cast<int>(length));
        line_->insert(with);
        return;
    }
    QTextCursor cursor(plain_->document());
    cursor.setPosition(static_cast<int>(from));
    cursor.setPosition(static_cast<int>(from + length), QTextCursor::KeepAnchor);
    cursor.insertText(with);
    plain_->setTextCursor(cursor);
}

bool TextCheckBox::isBox(const QObject* o) const {
    return o && (o == line_ || o == plain_ || (plain_ && o == plain_->viewport()));
}

bool TextCheckBox::eventFilter(QObject* watched, QEvent* event) {
    if (delivering_) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(watched, event);
    case QEvent::ContextMenu:
        return openCheckedMenu(watched, event);
    case QEvent::InputMethod:
        return deliverChecked(watched, event);
    case QEvent::Drop:
        // Text moved within the box is no new text.
        if (isBox(static_cast<QDropEvent*>(event)->source())) return false;
        return deliverChecked(watched, event);
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton) return false;
        return deliverChecked(watched, event);
    default:
        return false;
    }
}

bool TextCheckBox::keyPressed(QObject* watched, QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto codes = keyCodes(*key);
    if (codes) {
        qsizetype characters = 0;
        for (const int code : *codes) {
            auto KeyAscii = static_cast<qint16>(code);
            // A character beyond Windows-1252 is refused as it is, not turned into another one.
            if (KeyAscii != 0) keyPress_(KeyAscii);
            if (KeyAscii == 0) return true;
            if (code >= 32) ++characters;
        }
        for (const QChar c : key->text())
            if (refusedCharacter(c)) return true;
        if (maxLength_ > 0 && characters > 0 && text().size() - selectedLength() + characters > maxLength_)
            return true;
    }
    // Ctrl+V and Shift+Insert paste: what the key inserts is checked like any inserted text.
    return deliverChecked(watched, event);
}

// The box handles the event first; whatever it inserted is checked afterwards.
bool TextCheckBox::deliverChecked(QObject* watched, QEvent* event) {
    const QString before = text();
    const QPointer<TextCheckBox> self(this);
    delivering_ = true;
    QCoreApplication::sendEvent(watched, event);
    if (!self) return true;
    delivering_ = false;
    // The box has had the event; it goes to no other control.
    event->accept();
    checkInserted(before);
    return true;
}

// The box opens its own context menu and goes on at once; its commands act later, when the user
// chooses one. Whatever a command puts into the box (a paste, an undo of what the filter took out) is
// checked once it has acted.
bool TextCheckBox::openCheckedMenu(QObject* watched, QEvent* event) {
    const QString before = text();
    const QPointer<TextCheckBox> self(this);
    deliverChecked(watched, event);
    if (!self) return true;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !isBox(menu->parent())) return true;
    for (QAction* command : menu->findChildren<QAction*>())
        connect(command, &QAction::triggered, this, [this, before] { checkInserted(before); });
    return true;
}

// An edit replaces one stretch of the text: the stretch between the parts at the start and at the end
// that stayed as they were.
void TextCheckBox::checkInserted(const QString& before) {
    const QString after = text();
    if (after == before) return;
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    const QString inserted = after.mid(start, after.size() - start - end);
    QString allowed = acceptedText(inserted);
    allowed.removeIf([this](QChar c) { return refusedCharacter(c); });
    if (maxLength_ > 0) allowed.truncate(std::max<qsizetype>(0, maxLength_ - (start + end)));
    if (allowed != inserted) replaceRange(start, inserted.size(), allowed);
}
