#pragma once
// The key filter text_check on a text box of a window, for every box that takes names and header texts
// (the header dialog, the print dialog, the company-line editor). GUI layer.

#include <QObject>
#include <QString>
#include <functional>

class QEvent;
class QLineEdit;
class QPlainTextEdit;

// Typed keys pass the filter one key code at a time (the Windows-1252 code of the character; a
// character that Windows-1252 cannot hold is refused). Text that arrives any other way (pasted with the
// keys or the context menu, dropped, the middle mouse button, an input method) loses every character the
// filter refuses, the double quote among them. A length limit holds for typing and pasting only: a
// longer text the program sets stays whole, and then nothing can be added to it.
class TextCheckBox : public QObject {
public:
    // The handler of a typed key code, such as a window's key-press handler: it sets KeyAscii to 0 to
    // refuse the key. It must not throw; a window catches and reports its own run-time errors.
    using KeyPress = std::function<void(qint16& KeyAscii)>;

    // Attaches the filter to the box, as the box's child. Without keyPress, text_check alone decides. A
    // maxLength of 0 sets no limit. In a box of several lines Tab moves on to the next control.
    static TextCheckBox* attach(QLineEdit& box, int maxLength = 0, KeyPress keyPress = {});
    static TextCheckBox* attach(QPlainTextEdit& box, int maxLength = 0, KeyPress keyPress = {});

    // Characters that the box refuses beyond the filter, typed or inserted. A typed one still reaches
    // the key handler first, which sees every key the user presses.
    void refuseAlso(const QString& characters) { refused_ = characters; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextCheckBox(QObject* box, QLineEdit* line, QPlainTextEdit* plain, int maxLength, KeyPress keyPress);

    QString text() const;
    qsizetype selectedLength() const;
    void replaceRange(qsizetype from, qsizetype length, const QString& with);
    bool keyPressed(QObject* watched, QEvent* event);
    bool deliverChecked(QObject* watched, QEvent* event);
    bool openCheckedMenu(QObject* watched, QEvent* event);
    void checkInserted(const QString& before);
    // The box itself, or the viewport of a box of several lines.
    bool isBox(const QObject* o) const;
    bool refusedCharacter(QChar c) const { return refused_.contains(c); }

    QLineEdit* line_;
    QPlainTextEdit* plain_;
    int maxLength_;
    KeyPress keyPress_;
    QString refused_;
    bool delivering_ = false;
};
