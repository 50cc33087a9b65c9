#include "platform/platform.h"
#include "support/file_dialog_script.h"
#include "support/input_script.h"
#include "support/modal_script.h"
#include "support/run_time_error.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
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

namespace {
FileDialogRequest vlaRequest(const QString& folder, const QString& name = QString()) {
    FileDialogRequest r;
    r.initialFolder = folder;
    r.filter = QStringLiteral("Veltrona-Dateien|*.vla");
    r.defaultExtension = QStringLiteral("vla");
    r.fileName = name;
    return r;
}
} // namespace

TEST(FileDialogs, TheChosenFileWithTheDefaultExtensionAndItsTitle) {
    platform::CommonDialog dialogs;
    const struct {
        bool save;
        const char* picked;
        const char* path;
        const char* title;
    } cases[] = {
        {true, "/daten/Mess.Daten/Probe", "/daten/Mess.Daten/Probe.vla", "Probe.vla"},
        {true, "/daten/Kessel 12.05.2023", "/daten/Kessel 12.05.2023", "Kessel 12.05.2023"},
        {false, "/daten/Probe.txt", "/daten/Probe.txt", "Probe.txt"},
        {false, "/daten/Probe", "/daten/Probe.vla", "Probe.vla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        const QString picked = QString::fromUtf8(c.picked);
        const auto request = vlaRequest(QDir::tempPath());
        const ChosenFile chosen = c.save ? (FileDialogScript::expectSave(picked), dialogs.showSave(request))
                                         : (FileDialogScript::expectOpen(picked), dialogs.showOpen(request));
        EXPECT_EQ(chosen.path, QString::fromUtf8(c.path));
        EXPECT_EQ(chosen.title, QString::fromUtf8(c.title));
        EXPECT_EQ(FileDialogScript::lastCall().kind,
                  c.save ? platform::FileDialogKind::save : platform::FileDialogKind::open);
    }
}

TEST(FileDialogs, ACancelIsRunTimeError32755) {
    platform::CommonDialog dialogs;
    FileDialogScript::expectOpenCancelled();
    EXPECT_EQ(runTimeErrorOf([&] { dialogs.showOpen(vlaRequest(QDir::tempPath())); }), rt::dialog_cancelled);
    FileDialogScript::expectSaveCancelled();
    EXPECT_EQ(runTimeErrorOf([&] { dialogs.showSave(vlaRequest(QDir::tempPath())); }), rt::dialog_cancelled);
}

TEST(FileDialogs, AnInitialFolderThatDoesNotExistGivesWayToTheCurrentFolder) {
    platform::CommonDialog dialogs;
    QTemporaryDir dir;
    FileDialogScript::expectSaveCancelled();
    EXPECT_THROW(dialogs.showSave(vlaRequest(dir.filePath(QStringLiteral("fehlt")))), RuntimeError);
    EXPECT_EQ(FileDialogScript::lastCall().folder, QDir::currentPath());
    FileDialogScript::expectSaveCancelled();
    EXPECT_THROW(dialogs.showSave(vlaRequest(dir.path())), RuntimeError);
    EXPECT_EQ(FileDialogScript::lastCall().folder, dir.path());
}

// Without the test's file-dialog responder, Qt's own dialog is shown modally; the modal script answers it.
TEST(FileDialogs, QtsOwnDialogWithTheRequestedProperties) {
    platform::setFileDialogResponder({});
    const auto restore = qScopeGuard([] { FileDialogScript::install(); });
    QTemporaryDir dir;
    platform::CommonDialog dialogs;

    ModalScript::expect([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        EXPECT_TRUE(fd->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(fd->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(fd->nameFilters(), QStringList{QStringLiteral("Veltrona-Dateien (*.vla)")});
        EXPECT_EQ(fd->directory().absolutePath(), dir.path());
        EXPECT_EQ(fd->selectedFiles(), QStringList{dir.filePath(QStringLiteral("Vorschlag.vla"))});
        fd->selectFile(QStringLiteral("Probe"));
        d.accept();
    });
    const ChosenFile saved = dialogs.showSave(vlaRequest(dir.path(), QStringLiteral("Vorschlag")));
    EXPECT_EQ(saved.path, QDir::toNativeSeparators(dir.filePath(QStringLiteral("Probe.vla"))));
    EXPECT_EQ(saved.title, QStringLiteral("Probe.vla"));

    // The open dialog takes the name of a file that does not exist; the reader tells it.
    ModalScript::expect([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptOpen);
        fd->selectFile(QStringLiteral("fehlt.vla"));
        d.accept();
    });
    EXPECT_EQ(dialogs.showOpen(vlaRequest(dir.path())).title, QStringLiteral("fehlt.vla"));

    ModalScript::expect([](QDialog& d) { d.reject(); });
    EXPECT_EQ(runTimeErrorOf([&] { dialogs.showOpen(vlaRequest(dir.path())); }), rt::dialog_cancelled);
}

TEST(Clock, TodayIsTheDayATestSets) {
    platform::setToday(QDate(2024, 2, 29));
    EXPECT_EQ(platform::today(), QDate(2024, 2, 29));
    platform::setToday(QDate());
    EXPECT_EQ(platform::today(), QDate::currentDate());
}
