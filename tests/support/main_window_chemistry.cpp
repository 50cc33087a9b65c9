/*
 * Queues a modal step that checks for the program's message window, reads it and presses "OK".
 */
#include "support/main_window_chemistry.h"

#include "platform/platform.h"
#include "shared/text.h"
#include "support/modal_script.h"

#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

void answerMessageOk(QString* text, QString* title) {
    // The pointers are written only when the window appears, so their targets must live until
    // then.
    ModalScript::expect([text, title](QDialog& d) {
        auto* n = qobject_cast<nachricht*>(&d);
        ASSERT_NE(n, nullptr);
        if (text) *text = n->Label6->text();
        if (title) *title = trimBlanks(n->windowTitle());
        EXPECT_TRUE(platform::pressButton(d, QStringLiteral("OK")));
    });
}
