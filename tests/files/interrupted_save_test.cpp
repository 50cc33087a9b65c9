// Saves that the file system stops at every record in turn, through the windows the user saves from.
#include "files/analysen.h"
#include "files/dateien.h"
#include "messages/message_tables.h"
#include "platform/platform.h"
#include "shared/fields.h"
#include "support/fakes.h"
#include "support/file_bytes.h"
#include "support/file_dialog_script.h"
#include "support/modal_script.h"
#include "support/record_cuts.h"
#include "support/sample_files.h"
#include "ui/main/main_window.h"

#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#if defined(Q_OS_UNIX)
#include "support/file_size_limit.h"

namespace {
const QString kSave = QStringLiteral("speichern");
const QString kBack = QStringLiteral("zur Eingabemaske");

QStringList entriesOf(const TestFolder& dir) {
    return QDir(dir.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// The header dialog and the overview over a module state of their own, in a folder of their own that
// holds the previous file; messages are recorded and answered "OK".
class InterruptedSave : public ::testing::Test {
protected:
    InterruptedSave() {
        s.settings[skey::data_path] = dir.folder();
        platform::setToday(QDate(2024, 3, 5));
    }

    // The last message shown was message 13 with the path of the file.
    void expectSaveFailedTold(const QString& path, const std::string& where) const {
        ASSERT_FALSE(messages.shown.empty()) << where;
        EXPECT_EQ(messages.shown.back().t, numberedMessage(MessageTable::file, msg_save_failed, path).t)
            << where;
    }

    TestFolder dir;
    x_Modul_VL s;
    RecordingErrorReport errors;
    RecordingMessageDisplay messages{s};
};

// "speichern" in the header dialog, with the save dialog answered with path; true when the window
// closed, that is, the file was written.
bool saveAnalysis(x_Modul_VL& s, MessageDisplay& messages, ErrorReport& errors, const QString& path) {
    Dateien d(s, messages, errors);
    d.selectMode(Dateien::Mode::save_analysis);
    d.show();
    FileDialogScript::expectSave(path);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    return !d.isVisible();
}
} // namespace

TEST_F(InterruptedSave, AnAnalysisSaveStoppedAtAnyRecordLeavesThePreviousFileWholeAndIsTold) {
    const struct {
        int field;
        double value;
        const char* text;
    } inputs[] = {{field::lf, 450, "450,0000"}, {field::ph, 7.5, "7,5000"},     {field::temp, 12, "12,0000"},
                  {field::ks43, 2, "2,0000"},   {field::ph_kskb, 7.47, "7,47"}, {field::si, -0.31, "-0,31"},
                  {field::ca, 60, "60,0000"},   {field::fe, 0.1, "0,1000"}};
    for (const auto& in : inputs) {
        s.values[in.field] = Fixed::fromDouble(in.value);
        s.value_texts[in.field] = QString::fromUtf8(in.text);
    }
    s.analysis_header[header::project] = QStringLiteral("Heizkreis West");
    s.analysis_header[header::remark] = QStringLiteral("nach der Spuelung\r\nAnlage in Betrieb");
    s.file_state[fstate::save_state] = QStringLiteral("1");
    s.has_data = true;
    const x_Modul_VL unsaved = s;

    // The file as the save writes it when nothing stops it.
    TestFolder elsewhere;
    ASSERT_TRUE(saveAnalysis(s, messages, errors, elsewhere.path(QStringLiteral("Probe.vla"))));
    const QByteArray written = fileBytes(elsewhere.path(QStringLiteral("Probe.vla")));
    ASSERT_GT(written.count("\r\n"), 15);

    const QByteArray previous = sampleFile("analysis.vla");
    const QString target = dir.put(QStringLiteral("Probe.vla"), previous);
    for (const qsizetype cut : cutsAtEveryRecord(written)) {
        const std::string where = std::to_string(cut) + " of " + std::to_string(written.size()) + " bytes";
        s = unsaved;
        messages.shown.clear();
        bool closed = true;
        {
            const FileSizeLimit limit(static_cast<rlim_t>(cut));
            closed = saveAnalysis(s, messages, errors, target);
        }
        EXPECT_FALSE(closed) << where;
        EXPECT_EQ(fileBytes(target), previous) << where;
        EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("Probe.vla")}) << where;
        expectSaveFailedTold(target, where);
        EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1")) << where;
        EXPECT_TRUE(s.has_data) << where;
    }

    // With room for the whole file the same save replaces it.
    s = unsaved;
    {
        const FileSizeLimit limit(static_cast<rlim_t>(written.size()));
        EXPECT_TRUE(saveAnalysis(s, messages, errors, target));
    }
    EXPECT_EQ(fileBytes(target), written);
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(InterruptedSave, AProjectSaveStoppedAtAnyRecordLeavesThePreviousFileWholeAndIsTold) {
    MainWindow main{s};
    QPointer<analysen> overview = new analysen(s, main, messages, errors);
    overview->show();
    const QString analysis = dir.put(QStringLiteral("Probe 1.vla"), sampleFile("analysis.vla"));
    for (int k : {1, 2, 3}) {
        FileDialogScript::expectOpen(analysis);
        ModalScript::expectButton(kBack);
        QTest::mouseClick(overview->Label1[k], Qt::LeftButton);
    }
    ASSERT_TRUE(overview->Command1[4]->isEnabled());
    QFile::remove(analysis);

    // "speichern als Projekt", with "speichern" pressed while the file system takes `room` bytes; true
    // when the header dialog closed, that is, the file was written.
    const auto saveProject = [&](const QString& path, std::optional<qsizetype> room) {
        bool closed = false;
        ModalScript::expect([&](QDialog& d) {
            FileDialogScript::expectSave(path);
            {
                std::optional<FileSizeLimit> limit;
                if (room) limit.emplace(static_cast<rlim_t>(*room));
                EXPECT_TRUE(platform::pressButton(d, kSave));
            }
            closed = !d.isVisible();
            if (!closed) EXPECT_TRUE(platform::pressButton(d, kBack));
        });
        overview->Command1[4]->click();
        return closed;
    };

    TestFolder elsewhere;
    ASSERT_TRUE(saveProject(elsewhere.path(QStringLiteral("Vergleich.vlk")), std::nullopt));
    const QByteArray written = fileBytes(elsewhere.path(QStringLiteral("Vergleich.vlk")));
    ASSERT_GT(written.count("\r\n"), 3 * 27);

    const QByteArray previous = sampleFile("project.vlk");
    const QString target = dir.put(QStringLiteral("Vergleich.vlk"), previous);
    for (const qsizetype cut : cutsAtEveryRecord(written)) {
        const std::string where = std::to_string(cut) + " of " + std::to_string(written.size()) + " bytes";
        messages.shown.clear();
        EXPECT_FALSE(saveProject(target, cut)) << where;
        EXPECT_EQ(fileBytes(target), previous) << where;
        EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("Vergleich.vlk")}) << where;
        expectSaveFailedTold(target, where);
        // Only a written project is announced as saved.
        EXPECT_EQ(messages.shown.size(), 1u) << where;
    }

    EXPECT_TRUE(saveProject(target, written.size()));
    EXPECT_EQ(fileBytes(target), written);
    EXPECT_TRUE(errors.reports.empty());
    delete overview;
}
#endif
