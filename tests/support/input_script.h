#pragma once

#include <QPoint>
#include <QString>
#include <vector>

// The input boxes a widget test expects, in order: the user types a text and presses "OK", or cancels.
// Every input box is recorded as the user saw it; one beyond the script fails the test and is
// cancelled.
class InputScript {
public:
    static void type(const QString& text);
    static void cancel();
    static bool empty();
    static void clear();

    struct Shown {
        QString prompt;
        QString title;
        QString text; // what the box offered before the user typed
        QPoint position;
    };
    // The input boxes shown since the test began.
    static const std::vector<Shown>& shown();
    // Installs the input responder of the platform layer; done once by the test main.
    static void install();
};
