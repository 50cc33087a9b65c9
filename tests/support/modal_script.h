#pragma once

#include <QString>
#include <deque>
#include <functional>

class QDialog;

// The modal windows a widget test expects, in order: each is answered by pressing the named button
// (or by a custom action). A modal window beyond the script fails the test and is closed.
class ModalScript {
public:
    static void expectButton(const QString& buttonText);
    static void expect(std::function<void(QDialog&)> action);
    static bool empty();
    static void clear();
    // Installs the responder of the platform layer; done once by the test main.
    static void install();
};
