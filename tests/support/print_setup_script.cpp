/*
 * Plays the user for print setups: queued actions, which may change the printer, decide in order
 * whether each setup is accepted. Accept and cancel are actions with a fixed answer.
 */
#include "support/print_setup_script.h"

#include "platform/platform.h"

#include <deque>
#include <gtest/gtest.h>

namespace {
std::deque<std::function<bool(QPrinter&)>>& script() {
    static std::deque<std::function<bool(QPrinter&)>> s;
    return s;
}
} // namespace

void PrintSetupScript::accept() {
    expect([](QPrinter&) { return true; });
}

void PrintSetupScript::cancel() {
    expect([](QPrinter&) { return false; });
}

void PrintSetupScript::expect(std::function<bool(QPrinter&)> action) {
    script().push_back(std::move(action));
}

bool PrintSetupScript::empty() {
    return script().empty();
}

void PrintSetupScript::clear() {
    script().clear();
}

void PrintSetupScript::install() {
    platform::setPrintSetupResponder([](QPrinter& printer) {
        if (script().empty()) {
            ADD_FAILURE() << "unexpected print setup";
            // With nothing queued, the setup counts as cancelled and the printer is left
            // unchanged.
            return false;
        }
        // Moved out before the pop, which destroys the queue's own element.
        auto action = std::move(script().front());
        script().pop_front();
        return action(printer);
    });
}
