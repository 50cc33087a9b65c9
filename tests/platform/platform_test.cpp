#include "platform/platform.h"
#include "support/modal_script.h"
#include "support/painted.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

TEST(Platform, TwipsArePixelsAt96Dpi) {
    EXPECT_EQ(platform::twipsToPixels(1440), 96);
    EXPECT_EQ(platform::twipsToPixels(15000), 1000);
    EXPECT_EQ(platform::twipsToPixels(0), 0);
}

TEST(Platform, VersionIsTheProjectVersion) {
    const auto v = platform::version();
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 0);
    EXPECT_EQ(v.revision, 0);
    EXPECT_TRUE(platform::programFileDate().isValid());
}

TEST(Platform, AModalDialogIsAnsweredByTheTestScript) {
    QDialog d;
    auto* yes = new QPushButton(QStringLiteral("Ja"), &d);
    (new QVBoxLayout(&d))->addWidget(yes);
    QObject::connect(yes, &QPushButton::clicked, &d, &QDialog::accept);
    ModalScript::expectButton(QStringLiteral("Ja"));
    EXPECT_EQ(platform::showModal(d), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

TEST(Platform, AColouredButtonIsPaintedSolidAndGreyOnlyWhenSwitchedOffItself) {
    QWidget window;
    window.resize(300, 100);
    auto* button = new QPushButton(QStringLiteral("beenden"), &window);
    button->setGeometry(10, 10, 160, 24);
    button->setFont(platform::arial(9, true));
    const QColor red(255, 0, 0);
    platform::setButtonColours(*button, red, Qt::black);
    window.show();

    // The face beside the caption, and its middle row from the bevel to the caption, in one colour.
    const QImage enabled = button->grab().toImage();
    for (int x = 4; x < 30; ++x)
        EXPECT_EQ(enabled.pixelColor(x, button->height() / 2), red) << x;
    EXPECT_LT(captionInk(enabled), 40);

    button->setEnabled(false);
    const QImage off = button->grab().toImage();
    EXPECT_EQ(off.pixelColor(6, button->height() / 2), red);
    EXPECT_GT(captionInk(off), 100);
    EXPECT_LT(captionInk(off), 150);

    // Disabled only with its window (the main window behind the intro), it keeps its look.
    button->setEnabled(true);
    window.setEnabled(false);
    EXPECT_EQ(button->grab().toImage(), enabled);
}

TEST(Platform, EnterPressesTheFocusedButton) {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Weiter"), &window);
    platform::pressWithEnter(*button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    QApplication::setActiveWindow(&window);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

TEST(Platform, AFixedFrameHasNoMinimiseOrMaximiseAndDoesNotStayMinimised) {
    for (const platform::CloseBox box : {platform::CloseBox::none, platform::CloseBox::shown}) {
        QWidget window(nullptr, Qt::Window);
        platform::setFixedFrame(window, box);
        const Qt::WindowFlags f = window.windowFlags();
        EXPECT_EQ(window.windowType(), Qt::Window);
        EXPECT_TRUE(f & Qt::WindowTitleHint);
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        if (box == platform::CloseBox::none) EXPECT_FALSE(f & Qt::WindowSystemMenuHint);
        EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), box == platform::CloseBox::shown);

        window.show();
        for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
            window.setWindowState(state);
            QCoreApplication::processEvents();
            EXPECT_EQ(window.windowState(), Qt::WindowNoState) << state;
            EXPECT_TRUE(window.isVisible());
        }
    }
}

TEST(Platform, AModalDialogStaysAboveTheWindowThatOpenedIt) {
    QWidget opener;
    opener.show();
    QApplication::setActiveWindow(&opener);
    QDialog d;
    ModalScript::expect([&](QDialog& shown) {
        ASSERT_NE(shown.windowHandle(), nullptr);
        EXPECT_EQ(shown.windowHandle()->transientParent(), opener.windowHandle());
        shown.accept();
    });
    platform::showModal(d);

    // A window of its own becomes a dialog, the kind that window managers keep above its opener.
    QWidget intro(&opener, Qt::Window | Qt::FramelessWindowHint);
    platform::keepAbove(intro, opener);
    EXPECT_EQ(intro.windowType(), Qt::Dialog);
    EXPECT_TRUE(intro.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(intro.windowHandle()->transientParent(), opener.windowHandle());
}

TEST(Platform, TheToolkitSpeaksGerman) {
    platform::loadToolkitTranslations();
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QString::fromUtf8("Einf&ügen"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), QString::fromUtf8("Alles auswählen"));
}
