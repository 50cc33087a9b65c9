/*
 * Drives the error window through its reports: a message in the error_report mode creates and
 * shows it, a further one rewrites the open window, and the two choices either close it or end the
 * program. Ending is counted in GuiState and not carried out. The tests expect exact counts, so
 * that counter has to start from 0 in each of them.
 */
#include "messages/bb_msg.h"
#include "support/gui_state.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(ErrorWindow, ShowsTheErrorLineWithLocationAndVersionWithoutBlocking) {
    ErrorWindow errors;
    errors.message(error_report, QStringLiteral(" 53 dateien\\ps_formload"));
    bb_msg* w = errors.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  Laufzeitfehler"));
    EXPECT_EQ(w->Label1[2]->text(), QStringLiteral("  Error-Code :    53 dateien\\ps_formload    V-100"));
    EXPECT_EQ(w->Label1[1]->text(), QStringLiteral("es ist ein Fehler aufgetreten !"));
    EXPECT_TRUE(w->Label1[5]->text().endsWith(QStringLiteral("vielen Dank !")));
    EXPECT_EQ(w->Check1[1]->text(), QStringLiteral("Programm fortsetzen"));
    EXPECT_EQ(w->Check1[2]->text(), QStringLiteral("Programm abbrechen"));

    // A positive number carries a leading blank where a negative one has its sign, so both labels
    // consist of the same prefix followed by the report text.
    errors.message(error_report, QStringLiteral("-5 main_T1_lostfocus"));
    EXPECT_EQ(errors.window(), w);
    EXPECT_EQ(w->Label1[2]->text(), QStringLiteral("  Error-Code :   -5 main_T1_lostfocus    V-100"));
    w->close();
}

TEST(ErrorWindow, OtherReportModesShowNothing) {
    ErrorWindow errors;
    errors.message(1, QStringLiteral(" 6 werteingabe\\formz"));
    EXPECT_EQ(errors.window(), nullptr);
}

TEST(ErrorWindow, ContinueClosesItAndTheNextReportCreatesItAgain) {
    ErrorWindow errors;
    errors.message(error_report, QStringLiteral(" 6 werteingabe\\formz"));
    errors.window()->Check1[1]->click();
    // The closed window is deleted by a deferred event. No event loop is running here, so the
    // event has to be delivered by hand before window() can give null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(errors.window(), nullptr);
    EXPECT_EQ(GuiState::endProgramCalls, 0);
    errors.message(error_report, QStringLiteral(" 9 werteingabe\\formz"));
    ASSERT_NE(errors.window(), nullptr);
    EXPECT_TRUE(errors.window()->isVisible());
    errors.window()->close();
}

TEST(ErrorWindow, EndProgramEndsTheProgramAtOnce) {
    ErrorWindow errors;
    errors.message(error_report, QStringLiteral(" 6 werteingabe\\formz"));
    errors.window()->Check1[2]->click();
    EXPECT_EQ(GuiState::endProgramCalls, 1);
}

TEST(ErrorWindow, HasACloseBoxButNoMinimiseOrMaximiseAndSolidButtons) {
    ErrorWindow errors;
    errors.message(error_report, QStringLiteral(" 6 werteingabe\\formz"));
    bb_msg* w = errors.window();
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);

    const QImage shown = w->grab().toImage();
    const auto face = [&](const QPushButton* b) {
        // Samples four pixels in from the left edge at half height, to miss the border and the
        // caption. pos() is relative to the parent, so this works only while the buttons sit
        // directly in the window.
        return shown.pixelColor(b->pos() + QPoint(4, b->height() / 2));
    };
    EXPECT_EQ(face(w->Check1[1]), QColor(255, 255, 192));
    EXPECT_EQ(face(w->Check1[2]), QColor(255, 0, 0));

    // Enter on the focused choice takes it.
    QApplication::setActiveWindow(w);
    w->Check1[2]->setFocus();
    QTest::keyClick(w->Check1[2], Qt::Key_Return);
    EXPECT_EQ(GuiState::endProgramCalls, 1);
}
