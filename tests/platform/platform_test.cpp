#include "platform/platform.h"
#include "support/modal_script.h"

#include <QDialog>
#include <QPushButton>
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
