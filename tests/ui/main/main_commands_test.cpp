#include "files/analysis_file.h"
#include "files/dateien.h"
#include "files/settings_file.h"
#include "messages/nachricht.h"
#include "platform/platform.h"
#include "shared/fields.h"
#include "support/file_dialog_script.h"
#include "support/gui_state.h"
#include "support/main_window_chemistry.h"
#include "support/modal_script.h"
#include "support/sample_files.h"
#include "support/typing.h"
#include "ui/tools/dimum.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

const QString kSaveFirst = QStringLiteral(" Daten vorher speichern ?");
const QString kNoData = QStringLiteral("Es sind keine Daten zum speichern  ");

// The main window with the program's chemistry, shown and active, the intro over, its data folder a
// folder of the test's own.
struct ShownMainWindow : MainWindowWithChemistry {
    explicit ShownMainWindow(const QString& dataFolder) {
        s.last_field = 0;
        s.settings[skey::data_path] = dataFolder;
        w.show();
        activate();
        w.Text1[field::lf]->setFocus();
    }
    ~ShownMainWindow() { w.hide(); }

    // A message or dialog shown offscreen may leave the window inactive; a user has it active again
    // before typing on.
    void activate() {
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(w.isActiveWindow());
    }
    // Clicks into box ix and types over what it shows; the box keeps the focus.
    void type(int ix, const QString& keys) {
        activate();
        w.Text1[ix]->setFocus();
        w.Text1[ix]->selectAll();
        typeText(w.Text1[ix], keys);
    }
    void enter(int ix, const QString& keys) {
        type(ix, keys);
        QTest::keyClick(w.Text1[ix], Qt::Key_Return);
    }

    // Everything the window shows of the analysis: the boxes and the result labels, the two captions
    // of the chemistry included.
    QStringList shown() const {
        QStringList texts;
        for (int i = 0; i <= field::last; ++i) {
            if (w.Text1[i]) texts << QStringLiteral("%1 %2").arg(i).arg(w.Text1[i]->text());
            if (w.Label2[i]) texts << QStringLiteral("%1: %2").arg(i).arg(w.Label2[i]->text());
        }
        return texts;
    }
};

// The next message window shows `text` first and is answered with `press`.
void expectMessage(const QString& text, const QString& press) {
    ModalScript::expect([=](QDialog& d) {
        auto* n = qobject_cast<nachricht*>(&d);
        ASSERT_NE(n, nullptr) << d.windowTitle().toStdString();
        EXPECT_TRUE(n->Label6->text().startsWith(text)) << n->Label6->text().toStdString();
        EXPECT_TRUE(platform::pressButton(d, press));
    });
}

// The next modal window is the header dialog; the action works in it.
void expectHeaderDialog(std::function<void(Dateien&)> action) {
    ModalScript::expect([action](QDialog& d) {
        auto* h = qobject_cast<Dateien*>(&d);
        ASSERT_NE(h, nullptr) << d.windowTitle().toStdString();
        QApplication::setActiveWindow(h);
        action(*h);
    });
}

// The header dialog in save mode, saved as `path`.
void expectSavedAs(const QString& path) {
    expectHeaderDialog([path](Dateien& d) {
        EXPECT_FALSE(d.Command1->isHidden());
        FileDialogScript::expectSave(path);
        d.Command1->click();
    });
}

// The header dialog left with "zur Eingabemaske"; saveMode tells which mode it must be in.
void expectHeaderLeft(bool saveMode) {
    expectHeaderDialog([saveMode](Dateien& d) {
        EXPECT_EQ(d.Command1->isHidden(), !saveMode);
        EXPECT_EQ(d.DTPicker1->isEnabled(), saveMode);
        d.Command2->click();
    });
}

// An analysis file of the given value records under an empty header.
void writeAnalysis(const QString& path, const QByteArray& records) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"name\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"15.05.2023\"\r\n\"\"\r\n\"ende\"\r\n");
    file.write(records);
    file.write("999,0,0\r\n");
}

// The ways the user gives a command: the button "beenden", the menu items, the window's close box.
enum class Command { button, menuEnd, closeBox, load, restart, save };

bool isEnding(Command c) {
    return c == Command::button || c == Command::menuEnd || c == Command::closeBox;
}

// Gives the command; true when the window accepted being closed.
bool give(MainWindow& w, Command c) {
    switch (c) {
    case Command::button:
        w.Command2->click();
        return false;
    case Command::menuEnd:
        w.mnu_ende->trigger();
        return false;
    case Command::closeBox:
        return w.close();
    case Command::load:
        w.mnu_load->trigger();
        return false;
    case Command::restart:
        w.mnu_neustart->trigger();
        return false;
    case Command::save:
        w.mnu_save->trigger();
        return false;
    }
    return false;
}

class MenuCommands : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(data.path()).filePath(name); }
    // The sample analysis of the test data in the data folder: conductivity 350, pH 7.1234.
    QString sample() const {
        const QString p = path(QStringLiteral("sample.vla"));
        QFile file(p);
        if (!file.exists() && file.open(QIODevice::WriteOnly)) file.write(sampleFile("analysis.vla"));
        return p;
    }

    QTemporaryDir data;
    ShownMainWindow m{data.path()};
    x_Modul_VL& s = m.s;
    MainWindow& w = m.w;
};
} // namespace

// Every command that would give up the analysis asks first after a change, and only then. Going on
// means: the program ends, the chosen file is loaded, or the analysis is erased.
TEST_F(MenuCommands, EveryCommandThatGivesUpTheAnalysisAsksFirstAfterAChange) {
    enum class Answer { unchanged, yesSaved, yesLeft, no, cancel };
    const Command commands[] = {Command::button, Command::menuEnd, Command::closeBox, Command::load,
                                Command::restart};
    const Answer answers[] = {Answer::unchanged, Answer::yesSaved, Answer::yesLeft, Answer::no,
                              Answer::cancel};
    const QString file = sample();
    int n = 0;
    for (const Command c : commands) {
        for (const Answer a : answers) {
            SCOPED_TRACE(testing::Message()
                         << "command " << static_cast<int>(c) << ", answer " << static_cast<int>(a));
            GuiState::endProgramCalls = 0;
            ShownMainWindow session(data.path());
            if (a != Answer::unchanged) session.enter(field::lf, QStringLiteral("450"));
            const QString saved = path(QStringLiteral("gesichert %1.vla").arg(++n));
            switch (a) {
            case Answer::unchanged:
                break;
            case Answer::yesSaved:
                expectMessage(kSaveFirst, QStringLiteral("Ja"));
                expectSavedAs(saved);
                break;
            case Answer::yesLeft:
                expectMessage(kSaveFirst, QStringLiteral("Ja"));
                expectHeaderLeft(true);
                break;
            case Answer::no:
                expectMessage(kSaveFirst, QStringLiteral("Nein"));
                break;
            case Answer::cancel:
                expectMessage(kSaveFirst, QStringLiteral("abbrechen"));
                break;
            }
            const bool goesOn = a == Answer::unchanged || a == Answer::no;
            if (goesOn && c == Command::load) {
                FileDialogScript::expectOpen(file);
                expectHeaderLeft(false);
            }

            const bool closed = give(session.w, c);
            EXPECT_TRUE(ModalScript::empty());
            EXPECT_TRUE(FileDialogScript::empty());
            ModalScript::clear();
            FileDialogScript::clear();

            const bool ending = isEnding(c);
            EXPECT_EQ(GuiState::endProgramCalls, ending && goesOn ? 1 : 0);
            EXPECT_EQ(closed, c == Command::closeBox && goesOn);
            EXPECT_EQ(session.w.isVisible(), !closed);
            EXPECT_EQ(QFile::exists(saved), a == Answer::yesSaved);
            QString lf = a == Answer::unchanged ? QString() : QStringLiteral("450,0000");
            if (goesOn && c == Command::load) lf = QStringLiteral("350,0000");
            if (goesOn && c == Command::restart) lf.clear();
            EXPECT_EQ(session.s.value_texts[field::lf], lf);
            EXPECT_EQ(session.w.Text1[field::lf]->text(), lf);
            // Only a save, a load or a restart counts the change as done with.
            const bool settled = a == Answer::yesSaved || (goesOn && !ending);
            EXPECT_EQ(session.s.file_state[fstate::save_state],
                      settled || a == Answer::unchanged ? QString() : QStringLiteral("1"));
        }
    }
}

// The ending asks once: the program's ending closes every window, this one too, without asking again,
// and no tool window, nor any other window of the program, keeps it running.
TEST_F(MenuCommands, TheEndingClosesEveryWindowAndAsksOnce) {
    platform::setEndProgramHandler([] {
        ++GuiState::endProgramCalls;
        platform::closeEveryWindow();
    });
    const auto restore =
        qScopeGuard([] { platform::setEndProgramHandler([] { ++GuiState::endProgramCalls; }); });

    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        GuiState::endProgramCalls = 0;
        ShownMainWindow session(data.path());
        session.w.mnu2_tk_Click();
        QWidget other;
        other.show();
        session.enter(field::lf, QStringLiteral("450"));
        expectMessage(kSaveFirst, QStringLiteral("Nein"));
        if (closeBox)
            EXPECT_TRUE(session.w.close());
        else
            session.w.Command2->click();
        EXPECT_TRUE(ModalScript::empty());
        EXPECT_EQ(GuiState::endProgramCalls, 1);
        EXPECT_FALSE(session.w.isVisible());
        EXPECT_FALSE(other.isVisible());
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    }
}

// While the intro or the unit conversion waits, the main window is disabled; a close from the desktop
// would end the program behind them, and is refused without a question.
TEST_F(MenuCommands, ADisabledWindowRefusesToClose) {
    m.enter(field::lf, QStringLiteral("450"));

    w.Command1[field::lf]->click();
    ASSERT_NE(w.unitWindow(), nullptr);
    ASSERT_FALSE(w.isEnabled());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    w.unitWindow()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    s.last_field = startup_pending;
    w.Form_Activate();
    ASSERT_NE(w.intro(), nullptr);
    ASSERT_FALSE(w.isEnabled());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(GuiState::endProgramCalls, 0);
    w.intro()->Command1[2]->click();

    // Usable again, the window asks.
    expectMessage(kSaveFirst, QStringLiteral("abbrechen"));
    EXPECT_FALSE(w.close());
    EXPECT_EQ(s.value_texts[field::lf], QStringLiteral("450,0000"));
}

// Choosing a menu item does not leave the box: a value still in it is tested and counted as a change
// before the command acts, as leaving the box would.
TEST_F(MenuCommands, AValueStillInItsBoxIsTakenInBeforeTheCommand) {
    for (const Command c :
         {Command::menuEnd, Command::closeBox, Command::load, Command::restart, Command::save}) {
        SCOPED_TRACE(static_cast<int>(c));
        ShownMainWindow session(data.path());
        session.type(field::lf, QStringLiteral("450"));
        ASSERT_TRUE(session.s.edit_flag);
        if (c == Command::save)
            expectHeaderLeft(true);
        else
            expectMessage(kSaveFirst, QStringLiteral("abbrechen"));
        EXPECT_FALSE(give(session.w, c));
        EXPECT_TRUE(ModalScript::empty());
        ModalScript::clear();
        EXPECT_EQ(GuiState::endProgramCalls, 0);
        EXPECT_FALSE(session.s.edit_flag);
        EXPECT_EQ(session.s.value_texts[field::lf], QStringLiteral("450,0000"));
        EXPECT_EQ(session.w.Text1[field::lf]->text(), QStringLiteral("450,0000"));
        EXPECT_EQ(session.s.file_state[fstate::save_state], QStringLiteral("1"));
    }
}

// The main road: an analysis typed, saved from the menu with its header, the program restarted, the
// file loaded back: every text of the window and of the header is the same again.
TEST_F(MenuCommands, ATypedAnalysisSavedRestartedAndLoadedBackShowsEveryTextAgain) {
    platform::setToday(QDate(2023, 5, 15));
    const struct {
        int ix;
        const char* typed;
    } inputs[] = {{1, "450"}, {2, "7,5"}, {3, "12"},  {5, "2"},   {6, "0,3"},
                  {23, "60"}, {20, "10"}, {25, "20"}, {26, "0,1"}};
    for (const auto& in : inputs)
        m.enter(in.ix, q(in.typed));
    ASSERT_FALSE(w.Label2[field::si]->text().isEmpty());
    ASSERT_FALSE(w.Label2[20]->text().isEmpty());
    const QStringList typedAnalysis = m.shown();

    expectHeaderDialog([&](Dateien& d) {
        typeText(d.Text1, q("Kühlkreis Süd"));
        typeText(d.Text3, QStringLiteral("Vorlauf"));
        d.DTPicker1->setDate(QDate(2023, 5, 12));
        typeText(d.Text7, QStringLiteral("nachmessen"));
        FileDialogScript::expectSave(path(QStringLiteral("Kessel 1")));
        d.Command1->click();
    });
    w.mnu_save->trigger();
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("Kessel 1.vla"))));
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
    const auto header = s.analysis_header;

    // Saved, the restart asks nothing.
    w.mnu_neustart->trigger();
    for (int i = 0; i <= field::last; ++i) {
        if (w.Text1[i]) EXPECT_EQ(w.Text1[i]->text(), QString()) << i;
        if (w.Label2[i]) EXPECT_EQ(w.Label2[i]->text(), QString()) << i;
    }

    FileDialogScript::expectOpen(path(QStringLiteral("Kessel 1.vla")));
    expectHeaderDialog([](Dateien& d) {
        EXPECT_TRUE(d.Command1->isHidden());
        EXPECT_FALSE(d.DTPicker1->isEnabled());
        EXPECT_FALSE(d.Text1->isEnabled());
        EXPECT_EQ(d.Text1->text(), q("Kühlkreis Süd"));
        EXPECT_EQ(d.Text3->text(), QStringLiteral("Vorlauf"));
        EXPECT_EQ(d.DTPicker1->date(), QDate(2023, 5, 12));
        EXPECT_EQ(d.remark(), QStringLiteral("nachmessen"));
        d.Command2->click();
    });
    w.mnu_load->trigger();
    EXPECT_EQ(m.shown(), typedAnalysis);
    for (int i = header::project; i <= header::remark; ++i)
        EXPECT_EQ(s.analysis_header[i], header[i]) << i;
    EXPECT_EQ(s.analysis_header[header::file_name], QStringLiteral("Kessel 1"));
    EXPECT_EQ(s.file_state[fstate::save_state], QString());

    // Nothing changed since the load: the program ends without a question.
    w.Command2->click();
    EXPECT_EQ(GuiState::endProgramCalls, 1);
}

// A name that names no file brings the open dialog back, until the user picks a file or cancels.
TEST_F(MenuCommands, TheOpenDialogComesBackUntilAFileIsPicked) {
    FileDialogScript::expectOpen(path(QStringLiteral("fehlt 1.vla")));
    FileDialogScript::expectOpen(path(QStringLiteral("fehlt 2.vla")));
    FileDialogScript::expectOpen(sample());
    expectHeaderLeft(false);
    w.mnu_load->trigger();
    EXPECT_EQ(s.value_texts[field::lf], QStringLiteral("350,0000"));
    EXPECT_EQ(w.Text1[field::ph]->text(), QStringLiteral("7,1234"));

    FileDialogScript::expectOpen(path(QStringLiteral("fehlt 3.vla")));
    FileDialogScript::expectOpenCancelled();
    w.mnu_load->trigger();
    EXPECT_EQ(s.value_texts[field::lf], QStringLiteral("350,0000"));
}

// The recalculation after a load runs as for an analysis without a field handled last: the hardness
// balance of the field typed before must neither erase the calcium typed beside it after a cancelled
// load, nor the calcium and magnesium of the file after a load.
TEST_F(MenuCommands, TheRecalculationAfterALoadKeepsTheHardnessAsItIs) {
    m.enter(field::ca, QStringLiteral("60"));
    m.enter(field::se, QStringLiteral("15"));
    ASSERT_EQ(s.last_field, field::se);
    ASSERT_FALSE(s.value_texts[field::mg].isEmpty());
    const QStringList typed = m.shown();

    expectMessage(kSaveFirst, QStringLiteral("Nein"));
    FileDialogScript::expectOpenCancelled();
    w.mnu_load->trigger();
    EXPECT_EQ(m.shown(), typed);
    EXPECT_EQ(s.value_texts[field::ca], QStringLiteral("60,0"));
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));

    m.enter(field::se, QStringLiteral("16"));
    const QString file = path(QStringLiteral("haerte.vla"));
    writeAnalysis(file, "20,12,\"12,0000\"\r\n23,50,\"50,0000\"\r\n24,20,\"20,0000\"\r\n");
    expectMessage(kSaveFirst, QStringLiteral("Nein"));
    FileDialogScript::expectOpen(file);
    expectHeaderLeft(false);
    w.mnu_load->trigger();
    EXPECT_EQ(w.Text1[field::se]->text(), QStringLiteral("12,0"));
    EXPECT_EQ(w.Text1[field::ca]->text(), QStringLiteral("50,0"));
    EXPECT_EQ(w.Text1[field::mg]->text(), QStringLiteral("20,0"));
}

TEST_F(MenuCommands, ARunTimeErrorInTheLoadIsReportedAndEndsTheCommand) {
    // A Ks4,3 no titration gives: its hydrogen carbonate is beyond the range of every stored value.
    const QString file = path(QStringLiteral("riesig.vla"));
    writeAnalysis(file, "2,7.5,\"7,5000\"\r\n3,20,\"20,0000\"\r\n5,900000000000000,\"9E14\"\r\n"
                        "6,0.3,\"0,3000\"\r\n");
    FileDialogScript::expectOpen(file);
    expectHeaderLeft(false);
    w.mnu_load->trigger();
    ASSERT_EQ(m.errors.reports.size(), 1u);
    EXPECT_EQ(m.errors.reports[0].res, error_report);
    EXPECT_EQ(m.errors.reports[0].tz, QStringLiteral(" 6 ps_mnudladen"));
}

// NEUSTART erases the analysis with its header and the unit table, keeps the overview, the pK values
// and the print settings, and reads the settings file again, as it stands now.
TEST_F(MenuCommands, NeustartStartsAgainWithTheSettingsReadAnew) {
    m.enter(field::lf, QStringLiteral("450"));
    m.enter(field::ph, QStringLiteral("8,5"));
    m.enter(field::temp, QStringLiteral("12"));
    m.enter(field::ks82, QStringLiteral("0,2"));
    m.enter(field::ks43, QStringLiteral("2"));
    ASSERT_FALSE(w.Label2[20]->text().isEmpty());
    ASSERT_FALSE(w.Label2[21]->text().isEmpty());
    ASSERT_TRUE(w.Text1[field::kb82]->isReadOnly());
    s.analysis_header[header::project] = QStringLiteral("alt");
    s.unit_table(3, 2) = 7.5;
    s.overview_texts[field::lf] = QStringLiteral("999");
    s.print_settings[print_font] = QStringLiteral("Arial");
    const auto pk = s.pk_values;
    ASSERT_NE(pk[1], 0.0);

    const QString ini = SettingsFile::filePath(s);
    const auto removeIni = qScopeGuard([ini] { QFile::remove(ini); });
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("5,\"Wasserlabor \"\r\n6,\"Am Hafen 3\"\r\n7,\"\"\r\n8,\"\"\r\n10,\"/neu/daten\"\r\n");
    }

    expectMessage(kSaveFirst, QStringLiteral("Nein"));
    w.mnu_neustart->trigger();

    for (int i = 0; i <= field::last; ++i) {
        EXPECT_EQ(s.value_texts[i], QString()) << i;
        EXPECT_TRUE(s.values[i].isZero()) << i;
        if (w.Text1[i]) EXPECT_EQ(w.Text1[i]->text(), QString()) << i;
        if (w.Label2[i]) EXPECT_EQ(w.Label2[i]->text(), QString()) << i;
    }
    EXPECT_FALSE(w.Text1[field::kb82]->isReadOnly());
    EXPECT_EQ(s.analysis_header[header::project], QString());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.unit_table(3, 2)));
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
    EXPECT_FALSE(s.edit_flag);
    EXPECT_FALSE(s.has_data);
    EXPECT_EQ(s.last_field, 0);
    EXPECT_EQ(s.overview_texts[field::lf], QStringLiteral("999"));
    EXPECT_EQ(s.print_settings[print_font], QStringLiteral("Arial"));
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(s.pk_values[i], pk[i]) << i;
    EXPECT_EQ(s.settings[skey::data_path], QStringLiteral("/neu/daten"));
    EXPECT_EQ(s.settings[skey::company_line], QStringLiteral("Wasserlabor Am Hafen 3"));
}

TEST_F(MenuCommands, DatenSpeichernSavesOnlyAnAnalysisThatHoldsSomething) {
    expectMessage(kNoData, QStringLiteral("OK"));
    w.mnu_save->trigger();
    EXPECT_TRUE(ModalScript::empty());

    m.enter(field::cl, QStringLiteral("20"));
    expectSavedAs(path(QStringLiteral("Chlorid")));
    w.mnu_save->trigger();
    EXPECT_TRUE(QFile(path(QStringLiteral("Chlorid.vla"))).exists());
    EXPECT_FALSE(s.has_data);
    EXPECT_EQ(s.file_state[fstate::save_state], QString());
}

TEST_F(MenuCommands, TheManualIsOpenedWhenItIsAFileBesideTheProgram) {
    QTemporaryDir folder;
    s.app_path = QDir::toNativeSeparators(folder.path());
    const QString manual = QDir(folder.path()).filePath(QStringLiteral("hb_vlrn.pdf"));

    w.mnu2_handbuch->trigger();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("hb_vlrn.pdf")));
    w.mnu2_handbuch->trigger();
    EXPECT_TRUE(GuiState::openedDocuments.isEmpty());

    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("hb_vlrn.pdf")));
    {
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    w.mnu2_handbuch->trigger();
    EXPECT_EQ(GuiState::openedDocuments, QStringList{QDir::toNativeSeparators(manual)});
}

// The manual the menu opens is built beside the program.
TEST(Manual, TheProgramIsBuiltWithItsManual) {
    QFile file(QStringLiteral(VELTRONA_MANUAL));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The whole manual, not a title page alone: every page object is "/Type /Page" on a line of its own.
    EXPECT_GE(pdf.count("/Type /Page\n"), 3);
}
