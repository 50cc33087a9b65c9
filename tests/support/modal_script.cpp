#include "support/modal_script.h"

#include "platform/platform.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {
std::deque<std::function<void(QDialog&)>>& script() {
    static std::deque<std::function<void(QDialog&)>> s;
    return s;
}
std::deque<std::function<bool(QPrinter&)>>& printSetups() {
    static std::deque<std::function<bool(QPrinter&)>> s;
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

void ModalScript::expectPrintSetup(bool accept) {
    expectPrintSetup([accept](QPrinter&) { return accept; });
}

void ModalScript::expectPrintSetup(std::function<bool(QPrinter&)> action) {
    printSetups().push_back(std::move(action));
}

bool ModalScript::empty() {
    return script().empty() && printSetups().empty();
}

void ModalScript::clear() {
    script().clear();
    printSetups().clear();
}

void ModalScript::install() {
    platform::setModalResponder([](QDialog& d) {
        if (script().empty()) {
            ADD_FAILURE() << "unexpected modal window: " << d.windowTitle().toStdString();
            d.reject();
            return;
        }
        auto action = std::move(script().front());
        script().pop_front();
        action(d);
    });
    platform::setPrintSetupResponder([](QPrinter& printer) {
        if (printSetups().empty()) {
            ADD_FAILURE() << "unexpected print setup";
            return false;
        }
        auto action = std::move(printSetups().front());
        printSetups().pop_front();
        return action(printer);
    });
}
