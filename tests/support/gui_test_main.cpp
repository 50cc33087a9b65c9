// The main of every widget test program: a QApplication on the offscreen platform, a temporary program
// folder of its own (so that no settings file or data folder of a real installation is touched), a
// modal responder, an input responder, a file-dialog responder and a print-setup responder that fail
// unexpected windows, today's date from the clock unless a test sets one, and an end-program handler
// and a document opener that only record.
#include "platform/platform.h"
#include "support/file_dialog_script.h"
#include "support/gui_state.h"
#include "support/input_script.h"
#include "support/modal_script.h"
#include "support/print_setup_script.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int GuiState::endProgramCalls = 0;
QString GuiState::programFolder;
QStringList GuiState::openedDocuments;

namespace {
class ModalScriptCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ModalScript::clear();
        InputScript::clear();
        FileDialogScript::clear();
        PrintSetupScript::clear();
        platform::setToday(QDate());
        GuiState::endProgramCalls = 0;
        GuiState::openedDocuments.clear();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        EXPECT_TRUE(ModalScript::empty()) << "a modal window the test expected did not appear";
        EXPECT_TRUE(InputScript::empty()) << "an input box the test expected did not appear";
        EXPECT_TRUE(FileDialogScript::empty()) << "a file dialog the test expected did not appear";
        EXPECT_TRUE(PrintSetupScript::empty()) << "a print setup the test expected did not appear";
        ModalScript::clear();
        InputScript::clear();
        FileDialogScript::clear();
        PrintSetupScript::clear();
    }
};
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    GuiState::programFolder = folder.path();
    platform::setProgramFolder(folder.path());
    platform::setEndProgramHandler([] { ++GuiState::endProgramCalls; });
    platform::setOpenDocumentHandler([](const QString& path) {
        GuiState::openedDocuments.append(path);
        return true;
    });
    ModalScript::install();
    InputScript::install();
    FileDialogScript::install();
    PrintSetupScript::install();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalScriptCheck);
    return RUN_ALL_TESTS();
}
