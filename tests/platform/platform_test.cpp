#include "platform/platform.h"
#include "support/input_script.h"
#include "support/modal_script.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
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

namespace {
const platform::InputBoxRequest kInputBox{QStringLiteral("Calcium   in    mg/l"), QStringLiteral("Eingabe"),
                                          QStringLiteral("7"), 6200, 8400};
}

TEST(Platform, AnInputBoxShowsItsPromptTitleAndDefaultWhereItIsPlacedAndACancelGivesTheEmptyText) {
    InputScript::type(QStringLiteral("12,5"));
    InputScript::cancel();
    EXPECT_EQ(platform::inputBox(kInputBox), QStringLiteral("12,5"));
    EXPECT_EQ(platform::inputBox(kInputBox), QString());
    ASSERT_EQ(InputScript::shown().size(), 2u);
    const InputScript::Shown& box = InputScript::shown()[0];
    EXPECT_EQ(box.prompt, kInputBox.prompt);
    EXPECT_EQ(box.title, kInputBox.title);
    EXPECT_EQ(box.text, QStringLiteral("7"));
    EXPECT_EQ(box.position, QPoint(413, 560));
}

TEST(Platform, WithoutAnInputResponderTheInputBoxIsAModalDialogWithOkAndAbbrechen) {
    platform::setInputResponder({});
    const auto reinstall = qScopeGuard([] { InputScript::install(); });
    ModalScript::expect([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>()->text(), QStringLiteral("7"));
        d.findChild<QLineEdit*>()->setText(QStringLiteral("3,5"));
        EXPECT_TRUE(platform::pressButton(d, QStringLiteral("OK")));
    });
    ModalScript::expectButton(QStringLiteral("Abbrechen"));
    EXPECT_EQ(platform::inputBox(kInputBox), QStringLiteral("3,5"));
    EXPECT_EQ(platform::inputBox(kInputBox), QString());
}
