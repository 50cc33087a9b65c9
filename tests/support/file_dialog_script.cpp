/*
 * Plays the user for file dialogs. A test queues steps, each a kind of dialog and an action that
 * yields a path or a cancel; the installed responder takes them from the front as dialogs appear.
 * The queue and the last call are shared by the whole process, so they have to be cleared between
 * tests.
 */
#include "support/file_dialog_script.h"

#include <deque>
#include <gtest/gtest.h>

namespace {
using platform::FileDialogCall;
using platform::FileDialogKind;

struct Step {
    FileDialogKind kind;
    std::function<std::optional<QString>(const FileDialogCall&)> action;
};

std::deque<Step>& script() {
    static std::deque<Step> s;
    return s;
}

FileDialogCall& last() {
    static FileDialogCall c{};
    return c;
}

const char* nameOf(FileDialogKind kind) {
    return kind == FileDialogKind::open ? "open" : "save";
}
} // namespace

void FileDialogScript::expect(FileDialogKind kind,
                              std::function<std::optional<QString>(const FileDialogCall&)> action) {
    script().push_back({kind, std::move(action)});
}

void FileDialogScript::expectOpen(const QString& path) {
    // The path is captured by value because the action runs later, when the caller's string may be
    // gone.
    expect(FileDialogKind::open, [path](const FileDialogCall&) { return std::optional<QString>(path); });
}

void FileDialogScript::expectSave(const QString& path) {
    expect(FileDialogKind::save, [path](const FileDialogCall&) { return std::optional<QString>(path); });
}

void FileDialogScript::expectOpenCancelled() {
    expect(FileDialogKind::open, [](const FileDialogCall&) { return std::optional<QString>(); });
}

void FileDialogScript::expectSaveCancelled() {
    expect(FileDialogKind::save, [](const FileDialogCall&) { return std::optional<QString>(); });
}

const FileDialogCall& FileDialogScript::lastCall() {
    return last();
}

bool FileDialogScript::empty() {
    return script().empty();
}

void FileDialogScript::clear() {
    script().clear();
    // Resets the kept call as well, so that a test does not see the dialog of an earlier one.
    last() = FileDialogCall{};
}

void FileDialogScript::install() {
    platform::setFileDialogResponder([](const FileDialogCall& call) -> std::optional<QString> {
        // Kept before any check, so that lastCall() also shows a dialog that was unexpected.
        last() = call;
        if (script().empty()) {
            ADD_FAILURE() << "unexpected " << nameOf(call.kind) << " dialog";
            return std::nullopt;
        }
        // The step leaves the queue before its action runs, so an action that brings up another
        // dialog meets the next step. A step of the wrong kind is used up too.
        Step step = std::move(script().front());
        script().pop_front();
        if (step.kind != call.kind) {
            ADD_FAILURE() << "a " << nameOf(call.kind) << " dialog where the test expected a "
                          << nameOf(step.kind) << " dialog";
            return std::nullopt;
        }
        return step.action(call);
    });
}
