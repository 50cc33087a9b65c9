/*
 * Exercises the platform layer on top of Qt: unit conversion, version, modal windows, input and
 * file dialogs, the settable day, button painting and keys, window frames and German toolkit
 * texts. A modal call does not return until its dialog is answered, so a test queues the answers
 * in ModalScript, InputScript or FileDialogScript first and then makes the call. Queued answers
 * are used up in the order they were queued. The responders and the day outlast a single test, so
 * a test that replaces one puts it back before it ends.
 */
#include "platform/platform.h"
#include "support/file_dialog_script.h"
#include "support/input_script.h"
#include "support/modal_script.h"
#include "support/painted.h"
#include "support/run_time_error.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

TEST(Platform, TwipsArePixelsAt96Dpi) {
    // An inch has 1440 twips and here 96 pixels, so one pixel is 15 twips: 15000 / 15 = 1000.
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
    // The answer has to be queued before showModal, which returns once the dialog is closed. The
    // script's click runs accept through the connection above, and that result comes back as
    // QDialog::Accepted.
    ModalScript::expectButton(QStringLiteral("Ja"));
    EXPECT_EQ(platform::showModal(d), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

namespace {
// The last two numbers are the position in twips. The runs of blanks in the prompt belong to the
// text and have to reach the box unchanged.
const platform::InputBoxRequest kInputBox{QStringLiteral("Calcium   in    mg/l"), QStringLiteral("Eingabe"),
                                          QStringLiteral("7"), 6200, 8400};
}

TEST(Platform, AnInputBoxShowsItsPromptTitleAndDefaultWhereItIsPlacedAndACancelGivesTheEmptyText) {
    // One answer for each of the two calls below: the first call returns the typed text, the
    // second takes the cancel. QString() compares equal to null and to empty text, so the test
    // does not tell these apart.
    InputScript::type(QStringLiteral("12,5"));
    InputScript::cancel();
    EXPECT_EQ(platform::inputBox(kInputBox), QStringLiteral("12,5"));
    EXPECT_EQ(platform::inputBox(kInputBox), QString());
    // The assertion ends the test here if a box is missing, since the next line takes a reference
    // to the first entry.
    ASSERT_EQ(InputScript::shown().size(), 2u);
    const InputScript::Shown& box = InputScript::shown()[0];
    EXPECT_EQ(box.prompt, kInputBox.prompt);
    EXPECT_EQ(box.title, kInputBox.title);
    EXPECT_EQ(box.text, QStringLiteral("7"));
    // 6200 / 15 = 413.33 comes out as 413, and 8400 / 15 is exactly 560.
    EXPECT_EQ(box.position, QPoint(413, 560));
}

TEST(Platform, WithoutAnInputResponderTheInputBoxIsAModalDialogWithOkAndAbbrechen) {
    // An empty responder takes the input script out of the way, so that inputBox builds its real
    // dialog. The guard installs the script again however the test ends, because later tests
    // depend on it.
    platform::setInputResponder({});
    const auto reinstall = qScopeGuard([] { InputScript::install(); });
    // The first dialog is answered by this function, the second by the button queued after it. The
    // default text is checked before it is overwritten.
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
    // Description and pattern are separated by a bar. The test of Qt's own dialog below expects
    // this to arrive as "Veltrona-Dateien (*.vla)".
    r.filter = QStringLiteral("Veltrona-Dateien|*.vla");
    r.defaultExtension = QStringLiteral("vla");
    r.fileName = name;
    return r;
}
} // namespace

TEST(FileDialogs, TheChosenFileWithTheDefaultExtensionAndItsTitle) {
    platform::CommonDialog dialogs;
    // The default extension is added only to a file name without a dot. In the first case the dot
    // belongs to the folder "Mess.Daten", so "Probe" becomes "Probe.vla"; in the second "2023"
    // already counts as an extension and the name stays as it is. Saving and opening follow the
    // same rule.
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
        // The comma operator evaluates its left side first, so the pick is queued before the
        // dialog asks for it, and the value of the right side becomes the result.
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
    // A cancel does not return an empty ChosenFile but leaves the call as a run-time error;
    // runTimeErrorOf turns that into a number that can be compared.
    EXPECT_EQ(runTimeErrorOf([&] { dialogs.showOpen(vlaRequest(QDir::tempPath())); }), rt::dialog_cancelled);
    FileDialogScript::expectSaveCancelled();
    EXPECT_EQ(runTimeErrorOf([&] { dialogs.showSave(vlaRequest(QDir::tempPath())); }), rt::dialog_cancelled);
}

TEST(FileDialogs, AnInitialFolderThatDoesNotExistGivesWayToTheCurrentFolder) {
    platform::CommonDialog dialogs;
    QTemporaryDir dir;
    // The answer does not matter here, so the dialog is cancelled; the folder it was given is
    // recorded all the same. "fehlt" is a name inside a fresh temporary folder, so it cannot
    // exist.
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
    // Later tests count on the file-dialog script, so it is installed again even when an assertion
    // ends this test early.
    const auto restore = qScopeGuard([] { FileDialogScript::install(); });
    QTemporaryDir dir;
    platform::CommonDialog dialogs;

    // This function runs while showSave below is waiting, so the references it captures are still
    // alive.
    ModalScript::expect([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        // The script works on the widgets of QFileDialog, which a native system dialog would not
        // offer.
        EXPECT_TRUE(fd->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(fd->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(fd->nameFilters(), QStringList{QStringLiteral("Veltrona-Dateien (*.vla)")});
        EXPECT_EQ(fd->directory().absolutePath(), dir.path());
        // The suggested name "Vorschlag" has its default extension already when the dialog opens.
        EXPECT_EQ(fd->selectedFiles(), QStringList{dir.filePath(QStringLiteral("Vorschlag.vla"))});
        // The name is chosen without an extension; the result further down has to be "Probe.vla".
        // The folder is new and empty, so the overwrite question, which stays switched on, does
        // not come up.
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

    // Rejecting Qt's dialog has to end in the same error as a cancel from the script.
    ModalScript::expect([](QDialog& d) { d.reject(); });
    EXPECT_EQ(runTimeErrorOf([&] { dialogs.showOpen(vlaRequest(dir.path())); }), rt::dialog_cancelled);
}

TEST(Clock, TodayIsTheDayATestSets) {
    platform::setToday(QDate(2024, 2, 29));
    EXPECT_EQ(platform::today(), QDate(2024, 2, 29));
    // An invalid date takes the set day away again, and today() follows the system clock for the
    // tests that come after.
    platform::setToday(QDate());
    EXPECT_EQ(platform::today(), QDate::currentDate());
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
    // The face is sampled from x = 4, inside the bevel, up to x = 29, at half the height of 24,
    // which is row 12.
    for (int x = 4; x < 30; ++x)
        EXPECT_EQ(enabled.pixelColor(x, button->height() / 2), red) << x;
    // The ranges for the black caption, below 40, and for the grey one, between 100 and 150, do
    // not overlap, so a caption in the wrong state cannot pass.
    EXPECT_LT(captionInk(enabled), 40);

    // Switched off itself, the button greys its caption but keeps its red face.
    button->setEnabled(false);
    const QImage off = button->grab().toImage();
    EXPECT_EQ(off.pixelColor(6, button->height() / 2), red);
    EXPECT_GT(captionInk(off), 100);
    EXPECT_LT(captionInk(off), 150);

    // Disabled only with its window (the main window behind the intro), it keeps its look.
    button->setEnabled(true);
    // Qt disables the children of a disabled window too, so the button now reports itself disabled
    // without having been switched off on its own. It is enabled just before, to clear its own
    // switch, and the whole picture must equal the first one.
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
    // Return, Enter on the keypad and Space give one click each. Return with Ctrl, and Return on a
    // disabled button, must leave the count at 3.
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
        // The system menu is tested only for the frame without a close box; with one, the test
        // leaves it open.
        if (box == platform::CloseBox::none) EXPECT_FALSE(f & Qt::WindowSystemMenuHint);
        EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), box == platform::CloseBox::shown);

        // Qt hides a visible window when setWindowFlags changes its flags, so the frame is set
        // before the window is shown.
        window.show();
        for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
            window.setWindowState(state);
            // The state change has to be delivered before it can be undone, so the events are
            // processed before the state is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(window.windowState(), Qt::WindowNoState) << state;
            EXPECT_TRUE(window.isVisible());
        }
    }
}

TEST(Platform, AModalDialogStaysAboveTheWindowThatOpenedIt) {
    QWidget opener;
    opener.show();
    // The dialog is created without a parent, so the window it belongs above is made the active
    // one before showModal is called.
    QApplication::setActiveWindow(&opener);
    QDialog d;
    ModalScript::expect([&](QDialog& shown) {
        // windowHandle is null until the native window exists, which is why it is tested before it
        // is used.
        ASSERT_NE(shown.windowHandle(), nullptr);
        EXPECT_EQ(shown.windowHandle()->transientParent(), opener.windowHandle());
        shown.accept();
    });
    platform::showModal(d);

    // A window of its own becomes a dialog, the kind that window managers keep above its opener.
    QWidget intro(&opener, Qt::Window | Qt::FramelessWindowHint);
    // intro is never shown, so keepAbove has to leave it with a native window for the last check
    // to work. intro is declared after its parent opener and therefore destroyed first; the other
    // way round the parent would delete an object on the stack.
    platform::keepAbove(intro, opener);
    EXPECT_EQ(intro.windowType(), Qt::Dialog);
    EXPECT_TRUE(intro.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(intro.windowHandle()->transientParent(), opener.windowHandle());
}

TEST(Platform, TheToolkitSpeaksGerman) {
    platform::loadToolkitTranslations();
    // Qt looks a text up by its context and its exact source text, so "&Paste" has to be given
    // with its ampersand.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QString::fromUtf8("Einf&ügen"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), QString::fromUtf8("Alles auswählen"));
}
