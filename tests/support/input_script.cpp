/*
 * Plays the user for input boxes: queued answers, a text or a cancel, are handed out in order by
 * the installed responder, and each box is recorded as it appears.
 */
#include "support/input_script.h"

#include "platform/platform.h"

#include <QInputDialog>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

namespace {
std::deque<std::optional<QString>>& script() {
    static std::deque<std::optional<QString>> s;
    return s;
}
std::vector<InputScript::Shown>& record() {
    static std::vector<InputScript::Shown> r;
    return r;
}
} // namespace

void InputScript::type(const QString& text) {
    script().push_back(text);
}

void InputScript::cancel() {
    script().push_back(std::nullopt);
}

bool InputScript::empty() {
    return script().empty();
}

void InputScript::clear() {
    script().clear();
    // The record goes together with the queue, so shown() starts afresh after each clear.
    record().clear();
}

const std::vector<InputScript::Shown>& InputScript::shown() {
    return record();
}

void InputScript::install() {
    platform::setInputResponder([](QInputDialog& box) -> std::optional<QString> {
        // Copied before the answer is returned, so the text is what the box offered, and an
        // unexpected box is recorded too.
        record().push_back({box.labelText(), box.windowTitle(), box.textValue(), box.pos()});
        if (script().empty()) {
            ADD_FAILURE() << "unexpected input box: " << box.labelText().toStdString();
            return std::nullopt;
        }
        auto answer = std::move(script().front());
        script().pop_front();
        return answer;
    });
}
