/*
 * Plays the user for modal windows: queued actions run in order, one for each window the installed
 * responder is given.
 */
#include "support/modal_script.h"

#include "platform/platform.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {
std::deque<std::function<void(QDialog&)>>& script() {
    static std::deque<std::function<void(QDialog&)>> s;
    return s;
}
} // namespace

void ModalScript::expectButton(const QString& buttonText) {
    script().push_back([buttonText](QDialog& d) {
        EXPECT_TRUE(platform::pressButton(d, buttonText)) << "no button " << buttonText.toStdString();
    });
}

void ModalScript::expect(std::function<void(QDialog&)> action) {
    script().push_back(std::move(action));
}

bool ModalScript::empty() {
    return script().empty();
}

void ModalScript::clear() {
    script().clear();
}

void ModalScript::install() {
    platform::setModalResponder([](QDialog& d) {
        if (script().empty()) {
            ADD_FAILURE() << "unexpected modal window: " << d.windowTitle().toStdString();
            // Rejected so that the test can go on after the recorded failure instead of waiting
            // for a user.
            d.reject();
            return;
        }
        // Taken off the queue before it runs, so a window opened by the action gets the next step.
        auto action = std::move(script().front());
        script().pop_front();
        action(d);
    });
}
