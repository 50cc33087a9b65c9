#pragma once

#include "platform/platform.h"

#include <QString>
#include <functional>
#include <optional>

// The file dialogs a widget test expects, in order: each is answered with the path the user picks or
// types, or with a cancel. A file dialog beyond the script, or of the other kind, fails the test and is
// cancelled. Every call is kept, so that a test can look at what a dialog was shown with.
class FileDialogScript {
public:
    static void expectOpen(const QString& path);
    static void expectSave(const QString& path);
    static void expectOpenCancelled();
    static void expectSaveCancelled();
    // A dialog of the kind, answered by the action; nothing is a cancel.
    static void expect(platform::FileDialogKind kind,
                       std::function<std::optional<QString>(const platform::FileDialogCall&)> action);
    // The call of the last dialog that appeared.
    static const platform::FileDialogCall& lastCall();
    static bool empty();
    static void clear();
    // Installs the responder of the platform layer; done once by the test main.
    static void install();
};
