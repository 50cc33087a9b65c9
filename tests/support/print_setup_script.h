#pragma once

#include <functional>

class QPrinter;

// The print-setup dialogs a widget test expects, in order: each is accepted or cancelled, or answered
// by an action that may set the printer (a PDF file to print to) and says whether it accepts. One
// beyond the script fails the test and is cancelled.
class PrintSetupScript {
public:
    static void accept();
    static void cancel();
    static void expect(std::function<bool(QPrinter&)> action);
    static bool empty();
    static void clear();
    // Installs the print-setup responder of the platform layer; done once by the test main.
    static void install();
};
