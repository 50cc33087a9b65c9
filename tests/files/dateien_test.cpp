/*
 * Drives the real header dialog Dateien through simulated typing, clicks and keys, and checks what
 * reaches the shared state and the disk. Modal windows and file dialogs block their caller, so
 * their answers are queued in ModalScript and FileDialogScript before the action that opens them.
 * Saving takes the boxes into the header, asks for a path, and then writes the analysis itself or
 * hands a project to a ProjectWriter. Only a successful write closes the window and clears
 * has_data and the save state. The fixture starts each test with unsaved data, a temporary data
 * folder and a fixed day.
 */
#include "chemistry/subcalc.h"
#include "files/dateien.h"
#include "format/werteingabe.h"
#include "messages/nachricht.h"
#include "platform/platform.h"
#include "shared/fields.h"
#include "support/fakes.h"
#include "support/file_dialog_script.h"
#include "support/modal_script.h"
#include "support/sample_files.h"
#include "support/typing.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {
using Mode = Dateien::Mode;

QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Appears as the creation date 15.05.2023 and is the latest day the picker accepts.
const QDate kToday(2023, 5, 15);

// Gives empty bytes for a file that cannot be opened, so a missing file simply fails the
// comparison with its expected content.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A data folder of its own, today fixed, the message window answered through ModalScript.
class HeaderDialog : public ::testing::Test {
protected:
    // Save state "1" and has_data stand for unsaved work, so tests can tell a save that cleared
    // them from one that did not. The day is fixed here because the dialog already reads it in its
    // constructor.
    HeaderDialog() {
        s.settings[skey::data_path] = dir.path();
        s.file_state[fstate::save_state] = QStringLiteral("1");
        s.has_data = true;
        platform::setToday(kToday);
    }

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // The window as the user works in it: shown and active.
    static void showActive(Dateien& d) {
        // Focus and key tests need an active window, and isVisible() on a box is true only while
        // its window is shown.
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(d.isActiveWindow());
    }

    // The next message window: its text starts with `start`; the button `press` answers it.
    static void expectMessage(const QString& start, const QString& press, QString* shown = nullptr) {
        // The handler runs later, when the window opens, so it copies start, press and the
        // pointer. The string behind shown must live until then, and the call must come before the
        // click that triggers the message.
        ModalScript::expect([=](QDialog& d) {
            auto* n = qobject_cast<nachricht*>(&d);
            // A fatal assertion here leaves only the handler, not the test that queued it.
            ASSERT_NE(n, nullptr);
            EXPECT_TRUE(n->Label6->text().startsWith(start)) << n->Label6->text().toStdString();
            if (shown) *shown = n->Label6->text();
            EXPECT_TRUE(platform::pressButton(d, press));
        });
    }

    // Each test gets its own folder, which is removed with the fixture, so files from one test
    // cannot meet another.
    QTemporaryDir dir;
    x_Modul_VL s;
    RecordingErrorReport errors;
    NachrichtDisplay messages{s};
};

// Both constants hold only the start of a message; the path of the file follows in the full text.
const QString kSaveFailed = q(" Die Datei konnte nicht gespeichert werden !");
const QString kReplace = q(" Die Datei ist schon vorhanden:");

// A writer of the project file that records its calls.
class RecordingProjectWriter : public ProjectWriter {
public:
    // Returns whatever result is set to, so a test can play a failed write without touching the
    // disk.
    bool projektspeichern(const QString& pfad, const QString& dname) override {
        calls.push_back({pfad, dname});
        return result;
    }
    struct Call {
        QString pfad, dname;
    };
    std::vector<Call> calls;
    bool result = true;
};
} // namespace

// The main road: an analysis typed into the main window, its header typed into the header dialog and
// saved, then read back with load_main into an empty window.
TEST_F(HeaderDialog, ATypedAnalysisSavedAndReadBackIntoAnEmptyWindowIsTheSame) {
    Werteingabe wf{errors};
    MainWindow w{s};
    // calc is built with the window, and the window is given calc afterwards through attach(), so
    // neither can be complete in a single step.
    subcalc calc{s, wf, messages, w};
    s.last_field = 0;
    w.attach(calc, wf, errors);
    // The main window has read the settings of the program folder.
    s.settings[skey::data_path] = dir.path();
    w.show();
    const struct {
        int ix;
        const char* typed;
    } inputs[] = {{1, "450"}, {2, "7,5"}, {3, "12"},  {5, "2"},   {6, "0,3"},
                  {23, "60"}, {20, "10"}, {25, "20"}, {26, "0,1"}};
    // Text1 is indexed by field number. Return finishes each entry, so the order of this list is
    // the order in which the values arrive.
    for (const auto& in : inputs) {
        QApplication::setActiveWindow(&w);
        w.Text1[in.ix]->setFocus();
        typeText(w.Text1[in.ix], q(in.typed));
        QTest::keyClick(w.Text1[in.ix], Qt::Key_Return);
    }
    // An entry of "0,1" is stored with four decimals. This checks that the typing really reached
    // the state before anything is saved.
    ASSERT_EQ(s.value_texts[field::fe], QStringLiteral("0,1000"));
    ASSERT_FALSE(s.value_texts[field::si].isEmpty());

    {
        // The inner block destroys the first dialog before the file is read back.
        Dateien d(s, messages, errors, &w);
        d.selectMode(Mode::save_analysis);
        // Queued before showModal, which returns only when the dialog closes; all typing therefore
        // happens inside this handler.
        ModalScript::expect([&](QDialog&) {
            QApplication::setActiveWindow(&d);
            typeText(d.Text1, q("Kühlkreis Süd"));
            typeText(d.Text2, QStringLiteral("P-17"));
            typeText(d.Text3, QStringLiteral("Vorlauf Kessel 2"));
            typeText(d.Text4, q("Stadtwerke Überlingen"));
            d.DTPicker1->setDate(QDate(2023, 5, 12));
            // The trailing blank is deliberate: the header must hold the remark trimmed.
            typeText(d.Text7, q("Probe trüb, bitte nachmessen "));
            // The chosen name has no extension; the file on disk gets ".vla", while the saved name
            // stays "Probe 1".
            FileDialogScript::expectSave(path(QStringLiteral("Probe 1")));
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        EXPECT_EQ(platform::showModal(d), QDialog::Accepted);
        EXPECT_FALSE(d.isVisible());
    }
    const platform::FileDialogCall& call = FileDialogScript::lastCall();
    EXPECT_EQ(call.kind, platform::FileDialogKind::save);
    EXPECT_EQ(call.folder, dir.path());
    EXPECT_EQ(call.request.filter, QStringLiteral("Veltrona-Dateien|*.vla"));
    EXPECT_EQ(call.request.defaultExtension, QStringLiteral("vla"));
    // After a successful write nothing counts as unsaved any more.
    EXPECT_FALSE(s.has_data);
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
    EXPECT_EQ(s.file_state[fstate::saved_name], QStringLiteral("Probe 1"));
    EXPECT_EQ(s.analysis_header[header::remark], q("Probe trüb, bitte nachmessen"));
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("Probe 1.vla"))));

    // A second state with its own windows shares nothing with the first except the file, so equal
    // values must have travelled through it.
    x_Modul_VL s2;
    Werteingabe wf2{errors};
    MainWindow w2{s2};
    // Set after the window is built, since building it reads the program folder's settings and
    // would replace the temporary path.
    s2.settings[skey::data_path] = dir.path();
    NachrichtDisplay messages2{s2, &w2};
    subcalc calc2{s2, wf2, messages2, w2};
    s2.last_field = 0;
    w2.attach(calc2, wf2, errors);
    Dateien d2(s2, messages2, errors, &w2);
    d2.selectMode(Mode::view_analysis);
    FileDialogScript::expectOpen(path(QStringLiteral("Probe 1.vla")));
    // f carries the mode in and the result out, as in the plain function.
    Value f = qint32(load_main);
    d2.dateiladen(f, &w2);
    EXPECT_EQ(valueToDouble(f), load_ok);

    for (int n = field::lf; n <= field::fe; ++n) {
        EXPECT_EQ(s2.value_texts[n], s.value_texts[n]) << n;
        EXPECT_EQ(s2.values[n], s.values[n]) << n;
    }
    for (int i = header::project; i <= header::remark; ++i)
        EXPECT_EQ(s2.analysis_header[i], s.analysis_header[i]) << i;
    EXPECT_EQ(s2.analysis_header[header::file_name], QStringLiteral("Probe 1"));

    // The caller recalculates after loading: both windows show the same.
    w.berechnen();
    w2.berechnen();
    for (int n = 0; n <= field::last; ++n) {
        // Not every field number has a box or a label, so empty slots are passed over.
        if (w.Text1[n]) EXPECT_EQ(w2.Text1[n]->text(), w.Text1[n]->text()) << n;
        if (w.Label2[n]) EXPECT_EQ(w2.Label2[n]->text(), w.Label2[n]->text()) << n;
    }
    // Guards the comparison above, which would also pass if both windows were blank.
    EXPECT_FALSE(w2.Text1[field::ph]->text().isEmpty());

    // d2 was built before the file was read, so the texts seen here were put into its boxes by the
    // load.
    ModalScript::expect([&](QDialog&) {
        EXPECT_EQ(d2.Text1->text(), q("Kühlkreis Süd"));
        EXPECT_EQ(d2.Text4->text(), q("Stadtwerke Überlingen"));
        EXPECT_EQ(d2.Text6->text(), QStringLiteral("15.05.2023"));
        EXPECT_EQ(d2.remark(), q("Probe trüb, bitte nachmessen"));
        EXPECT_EQ(d2.DTPicker1->date(), QDate(2023, 5, 12));
        EXPECT_TRUE(d2.DTPicker1->isVisible());
        EXPECT_FALSE(d2.DTPicker1->isEnabled());
        // View mode alone leaves the toggle visible; loading an analysis for the main window hides
        // it.
        EXPECT_FALSE(d2.Label8->isVisible());
        EXPECT_FALSE(d2.Command1->isVisible());
        EXPECT_FALSE(d2.Text1->isEnabled());
        EXPECT_FALSE(d2.Text7->isEnabled());
        EXPECT_TRUE(platform::pressButton(d2, QStringLiteral("zur Eingabemaske")));
    });
    EXPECT_EQ(platform::showModal(d2), QDialog::Rejected);
}

// One dialog per mode, because selectMode sets visibility, enabled state and save state together.
// Of the four modes only save_project changes the save state, from "1" to "projekt".
TEST_F(HeaderDialog, TheModes) {
    const struct Case {
        Mode mode;
        // The flags follow the order of the checks below: save button and editable boxes, sample
        // name, date caption, picker visible, picker enabled, date toggle, note. In save_project
        // the picker is enabled though hidden.
        bool save, sample, dateCaption, picker, pickerEnabled, toggle, note;
        const char* saveState;
    } cases[] = {
        {Mode::save_analysis, true, true, true, true, true, true, false, "1"},
        {Mode::save_project, true, false, false, false, true, true, false, "projekt"},
        {Mode::view_analysis, false, true, true, true, false, true, false, "1"},
        {Mode::view_project, false, true, false, true, false, false, true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        s.file_state[fstate::save_state] = QStringLiteral("1");
        Dateien d(s, messages, errors);
        d.selectMode(c.mode);
        showActive(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("  Daten - laden / speichern"));
        EXPECT_EQ(d.Command1->isVisible(), c.save);
        EXPECT_TRUE(d.Command2->isVisible());
        for (QWidget* box :
             {static_cast<QWidget*>(d.Text1), static_cast<QWidget*>(d.Text2), static_cast<QWidget*>(d.Text3),
              static_cast<QWidget*>(d.Text4), static_cast<QWidget*>(d.Text7)})
            EXPECT_EQ(box->isEnabled(), c.save);
        EXPECT_EQ(d.Label3->isVisible(), c.sample);
        EXPECT_EQ(d.Text3->isVisible(), c.sample);
        EXPECT_EQ(d.Label5->isVisible(), c.dateCaption);
        EXPECT_EQ(d.DTPicker1->isVisible(), c.picker);
        EXPECT_EQ(d.DTPicker1->isEnabled(), c.pickerEnabled);
        EXPECT_EQ(d.Label8->isVisible(), c.toggle);
        EXPECT_EQ(d.Label9->isVisible(), c.note);
        EXPECT_TRUE(d.Text6->isReadOnly());
        EXPECT_EQ(d.DTPicker1->maximumDate(), kToday);
        EXPECT_EQ(s.file_state[fstate::save_state], q(c.saveState));
    }
}

TEST_F(HeaderDialog, TheLoadStepShowsTheHeaderAndTodayAsCreationDate) {
    // Longer than typing could make it: a header from a file stays whole.
    s.analysis_header[header::project] = QString(60, u'P');
    // The header is filled before the dialog is built, since the constructor copies it into the
    // boxes.
    s.analysis_header[header::project_no] = QStringLiteral("17");
    s.analysis_header[header::sample_name] = QStringLiteral("Probe");
    s.analysis_header[header::client] = QStringLiteral("Kunde");
    s.analysis_header[header::sampling_date] = QStringLiteral("03.04.2022");
    s.analysis_header[header::creation_date] = QStringLiteral("01.01.2020");
    s.analysis_header[header::remark] = QStringLiteral("erste\r\nzweite\ndritte");
    Dateien d(s, messages, errors);
    EXPECT_EQ(d.Text1->text(), QString(60, u'P'));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("17"));
    EXPECT_EQ(d.Text3->text(), QStringLiteral("Probe"));
    EXPECT_EQ(d.Text4->text(), QStringLiteral("Kunde"));
    // The creation date of 01.01.2020 in the header is not shown: the box takes today, because
    // saving would create the file anew.
    EXPECT_EQ(d.Text6->text(), QStringLiteral("15.05.2023"));
    EXPECT_EQ(d.DTPicker1->date(), QDate(2022, 4, 3));
    EXPECT_TRUE(d.sampling_date_set);
    EXPECT_EQ(d.Label8->text(), q("löschen"));
    // The remark comes back with the line ends it came with, until the user changes it.
    EXPECT_EQ(d.remark(), QStringLiteral("erste\r\nzweite\ndritte"));
    showActive(d);
    // The cursor goes to the end first, so that the typed character is appended to the last line.
    d.Text7->moveCursor(QTextCursor::End);
    typeText(d.Text7, QStringLiteral("!"));
    // After an edit the text comes from the box and each line end becomes CR LF, including the one
    // that arrived as a bare LF.
    EXPECT_EQ(d.remark(), QStringLiteral("erste\r\nzweite\r\ndritte!"));
    EXPECT_TRUE(errors.reports.empty());
}

// February has no 31st, so the picker cannot take the date. The constructor reports one error
// instead of failing, leaves the sampling date unset and still fills in the creation date.
TEST_F(HeaderDialog, ASamplingDateThePickerCannotShowIsALoadStepError) {
    s.analysis_header[header::sampling_date] = QStringLiteral("31.02.2023");
    Dateien d(s, messages, errors);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].res, error_report);
    EXPECT_EQ(errors.reports[0].tz, QStringLiteral(" 13 dateien\\ps_formload"));
    EXPECT_FALSE(d.sampling_date_set);
    EXPECT_EQ(d.Text6->text(), QStringLiteral("15.05.2023"));
}

TEST_F(HeaderDialog, TheDateToggle) {
    Dateien d(s, messages, errors);
    d.selectMode(Mode::save_analysis);
    showActive(d);
    EXPECT_EQ(d.DTPicker1->date(), kToday);
    // Saving writes the boxes into the header before it asks for a path. A cancelled save
    // therefore shows which date would be stored, without a file and with the window still open.
    const auto savedDate = [&] {
        FileDialogScript::expectSaveCancelled();
        d.Command1->click();
        return s.analysis_header[header::sampling_date];
    };
    // With no date in the header the picker starts at today, and that day counts as set.
    EXPECT_EQ(savedDate(), QStringLiteral("15.05.2023"));

    QTest::mouseClick(d.Label8, Qt::LeftButton);
    EXPECT_EQ(d.Label8->text(), QStringLiteral("setzen"));
    EXPECT_FALSE(d.sampling_date_set);
    EXPECT_FALSE(d.DTPicker1->isVisible());
    // An unset date is stored as an empty text, which a later load shows as a hidden picker.
    EXPECT_EQ(savedDate(), QString());

    QTest::mouseClick(d.Label8, Qt::LeftButton);
    EXPECT_EQ(d.Label8->text(), q("löschen"));
    EXPECT_TRUE(d.DTPicker1->isVisible());
    d.DTPicker1->setDate(QDate(2023, 1, 9));
    EXPECT_EQ(savedDate(), QStringLiteral("09.01.2023"));
    // No later day than today can be chosen.
    d.DTPicker1->setDate(QDate(2024, 1, 1));
    // The picker's maximum is today, so 01.01.2024 is pulled back to 15.05.2023.
    EXPECT_EQ(d.DTPicker1->date(), kToday);
}

TEST_F(HeaderDialog, EnterMovesAlongTheChainAndPressesNoButtonFromABox) {
    for (const Mode mode : {Mode::save_analysis, Mode::save_project}) {
        Dateien d(s, messages, errors);
        d.selectMode(mode);
        showActive(d);
        d.Text1->setFocus();
        QList<QWidget*> expected = {d.Text2, d.Text3, d.Text4, d.Text7, d.Command1};
        // The sample name box is hidden in this mode, so Enter goes from Text2 straight to Text4.
        if (mode == Mode::save_project) expected.removeOne(d.Text3);
        for (QWidget* next : expected) {
            // The key goes to whatever has the focus, so one wrong step also upsets the steps
            // after it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
        // Enter left the remark box without putting a line break into it.
        EXPECT_EQ(d.Text7->toPlainText(), QString());
        // In a dialog, Enter could set off a default button; from the picker it must not, so the
        // window stays open.
        QTest::keyClick(d.DTPicker1, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // On the focused button itself Enter presses it.
        FileDialogScript::expectSaveCancelled();
        QTest::keyClick(d.Command1, Qt::Key_Return);
        // The scripted cancellation has been used up, which shows that Enter really pressed the
        // button.
        EXPECT_TRUE(FileDialogScript::empty());
    }
}

TEST_F(HeaderDialog, TheKeyFilterInTheBoxes) {
    Dateien d(s, messages, errors);
    d.selectMode(Mode::save_analysis);
    showActive(d);
    // Both kinds of box are covered, single-line and multi-line, because each needs the filter.
    for (QWidget* box :
         {static_cast<QWidget*>(d.Text1), static_cast<QWidget*>(d.Text4), static_cast<QWidget*>(d.Text7)}) {
        box->setFocus();
        // The quote, the tilde, ß, é, € and ł are dropped, while plain letters and the German
        // umlauts pass.
        typeText(box, q("a\"b~cßdÄÖÜäöüeé€łf"));
    }
    EXPECT_EQ(d.Text1->text(), q("abcdÄÖÜäöüef"));
    EXPECT_EQ(d.Text4->text(), q("abcdÄÖÜäöüef"));
    EXPECT_EQ(d.Text7->toPlainText(), q("abcdÄÖÜäöüef"));

    // A double quote pasted into a box never reaches the file.
    QApplication::clipboard()->setText(QStringLiteral("Nr. \"7\""));
    d.Text2->setFocus();
    QTest::keyClick(d.Text2, Qt::Key_V, Qt::ControlModifier);
    // Pasting sends no single characters, so the quotes must be removed on this path too; texts in
    // the file are delimited by double quotes.
    EXPECT_EQ(d.Text2->text(), QStringLiteral("Nr. 7"));
    FileDialogScript::expectSave(path(QStringLiteral("zitat.vla")));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_TRUE(contentOf(path(QStringLiteral("zitat.vla"))).contains("\r\n\"Nr. 7\"\r\n"));
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(HeaderDialog, ACancelledSaveDialogKeepsTheWindowOpenAndTheEditedHeader) {
    Dateien d(s, messages, errors);
    d.selectMode(Mode::save_analysis);
    showActive(d);
    typeText(d.Text1, QStringLiteral("  Neu  "));
    typeText(d.Text7, QStringLiteral(" Bemerkung "));
    FileDialogScript::expectSaveCancelled();
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    // The header keeps the trimmed entries although nothing was saved, so the user's edits survive
    // the cancellation in the state as well as in the window.
    EXPECT_EQ(s.analysis_header[header::project], QStringLiteral("Neu"));
    EXPECT_EQ(s.analysis_header[header::remark], QStringLiteral("Bemerkung"));
    EXPECT_EQ(s.analysis_header[header::creation_date], QStringLiteral("15.05.2023"));
    EXPECT_TRUE(s.has_data);
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
    // An empty folder proves that the cancelled save left no file behind, not even an empty one.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(HeaderDialog, AFailedWriteIsToldAndNothingCountsAsSaved) {
    Dateien d(s, messages, errors);
    d.selectMode(Mode::save_analysis);
    showActive(d);
    // The folder "fehlt" does not exist, so the file cannot be created.
    const QString target = path(QStringLiteral("fehlt/Probe.vla"));
    FileDialogScript::expectSave(target);
    QString shown;
    expectMessage(kSaveFailed, QStringLiteral("OK"), &shown);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_TRUE(shown.contains(target));
    EXPECT_TRUE(d.isVisible());
    // After a failure the data must still count as unsaved; otherwise it could be lost without a
    // question later.
    EXPECT_TRUE(s.has_data);
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
}

// The last extension of the chosen name is replaced: "Kessel 12.05.2023" loses ".2023" and becomes
// "Kessel 12.05.vla". The user picked a different name in the file dialog, so the dialog has to
// ask about the file that would really be overwritten.
TEST_F(HeaderDialog, AFileUnderTheReplacedExtensionIsNotReplacedWithoutAsking) {
    const QString written = path(QStringLiteral("Kessel 12.05.vla"));
    {
        QFile old(written);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    Dateien d(s, messages, errors);
    d.selectMode(Mode::save_analysis);
    showActive(d);

    FileDialogScript::expectSave(path(QStringLiteral("Kessel 12.05.2023")));
    QString shown;
    expectMessage(kReplace, QStringLiteral("Nein"), &shown);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_TRUE(shown.contains(written));
    // "Nein" keeps the old bytes, leaves the window open and clears nothing, so the user can
    // choose another name.
    EXPECT_EQ(contentOf(written), QByteArray("alt"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(s.has_data);
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));

    FileDialogScript::expectSave(path(QStringLiteral("Kessel 12.05.2023")));
    expectMessage(kReplace, QStringLiteral("Ja"));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    // The first line of the file keeps the full title, although the file on disk has the shorter
    // name.
    EXPECT_TRUE(contentOf(written).startsWith("\"Kessel 12.05.2023\"\r\n"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(s.has_data);

    // The name confirmed in the dialog, or one under which no file exists, is written without a question.
    s.has_data = true;
    Dateien again(s, messages, errors);
    showActive(again);
    // The chosen path is already the path written, so no message is queued here even though the
    // file exists.
    FileDialogScript::expectSave(written);
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    FileDialogScript::expectSave(path(QStringLiteral("Kessel 13.05.2023")));
    Dateien third(s, messages, errors);
    showActive(third);
    QTest::mouseClick(third.Command1, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Kessel 13.05.vla"))));
}

TEST_F(HeaderDialog, EscapeAndTheCloseBoxAreZurEingabemaske) {
    const struct {
        Mode mode;
        bool escape;
        const char* saveState;
    } cases[] = {
        {Mode::save_project, true, "abbruch"},
        {Mode::save_project, false, "abbruch"},
        {Mode::save_analysis, true, "1"},
        {Mode::view_analysis, false, "1"},
    };
    // Leaving by Escape or by the close box must behave alike. In save_project the state goes from
    // "projekt" to "abbruch", which tells the caller that the save was given up; the other modes
    // listed keep "1".
    for (const auto& c : cases) {
        s.file_state[fstate::save_state] = QStringLiteral("1");
        s.analysis_header[header::project] = QStringLiteral("alt");
        Dateien d(s, messages, errors);
        d.selectMode(c.mode);
        showActive(d);
        typeText(d.Text1, QStringLiteral("neu"));
        if (c.escape)
            QTest::keyClick(d.Text1, Qt::Key_Escape);
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(s.file_state[fstate::save_state], q(c.saveState));
        // Leaving without saving discards the typed text: only the save button moves the boxes
        // into the header.
        EXPECT_EQ(s.analysis_header[header::project], QStringLiteral("alt"));
    }
}

TEST_F(HeaderDialog, TheProjectSaveWritesThroughTheOverviewsWriter) {
    s.analysis_header[header::file_name] = QStringLiteral("Projekt Mai");
    RecordingProjectWriter writer;
    Dateien d(s, messages, errors);
    d.selectMode(Mode::save_project);
    // The dialog gets a plain pointer, so the writer is declared before it and outlives it.
    d.setProjectWriter(&writer);
    showActive(d);
    FileDialogScript::expectSave(path(QStringLiteral("Projekt Mai.txt")));
    QTest::mouseClick(d.Command1, Qt::LeftButton);

    const platform::FileDialogCall& call = FileDialogScript::lastCall();
    EXPECT_EQ(call.request.filter, QStringLiteral("Veltrona-Dateien|*.vlk"));
    EXPECT_EQ(call.request.defaultExtension, QStringLiteral("vlk"));
    // The file name from the header is offered as the suggestion in the save dialog.
    EXPECT_EQ(call.request.fileName, QStringLiteral("Projekt Mai"));
    ASSERT_EQ(writer.calls.size(), 1u);
    // The path gets the project extension in place of ".txt", while the title is handed on exactly
    // as chosen.
    EXPECT_EQ(writer.calls[0].pfad, path(QStringLiteral("Projekt Mai.vlk")));
    EXPECT_EQ(writer.calls[0].dname, QStringLiteral("Projekt Mai.txt"));
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
    EXPECT_FALSE(s.has_data);
    EXPECT_FALSE(d.isVisible());

    // A writer that fails is told like a failed analysis save.
    writer.result = false;
    Dateien failing(s, messages, errors);
    failing.selectMode(Mode::save_project);
    failing.setProjectWriter(&writer);
    showActive(failing);
    FileDialogScript::expectSave(path(QStringLiteral("Projekt Juni")));
    expectMessage(kSaveFailed, QStringLiteral("OK"));
    QTest::mouseClick(failing.Command1, Qt::LeftButton);
    EXPECT_TRUE(failing.isVisible());
    // selectMode set "projekt" again for this dialog, and the failed write leaves it there, so the
    // project still counts as waiting to be saved.
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("projekt"));
}

TEST_F(HeaderDialog, TheButtonsArePaintedInTheirLightYellow) {
    Dateien d(s, messages, errors);
    showActive(d);
    // Reads the pixels as painted, since a style may draw a button differently from the colour set
    // for it.
    const QImage shown = d.grab().toImage();
    // The sample point lies four pixels from the left edge at half height; mapTo converts it into
    // the coordinates of the dialog, of which the picture was taken.
    for (const QPushButton* b : {d.Command1, d.Command2})
        EXPECT_EQ(shown.pixelColor(b->mapTo(&d, QPoint(4, b->height() / 2))), QColor(255, 255, 192))
            << b->text().toStdString();
}
