/*
 * Drives the print dialog and the printout behind it, with a recorder in place of the printer. A
 * test fills the values and the header of the main window, queues what is done in the dialog and
 * in the print setup, and then triggers the print menu or calls showPrintDialog. Pressing
 * "drucken" writes the boxes back to the header in the shared state m.s, asks for the print setup
 * and prints. The tests then compare the recorded calls and m.s with what they expect.
 */
#include "fake_overview.h"
#include "print_dialog_fixture.h"
#include "support/print_setup_script.h"
#include "support/sample_files.h"
#include "ui/main/main_print.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

using PrintDialog = PrintingMainWindow<RecordingOutput>;

} // namespace

TEST_F(PrintDialog, DruckenPrintsTheTypedAnalysisUnderItsHeader) {
    typeAnalysis();
    fillHeader();
    // The dialog is modal and trigger does not return before it is closed, so its handler and the
    // print setup answer are queued first.
    expectDialog([](Drucker& d) {
        EXPECT_EQ(d.windowTitle(), q("   Drucker"));
        EXPECT_EQ(d.Command1->text(), q("Wasser - Analyse"));
        EXPECT_TRUE(platform::pressButton(d, q("drucken")));
    });
    PrintSetupScript::accept();
    m.w.mnu_drucken->trigger();
    EXPECT_EQ(output.recorder.text(), QString::fromUtf8(sampleFile("printout_analysis.txt")));
    EXPECT_TRUE(m.errors.reports.empty());
    EXPECT_EQ(m.s.print_settings[print_font], q("Arial"));
}

TEST_F(PrintDialog, TheOverviewPrintsInLandscapeWithItsLoadedColumnsSideBySide) {
    typeAnalysis();
    fillHeader();
    // Three analyses at headers 2, 5 and 8 under the names and units of the main window.
    FakeOverview overview;
    // The names and units are read from the main window before the columns are loaded, as this
    // step replaces the placeholders of the fake.
    overview.takeNamesAndUnits(MainWindowPrintout(m.w));
    // load copies the texts, so later entries do not reach a column already loaded. The pH of 7,2
    // shows up from header 5 on and the temperature of 40 only at header 8.
    overview.load(2, q(" vorlauf "), q("05.03.2024"), m.s.value_texts);
    enter(field::ph, q("7,2"));
    overview.load(5, q("ruecklauf"), q("12.11.2023"), m.s.value_texts);
    enter(field::temp, q("40"));
    overview.load(8, q("kessel_nachspeisung"), q("01.02.2024"), m.s.value_texts);
    expectDialog([](Drucker& d) {
        EXPECT_EQ(d.Command1->text(), q("Analysen Übersicht"));
        // The box and the label for the sample name are hidden for an overview, while the dialog
        // for one analysis shows them.
        EXPECT_TRUE(d.Text1[3]->isHidden());
        EXPECT_TRUE(d.Label3->isHidden());
        EXPECT_TRUE(platform::pressButton(d, q("drucken")));
    });
    PrintSetupScript::accept();
    // The fake overview is handed over in a direct call, because the print menu of the main window
    // prints the analysis.
    showPrintDialog({m.s, output, m.errors, nullptr, &overview}, print_overview, &m.w);
    EXPECT_EQ(output.recorder.text(), QString::fromUtf8(sampleFile("printout_overview.txt")));
    EXPECT_EQ(output.recorder.orientation(), orientation_landscape);
}

TEST_F(PrintDialog, TheDialogShowsTheHeaderOfTheCurrentAnalysis) {
    typeAnalysis();
    fillHeader();
    expectDialog([](Drucker& d) {
        EXPECT_EQ(d.Text1[1]->text(), q("05.03.2024"));
        EXPECT_TRUE(d.Text1[1]->isReadOnly());
        EXPECT_EQ(d.Text1[2]->text(), q("Heizkreis West"));
        EXPECT_EQ(d.Text1[3]->text(), q("Vorlauf Kessel 2"));
        // isHidden tells whether the control itself was hidden, whatever the state of the window
        // around it.
        EXPECT_FALSE(d.Text1[3]->isHidden());
        EXPECT_EQ(d.Text2[1]->text(), q("vorlauf.vla"));
        EXPECT_EQ(d.Text2[2]->text(), q("2"));
        EXPECT_EQ(d.Text5->text(), q("2"));
        EXPECT_EQ(d.Text4->toPlainText(), q("nach der Spuelung\nAnlage in Betrieb"));
        // The sampling date is kept for the page header but not shown.
        EXPECT_EQ(d.Text1[0]->text(), q("01.03.2024"));
        EXPECT_TRUE(d.Text1[0]->isHidden());
        EXPECT_TRUE(d.Label7->isHidden());
        EXPECT_EQ(d.Label1->text(), q(" Erstell-Datum  "));
        EXPECT_EQ(d.Label2->text(), q(" Projekt  "));
        EXPECT_EQ(d.Label3->text(), q(" Bezeichnung Probe  "));
        EXPECT_EQ(d.Label4->text(), q(" Bemerkung  "));
        // A handler has to end by closing the dialog, otherwise trigger would not return.
        EXPECT_TRUE(platform::pressButton(d, q("abbrechen")));
    });
    m.w.mnu_drucken->trigger();
}

TEST_F(PrintDialog, NothingToPrintShowsMessage12AndATotalHardnessAloneIsEnough) {
    QString text, title;
    // Here a message is expected instead of the dialog. Its text and title are stored through the
    // pointers, so they can be checked after trigger returns.
    answerMessageOk(&text, &title);
    m.w.mnu_drucken->trigger();
    EXPECT_TRUE(text.startsWith(q("Es sind keine Daten zum drucken  "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(q(" vorhanden ! "))) << text.toStdString();
    EXPECT_EQ(title, q("Datei"));
    EXPECT_TRUE(output.recorder.calls.isEmpty());

    enter(field::se, q("10"));
    const QString shown = m.w.Text1[field::se]->text();
    // With one value entered the dialog opens. It is cancelled, so this part shows only that the
    // value is enough and that its text is left alone.
    expectDialog([](Drucker& d) { EXPECT_TRUE(platform::pressButton(d, q("abbrechen"))); });
    m.w.mnu_drucken->trigger();
    EXPECT_EQ(m.w.Text1[field::se]->text(), shown) << "the test changes nothing";
}

// The edits are written back when "drucken" is pressed, before the print setup.
TEST_F(PrintDialog, ACancelledPrintSetupPrintsNothingAndKeepsTheEdits) {
    typeAnalysis();
    fillHeader();
    expectDialog([](Drucker& d) {
        // Focus and selection make the typed text replace the old one. The blanks around it are
        // typed on purpose, to see whether they survive the writing back.
        d.Text1[2]->setFocus();
        d.Text1[2]->selectAll();
        typeText(d.Text1[2], q(" Heizkreis Ost "));
        d.Text1[3]->clear();
        EXPECT_TRUE(platform::pressButton(d, q("drucken")));
    });
    PrintSetupScript::cancel();
    m.w.mnu_drucken->trigger();
    // A cancelled setup still leaves these two calls in the recorder, but no line of the page.
    EXPECT_EQ(output.recorder.calls, (QStringList{"cancel document", "end document"}));
    EXPECT_EQ(m.s.analysis_header[header::project], q(" Heizkreis Ost ")) << "written back untrimmed";
    EXPECT_EQ(m.s.analysis_header[header::sample_name], QString());
    // The remark was not edited but passes through the box, which separates lines by \n; the
    // header gets them back as \r\n.
    EXPECT_EQ(m.s.analysis_header[header::remark], q("nach der Spuelung\r\nAnlage in Betrieb"));
    EXPECT_TRUE(m.errors.reports.empty());
}

TEST_F(PrintDialog, AbbrechenEscapeAndTheCloseBoxWriteNothingBackAndPrintNothing) {
    fillHeader();
    // Without a value the menu would show the message about missing data and the dialog would not
    // open.
    enter(field::se, q("10"));
    const std::function<void(Drucker&)> leave[] = {
        [](Drucker& d) { EXPECT_TRUE(platform::pressButton(d, q("abbrechen"))); },
        [](Drucker& d) { QTest::keyClick(d.Text1[2], Qt::Key_Escape); },
        [](Drucker& d) { d.close(); },
    };
    for (const auto& action : leave) {
        expectDialog([&action](Drucker& d) {
            // Something is typed first, so that each way out has an edit to throw away. The header
            // therefore still reads "Heizkreis West" when the next way is tried.
            typeText(d.Text1[2], q("neu"));
            action(d);
            EXPECT_FALSE(d.isVisible());
        });
        m.w.mnu_drucken->trigger();
        EXPECT_EQ(m.s.analysis_header[header::project], q("Heizkreis West"));
    }
    EXPECT_TRUE(output.recorder.calls.isEmpty());
}

TEST_F(PrintDialog, TheBoxesRefuseWhatTheHeaderDialogRefusesAndPasteLosesItsDoubleQuotes) {
    fillHeader();
    enter(field::se, q("10"));
    // Both texts are emptied so that the boxes hold just what the handler types or pastes.
    m.s.analysis_header[header::project].clear();
    m.s.analysis_header[header::remark].clear();
    expectDialog([](Drucker& d) {
        // The double quote, the tilde and the sharp s are refused and the umlaut is taken. The
        // Return that follows adds nothing and leaves the dialog open.
        typeText(d.Text1[2], q("A\"b~ß\u00e4"));
        QTest::keyClick(d.Text1[2], Qt::Key_Return);
        EXPECT_EQ(d.Text1[2]->text(), q("Abä"));
        QTest::keyClick(d.Text4, Qt::Key_Return);
        EXPECT_EQ(d.Text4->toPlainText(), QString()) << "no line break is typed into the remark";
        QApplication::clipboard()->setText(q("\"Probe\" 7"));
        d.Text4->setFocus();
        QTest::keyClick(d.Text4, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.Text4->toPlainText(), q("Probe 7"));
        EXPECT_TRUE(platform::pressButton(d, q("abbrechen")));
    });
    m.w.mnu_drucken->trigger();
}

// The header holds remarks of up to 400 characters; the box limits only what is typed or pasted.
TEST_F(PrintDialog, ALongRemarkFromTheHeaderIsShownWrittenBackAndPrintedWhole) {
    fillHeader();
    enter(field::se, q("10"));
    const QString remark = QString(q("Wasser klar ")).repeated(33);
    // 12 characters times 33 make 396: within the 400 the header holds and far above the 60 that
    // can be typed. The assertion keeps a changed text from emptying the test of its point.
    ASSERT_EQ(remark.size(), 396);
    m.s.analysis_header[header::remark] = remark;
    expectDialog([&remark](Drucker& d) {
        EXPECT_EQ(d.Text4->toPlainText(), remark);
        typeText(d.Text4, q("x"));
        EXPECT_EQ(d.Text4->toPlainText(), remark) << "nothing can be added beyond the limit";
        EXPECT_TRUE(platform::pressButton(d, q("drucken")));
    });
    PrintSetupScript::accept();
    m.w.mnu_drucken->trigger();
    // The remark ends in a blank, which the header keeps; only the printed line is trimmed.
    EXPECT_EQ(m.s.analysis_header[header::remark], remark);
    EXPECT_EQ(output.recorder.calls.filter(q("Bemerkung")),
              QStringList{q("print tab 13 \"Bemerkung:\" tab 43 \"%1\"").arg(remark.trimmed())});
}

TEST_F(PrintDialog, TypingIntoAShortRemarkStopsAtSixtyCharacters) {
    fillHeader();
    enter(field::se, q("10"));
    m.s.analysis_header[header::remark] = q("kurz");
    expectDialog([](Drucker& d) {
        // The cursor goes to the end so that the letters follow "kurz". Of the 70 typed, 56 fit
        // after its 4 characters.
        d.Text4->moveCursor(QTextCursor::End);
        typeText(d.Text4, QString(70, QLatin1Char('a')));
        EXPECT_EQ(d.Text4->toPlainText().size(), 60);
        EXPECT_TRUE(platform::pressButton(d, q("abbrechen")));
    });
    m.w.mnu_drucken->trigger();
}

// A value still in its box is tested and taken in before the printout, so that it is not printed
// untested beside the results of the value before it.
TEST_F(PrintDialog, AValueTypedAndNotYetLeftIsTestedBeforeItIsPrinted) {
    typeAnalysis();
    // The window has to be active for its box to take the focus and the keys.
    activate();
    m.w.Text1[field::ph]->setFocus();
    m.w.Text1[field::ph]->selectAll();
    typeText(m.w.Text1[field::ph], q("7,2"));
    // Typing alone has not recalculated anything yet, so this is the result that belongs to the
    // old pH. It must differ once the menu has taken in the new one.
    const QString before = m.s.value_texts[field::ph25];
    pressPrint();
    PrintSetupScript::accept();
    m.w.mnu_drucken->trigger();
    EXPECT_EQ(m.s.value_texts[field::ph], q("7,2000"));
    EXPECT_NE(m.s.value_texts[field::ph25], before);
    const QStringList rows = output.recorder.calls.filter(q("tab 62"));
    // Values are printed right-aligned in 8 characters, so "7,2000" has two blanks in front.
    // Exactly one row may show it.
    EXPECT_EQ(rows.filter(q("\"  7,2000\"")).size(), 1);
    EXPECT_EQ(rows.filter(q("\"%1\"").arg(m.s.value_texts[field::ph25].rightJustified(8))).size(), 1);
}

// The program never sets portrait: an analysis after an overview keeps the landscape orientation.
TEST_F(PrintDialog, AnAnalysisAfterAnOverviewKeepsTheLandscapeOrientation) {
    enter(field::se, q("10"));
    FakeOverview overview;
    pressPrint();
    PrintSetupScript::accept();
    showPrintDialog({m.s, output, m.errors, nullptr, &overview}, print_overview, &m.w);
    // Only the calls are cleared, so the search below sees the second printout alone while the
    // recorder keeps its orientation.
    output.recorder.calls.clear();
    pressPrint();
    PrintSetupScript::accept();
    m.w.mnu_drucken->trigger();
    EXPECT_TRUE(output.recorder.calls.filter(q("orientation")).isEmpty());
    EXPECT_EQ(output.recorder.orientation(), orientation_landscape);
    // A landscape header has three empty lines.
    const QStringList calls = output.recorder.calls;
    // count and indexOf on a string list compare whole entries, so only bare "print" calls, the
    // empty lines, are counted ahead of the project line. The project is empty because the header
    // was not filled. If that line were missing, indexOf would give -1 and mid would take the
    // whole list.
    EXPECT_EQ(calls.mid(0, calls.indexOf(q("print tab 13 \"Projekt:\" tab 43 \"\""))).count(q("print")), 3);
}
