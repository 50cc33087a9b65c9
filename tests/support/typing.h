#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types a text key by key, as QTest::keyClicks does for ASCII: a character beyond ASCII (an umlaut,
// the euro sign) comes as the key event a keyboard sends for it, carrying the character as its text.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            const auto key = c.unicode() <= 0xFF ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
        }
    }
}
