/*
 * Exercises the window that sets up to eight saved analyses side by side in a grid, first over a
 * main window of its own and at the end inside the whole program. A click on a header loads one
 * file into the grid column below it, and the buttons clear, print, save or reload the set as a
 * project. File dialogs, header dialogs and messages are answered from scripts, which must be
 * queued before the click that needs them, because the click runs those dialogs to their end
 * before it returns. The grid texts, the header tags and colours and the shared state `s` are then
 * compared with the expected values.
 */
#include "files/analysen.h"
#include "files/analysis_file.h"
#include "files/dateien.h"
#include "messages/message_tables.h"
#include "platform/platform.h"
#include "printing/drucker.h"
#include "shared/fields.h"
#include "support/fakes.h"
#include "support/file_dialog_script.h"
#include "support/main_window_chemistry.h"
#include "support/modal_script.h"
#include "support/print_setup_script.h"
#include "support/sample_files.h"
#include "support/sample_overview.h"
#include "support/typing.h"
#include "ui/main/main_window.h"
#include "ui/main/program.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {
using platform::twipsRect;
using platform::twipsToPixels;

// Decodes the literal as UTF-8, so that umlauts, µ and ° in captions and file names arrive as
// single characters.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// A fixed day in place of the clock, so that a run gives the same result on whatever date it takes
// place.
const QDate kToday(2023, 6, 20);
const QColor kGrey(224, 224, 224);
const QColor kGreen(128, 255, 128);
const QColor kBlue(0, 0, 255);
// Grid rows between the groups of quantities; they hold no name, no unit and no value.
constexpr int kSeparatingRows[] = {7, 15, 19};

// Differs from the captions of a new window in its blanks (three between the words), so a
// comparison with it tells an emptied header from one that has not been used yet.
const QString kEmptied = QStringLiteral("   Analyse   laden");
const QString kBack = QStringLiteral("zur Eingabemaske");
const QString kProjectSaved = QStringLiteral("Die Dateien wurden als  \n\rProjekt gespeichert !");
const QString kClearAll = QStringLiteral("Alle Einträge werden gelöscht !");

QColor background(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// An analysis file as the header dialog writes it, saved on `date`.
QString writeAnalysis(const QString& file, const QString& date, std::span<const Quantity> quantities) {
    // A state of its own, so that writing the sample file leaves the state under test as it was.
    x_Modul_VL a;
    a.analysis_header[header::project] = QStringLiteral("Heizung");
    a.analysis_header[header::client] = QStringLiteral("Stadtwerke");
    a.analysis_header[header::creation_date] = date;
    // Only the listed quantities get a text; the other fields go into the file as a new state
    // holds them.
    for (const Quantity& v : quantities)
        a.value_texts[v.field] = q(v.text);
    // A failed write marks the test as failed but does not stop it; the path is returned all the
    // same.
    EXPECT_TRUE(dateispeichern(a, file, fileTitleOf(file)));
    return file;
}

// The overview over a main window of its own: its messages recorded and answered from a script, the
// header dialogs and the file dialogs answered through the platform layer.
class Overview : public ::testing::Test {
protected:
    // The members, the window included, already exist when this body runs. The data folder and the
    // date are therefore set after the window is built but before it is shown and used.
    Overview() {
        s.settings[skey::data_path] = dir.folder();
        platform::setToday(kToday);
        w->show();
        // Called directly because the names and units are copied on activation, and the tests must
        // not depend on when the desktop activates the window.
        w->Form_Activate();
    }
    // The QPointer does not own the window, so it is deleted here, while the main window, the
    // messages and the error report it was given still exist. If a test has already closed it, the
    // pointer is null and the delete does nothing.
    ~Overview() override {
        delete w;
        // Checked after the delete, so an error reported while the window is being destroyed fails
        // the test too.
        EXPECT_TRUE(errors.reports.empty());
    }

    QString path(const QString& name) const { return dir.path(name); }
    QString fileA() {
        return writeAnalysis(path(q("Kühlkreis Süd.vla")), QStringLiteral("15.05.2023"), kAnalysisA);
    }
    QString fileB() {
        return writeAnalysis(path(QStringLiteral("Probe 2.vla")), QStringLiteral("16.05.2023"), kAnalysisB);
    }
    QString fileC() {
        return writeAnalysis(path(QStringLiteral("Probe 3.vla")), QStringLiteral("17.05.2023"), kAnalysisC);
    }

    // Goes through the item pointer, which QTableWidget returns as null for a cell that was not
    // given an item. Cells that show nothing must therefore still have an item with an empty text.
    QString cell(int row, int column) const { return w->MSFlexGrid1->item(row, column)->text(); }
    // The 25 texts from the date in row 0 down to row 24. An unused column therefore equals
    // QStringList(25), a list of 25 empty strings.
    QStringList column(int gridColumn) const {
        QStringList cells;
        for (int row = 0; row <= 24; ++row)
            cells << cell(row, gridColumn);
        return cells;
    }
    bool enabled(int button) const { return w->Command1[button]->isEnabled(); }

    // A click on header k that loads `file`; the header dialog that shows its header is closed.
    void load(int k, const QString& file) {
        // The file dialog comes first and the header dialog follows once the file has been read.
        // Header k fills grid column k + 1, because columns 0 and 1 hold the names and the units:
        // header 1 fills column 2, header 8 fills column 9.
        FileDialogScript::expectOpen(file);
        ModalScript::expectButton(kBack);
        QTest::mouseClick(w->Label1[k], Qt::LeftButton);
    }
    // "speichern als Projekt" with the project saved as `file` from the header dialog.
    void saveProject(const QString& file) {
        // The file dialog opens from the "speichern" button of the header dialog, so its answer is
        // queued inside the handler, just before that button is pressed.
        ModalScript::expect([file](QDialog& d) {
            FileDialogScript::expectSave(file);
            EXPECT_TRUE(platform::pressButton(d, QStringLiteral("speichern")));
        });
        w->Command1[4]->click();
    }

    // The order of these members matters: the messages, the main window and the overview are built
    // from `s`, and the overview also takes `main`, `messages` and `errors`, so each must be
    // declared after what it uses.
    TestFolder dir;
    x_Modul_VL s;
    RecordingErrorReport errors;
    RecordingMessageDisplay messages{s};
    MainWindow main{s};
    // A QPointer turns null when the window is destroyed, which lets a test see that closing has
    // deleted it and keeps the destructor from deleting it twice.
    QPointer<analysen> w = new analysen(s, main, messages, errors);
};

// Fixes the look of the window before anything is loaded: sizes given in twips, colours,
// alignments, captions and which buttons can be used.
TEST_F(Overview, TheWindowAsItIsCreated) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("      Analysen-Übersicht     "));
    EXPECT_EQ(w->Label4->text(), q("Analysen-Übersicht"));
    EXPECT_EQ(w->Label4->font().pointSizeF(), 36);
    EXPECT_EQ(w->Label4->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(w->Label4->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(background(w->Frame2), QColor(192, 255, 192));

    const QTableWidget* g = w->MSFlexGrid1;
    EXPECT_EQ(g->geometry(), twipsRect(400, 1700, 11920, 7540));
    ASSERT_EQ(g->rowCount(), 25);
    ASSERT_EQ(g->columnCount(), 10);
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(g->columnWidth(0), twipsToPixels(2900));
    EXPECT_EQ(g->columnWidth(1), twipsToPixels(900));
    // Columns 2 to 9 take the eight analyses. Row 0 holds the date, left-aligned in small blue
    // type, and the values below it are right-aligned.
    for (int c = 2; c <= 9; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g->columnWidth(c), twipsToPixels(1000));
        EXPECT_EQ(g->item(0, c)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        EXPECT_EQ(g->item(0, c)->font().pointSizeF(), 7);
        EXPECT_EQ(g->item(0, c)->foreground().color(), kBlue);
        for (int row = 1; row <= 24; ++row)
            EXPECT_EQ(g->item(row, c)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter)) << row;
        EXPECT_EQ(column(c), QStringList(25));
    }
    for (int row = 0; row <= 24; ++row)
        EXPECT_EQ(g->item(row, 1)->textAlignment(), int(Qt::AlignCenter)) << row;
    EXPECT_EQ(g->item(0, 0)->foreground().color(), kBlue);

    // Slot 0 is a placeholder so that the index equals the header number. The captions differ in
    // their blanks: header 1 ends with one, and headers 3 to 8 have two between the words.
    const char* captions[] = {nullptr,
                              "   Analyse laden ",
                              "   Analyse laden",
                              "  Analyse  laden",
                              "  Analyse  laden",
                              "  Analyse  laden",
                              "  Analyse  laden",
                              "  Analyse  laden",
                              "  Analyse  laden"};
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const ColumnHeader* h = w->Label1[k];
        EXPECT_EQ(h->text(), q(captions[k]));
        EXPECT_EQ(h->Tag, QString());
        EXPECT_EQ(background(h), kGrey);
        EXPECT_EQ(h->palette().color(QPalette::WindowText), kBlue);
        EXPECT_EQ(h->toolTip(), q(" click -  für Analysen-Datei öffnen  "));
        EXPECT_EQ(h->parentWidget(), w->Frame2);
        // Directly above its grid column.
        const QRect above = h->geometry().translated(w->Frame2->pos());
        // columnViewportPosition counts from the inside of the grid, so the grid's left edge and
        // its frame are added to compare it with the header. For header 1 the names (2900 twips)
        // and the units (900 twips) lie to the left, so it starts about 3800 twips into the grid.
        const int columnLeft = g->x() + g->frameWidth() + g->columnViewportPosition(k + 1);
        EXPECT_EQ(above.left(), columnLeft);
        EXPECT_LE(above.right(), columnLeft + g->columnWidth(k + 1));
        EXPECT_EQ(above.height(), twipsToPixels(435));
        // The header must end above the grid without overlapping it, yet leave a gap of at most
        // 100 twips.
        EXPECT_LT(above.bottom(), g->y());
        EXPECT_GE(above.bottom(), g->y() - twipsToPixels(100));
    }

    // The five buttons share top, width and height and differ in their left edge. Printing and
    // saving start disabled because nothing is loaded, while clearing starts enabled.
    const struct {
        const char* text;
        int left;
        bool enabled;
    } buttons[] = {{" << schliessen", 450, true},
                   {"alle Einträge  löschen", 2837, true},
                   {"ausdrucken ", 5224, false},
                   {"speichern als Projekt", 7611, false},
                   {"Projekt laden", 10000, true}};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->Command1[i]->text(), q(buttons[i - 1].text));
        EXPECT_EQ(w->Command1[i]->geometry(), twipsRect(buttons[i - 1].left, 9360, 2300, 360));
        EXPECT_EQ(w->Command1[i]->isEnabled(), buttons[i - 1].enabled);
    }
}

// Compares each row with the captions of the main window instead of fixed texts, then checks a few
// rows literally so that an empty caption on both sides cannot pass unnoticed.
TEST_F(Overview, NamesAndUnitsOfTheMainWindowInEveryRow) {
    const QTableWidget* g = w->MSFlexGrid1;
    EXPECT_EQ(cell(0, 0), QStringLiteral("Probe-Datum"));
    EXPECT_EQ(cell(0, 1), QString());
    for (const auto& [f, row] : kOverviewRows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, 0), main.Label5[f]->text());
        // Where the main window has no unit button for a quantity the pointer is null, and the
        // unit comes from the label instead.
        EXPECT_EQ(cell(row, 1), main.Command1[f] ? main.Command1[f]->text() : main.Label3[f]->text());
        EXPECT_EQ(g->rowHeight(row), twipsToPixels(300));
    }
    EXPECT_EQ(g->rowHeight(0), twipsToPixels(300));
    // Units from the unit buttons and from the unit labels of the rows without one.
    EXPECT_EQ(cell(1, 0), q("Leitfähigkeit  gemessen"));
    EXPECT_EQ(cell(1, 1), q("µS/cm"));
    EXPECT_EQ(cell(9, 0), q("Karbonathärte"));
    EXPECT_EQ(cell(9, 1), q("°d"));
    EXPECT_EQ(cell(21, 1), QStringLiteral("mg/l"));
    EXPECT_EQ(cell(24, 0), QStringLiteral("Sättigungs-Index"));
    for (int row : kSeparatingRows)
        for (int c = 0; c <= 9; ++c)
            EXPECT_EQ(cell(row, c), QString()) << row << " " << c;
    // The pH from conductivity has no row.
    for (int row = 0; row <= 24; ++row)
        EXPECT_NE(cell(row, 0), main.Label5[field::ph_lf]->text()) << row;

    // The next activation takes the captions the main window has then.
    main.Label5[field::lf]->setText(QStringLiteral("Leitwert"));
    main.Command1[field::lf]->setText(QStringLiteral("mS/m"));
    main.Label3[field::si]->setText(QStringLiteral("-"));
    // Activates the window through Qt rather than by calling Form_Activate, which shows that an
    // ordinary activation refreshes the captions. The assertion below ends the test if the window
    // did not become active.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(w->isActiveWindow());
    EXPECT_EQ(cell(1, 0), QStringLiteral("Leitwert"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("mS/m"));
    EXPECT_EQ(cell(24, 1), QStringLiteral("-"));
}

// Captions of a main window whose rows from calcium on cannot be read.
class BrokenCaptions : public MainRowCaptions {
public:
    // Throws for the fields from ca to fe, as an access to a control that does not exist would,
    // while the other fields get a name that carries their number.
    QString quantityCaption(int f) const override {
        if (f >= field::ca && f <= field::fe) throw RuntimeError(rt::subscript_out_of_range);
        return QStringLiteral("Name %1").arg(f);
    }
    // An empty optional means that the quantity has no unit button; the overview then asks
    // unitLabelCaption. The two different words show in the grid which way was taken: "Knopf" from
    // the button, "Einheit" from the label.
    std::optional<QString> unitButtonCaption(int f) const override {
        if ((f >= field::ph_kskb && f <= field::si) || f == field::kh || f == field::nkh) return std::nullopt;
        return QStringLiteral("Knopf");
    }
    QString unitLabelCaption(int) const override { return QStringLiteral("Einheit"); }
};

// The captions are copied row by row. The exception at row 11 ends the copying, what was written
// before it stays, and nothing is reported as an error.
TEST_F(Overview, AFailureWhileCopyingTheCaptionsEndsTheCopying) {
    BrokenCaptions broken;
    // A second window next to the one of the fixture, whose destructor does not know it; it is
    // therefore deleted at the end of the test.
    QPointer<analysen> other = new analysen(s, broken, messages, errors);
    // A marker in the first row that fails: it must still be there afterwards, neither overwritten
    // nor emptied.
    other->MSFlexGrid1->item(11, 0)->setText(QStringLiteral("vorher"));
    other->Form_Activate();
    const auto at = [&](int row, int c) { return other->MSFlexGrid1->item(row, c)->text(); };
    EXPECT_EQ(at(10, 0), QStringLiteral("Name 22"));
    EXPECT_EQ(at(10, 1), QStringLiteral("Einheit"));
    EXPECT_EQ(at(9, 1), QStringLiteral("Einheit"));
    EXPECT_EQ(at(8, 1), QStringLiteral("Knopf"));
    EXPECT_EQ(at(11, 0), QStringLiteral("vorher"));
    EXPECT_EQ(at(16, 0), QString());
    // "Probe-Datum" is missing as well, so this caption is written only after the rows have been
    // copied.
    EXPECT_EQ(at(0, 0), QString());
    EXPECT_TRUE(errors.reports.empty());
    delete other;
}

// Follows one load from the click to the cells, and checks that the analysis open in the main
// window keeps its header.
TEST_F(Overview, AHeaderLoadsAnAnalysisIntoItsColumn) {
    s.analysis_header[header::project] = QStringLiteral("aktuelle Analyse");
    FileDialogScript::expectOpen(fileA());
    // The header dialog opens for viewing: Command1, which is visible when a project is saved, is
    // hidden, and the date picker is locked.
    ModalScript::expect([](QDialog& dialog) {
        auto& d = static_cast<Dateien&>(dialog);
        EXPECT_FALSE(d.Command1->isVisible());
        EXPECT_FALSE(d.DTPicker1->isEnabled());
        EXPECT_FALSE(d.Label5->isVisible());
        EXPECT_FALSE(d.Label8->isVisible());
        EXPECT_FALSE(d.Label9->isVisible());
        EXPECT_EQ(d.Text1->text(), QStringLiteral("Heizung"));
        EXPECT_EQ(d.Text6->text(), QStringLiteral("15.05.2023"));
        EXPECT_TRUE(platform::pressButton(d, kBack));
    });
    QTest::mouseClick(w->Label1[1], Qt::LeftButton);

    const platform::FileDialogCall& call = FileDialogScript::lastCall();
    EXPECT_EQ(call.kind, platform::FileDialogKind::open);
    EXPECT_EQ(call.request.filter, QStringLiteral("Veltrona-Dateien|*.vla"));
    EXPECT_EQ(column(2), overviewCells(QStringLiteral("15.05.2023"), kAnalysisA));
    EXPECT_EQ(w->Label1[1]->text(), q("Kühlkreis Süd"));
    EXPECT_EQ(w->Label1[1]->Tag, QStringLiteral("1"));
    EXPECT_EQ(background(w->Label1[1]), kGreen);
    // One loaded column is enough to enable clearing, printing and saving.
    for (int b = 2; b <= 4; ++b)
        EXPECT_TRUE(enabled(b)) << b;
    // The current analysis is not touched.
    EXPECT_EQ(s.analysis_header[header::project], QStringLiteral("aktuelle Analyse"));
    // ph_lf has no row in the grid, so its text can be checked only in overview_texts, through
    // which the values of a file pass on their way to the cells.
    EXPECT_EQ(s.overview_texts[field::ph_lf], QStringLiteral("n.b."));

    // The last column ends every value cell with a blank; its date has none.
    load(8, fileB());
    // The last argument of overviewCells asks for the trailing blank. A quantity without a value
    // becomes a single blank in this column (row 3), while the date and the separating row 7 stay
    // without one.
    EXPECT_EQ(column(9), overviewCells(QStringLiteral("16.05.2023"), kAnalysisB, true));
    EXPECT_EQ(cell(1, 9), QStringLiteral("1200,0000 "));
    EXPECT_EQ(cell(3, 9), QStringLiteral(" "));
    EXPECT_EQ(cell(0, 9), QStringLiteral("16.05.2023"));
    EXPECT_EQ(cell(7, 9), QString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Overview, ACancelledOrMissingFileLeavesTheOverview) {
    load(3, fileA());
    // Two ways to get no file: an empty optional is a cancelled dialog, and the path names a file
    // that does not exist. No header dialog is queued, because neither case gets that far.
    for (const auto& answer : {std::optional<QString>(), std::optional(path(QStringLiteral("fehlt.vla")))}) {
        FileDialogScript::expect(platform::FileDialogKind::open, [answer](const auto&) { return answer; });
        QTest::mouseClick(w->Label1[4], Qt::LeftButton);
        EXPECT_EQ(w->Label1[4]->Tag, QString());
        EXPECT_EQ(w->Label1[4]->text(), QStringLiteral("  Analyse  laden"));
        EXPECT_EQ(column(5), QStringList(25));
        // The neighbouring column loaded before must keep its cells.
        EXPECT_EQ(column(4), overviewCells(QStringLiteral("15.05.2023"), kAnalysisA));
        // Only the transfer state is emptied.
        EXPECT_EQ(s.overview_texts[field::ph], QString());
        EXPECT_EQ(s.file_state[fstate::overview_name], QString());
        EXPECT_EQ(s.file_state[fstate::overview_date], QString());
    }
}

// The tag "1" marks a header as loaded. A click on such a header asks first, and only "yes"
// empties the column. Header 8 is tried along with header 1 because it belongs to the column with
// the trailing blanks.
TEST_F(Overview, ALoadedHeaderAsksBeforeItsColumnIsRemoved) {
    load(1, fileA());
    load(8, fileB());
    const struct {
        int k;
        const char* line1;
    } questions[] = {{1, "Wasser -  1  "}, {8, "Wasser -  8  "}};
    for (const auto& c : questions) {
        messages.shown.clear();
        messages.answers = {btn_no};
        QTest::mouseClick(w->Label1[c.k], Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        const MessageRequest& m = messages.shown[0];
        EXPECT_EQ(m.t, q(c.line1) + QStringLiteral("\n\rentfernen ?"));
        EXPECT_EQ(m.u, q("Analysen-Übersicht"));
        EXPECT_EQ(valueToDouble(m.typ), btn_yes + btn_no);
        EXPECT_EQ(w->Label1[c.k]->Tag, QStringLiteral("1"));
    }
    EXPECT_EQ(column(2), overviewCells(QStringLiteral("15.05.2023"), kAnalysisA));

    messages.answers = {btn_yes};
    QTest::mouseClick(w->Label1[8], Qt::LeftButton);
    EXPECT_EQ(w->Label1[8]->text(), kEmptied);
    EXPECT_EQ(w->Label1[8]->Tag, QString());
    EXPECT_EQ(background(w->Label1[8]), kGrey);
    EXPECT_EQ(column(9), QStringList(25));
    // Column 1 is still loaded, so the three buttons stay enabled.
    for (int b = 2; b <= 4; ++b)
        EXPECT_TRUE(enabled(b)) << b;

    // Removing the only loaded column leaves nothing to clear, print or save.
    messages.answers = {btn_yes};
    QTest::mouseClick(w->Label1[1], Qt::LeftButton);
    for (int b = 2; b <= 4; ++b)
        EXPECT_FALSE(enabled(b)) << b;
    // Removing a column empties its cells but not the names in column 0.
    EXPECT_EQ(cell(1, 0), main.Label5[field::lf]->text());

    // An emptied header loads again.
    load(1, fileC());
    EXPECT_EQ(column(2), overviewCells(QStringLiteral("17.05.2023"), kAnalysisC));
    EXPECT_EQ(w->Label1[1]->Tag, QStringLiteral("1"));
}

TEST_F(Overview, AQuestionClosedWithoutAnAnswerReloadsTheColumn) {
    load(2, fileA());
    // No button of the message window was pressed: msg_answer still holds an earlier answer.
    messages.answers = {btn_ok};
    // btn_ok is neither the "yes" nor the "no" of the question, so the click goes on to the file
    // dialog. The column is not emptied beforehand; the new file simply replaces its contents.
    FileDialogScript::expectOpen(fileB());
    ModalScript::expectButton(kBack);
    QTest::mouseClick(w->Label1[2], Qt::LeftButton);
    EXPECT_EQ(column(3), overviewCells(QStringLiteral("16.05.2023"), kAnalysisB));
    EXPECT_EQ(w->Label1[2]->text(), QStringLiteral("Probe 2"));
    EXPECT_EQ(w->Label1[2]->Tag, QStringLiteral("1"));

    // A cancelled reload leaves the column as it was.
    messages.answers = {btn_ok};
    FileDialogScript::expectOpenCancelled();
    QTest::mouseClick(w->Label1[2], Qt::LeftButton);
    EXPECT_EQ(column(3), overviewCells(QStringLiteral("16.05.2023"), kAnalysisB));
    EXPECT_EQ(w->Label1[2]->Tag, QStringLiteral("1"));
}

TEST_F(Overview, AllEightColumnsLoaded) {
    const QString files[] = {fileA(), fileB(), fileC()};
    for (int k = 1; k <= 8; ++k)
        load(k, files[k % 3]);
    Value xn;
    // countdat hands back the number of loaded columns through its argument.
    w->countdat(xn);
    EXPECT_EQ(valueToDouble(xn), 8);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(background(w->Label1[k]), kGreen) << k;
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Overview, ClearingTheOverview) {
    // Nothing loaded: no question, and nothing left to clear, print or save.
    w->Command1[2]->click();
    // The click still resets the window without asking: the headers take the emptied caption, and
    // the clear button, enabled at the start, is now disabled.
    EXPECT_TRUE(messages.shown.empty());
    for (int b = 2; b <= 4; ++b)
        EXPECT_FALSE(enabled(b)) << b;
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(w->Label1[k]->text(), kEmptied) << k;

    load(2, fileA());
    load(6, fileB());
    messages.answers = {btn_cancel};
    w->Command1[2]->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].t, kClearAll);
    EXPECT_EQ(messages.shown[0].u, QStringLiteral("Reset"));
    EXPECT_EQ(valueToDouble(messages.shown[0].typ), btn_ok + btn_cancel);
    EXPECT_EQ(w->Label1[6]->Tag, QStringLiteral("1"));
    EXPECT_EQ(column(7), overviewCells(QStringLiteral("16.05.2023"), kAnalysisB));
    // The transfer texts hold the file loaded last, here B with 1200,0000. A cancelled clearing
    // must leave them alone just like the columns.
    EXPECT_EQ(s.overview_texts[field::lf], QStringLiteral("1200,0000"));

    messages.answers = {btn_ok};
    w->Command1[2]->click();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(w->Label1[k]->text(), kEmptied) << k;
        EXPECT_EQ(w->Label1[k]->Tag, QString()) << k;
        EXPECT_EQ(background(w->Label1[k]), kGrey) << k;
        EXPECT_EQ(column(k + 1), QStringList(25)) << k;
    }
    // After a confirmed clearing the clear button stays enabled, unlike after the click with
    // nothing loaded, while printing and saving are disabled.
    EXPECT_TRUE(enabled(2));
    EXPECT_FALSE(enabled(3));
    EXPECT_FALSE(enabled(4));
    EXPECT_EQ(s.overview_texts[field::lf], QString());
    EXPECT_EQ(s.file_state[fstate::overview_name], QString());
    // Names and units stay.
    EXPECT_EQ(cell(1, 0), main.Label5[field::lf]->text());
    EXPECT_EQ(cell(0, 0), QStringLiteral("Probe-Datum"));
}

// Columns 2, 5 and 8 are used so that there are gaps between them. The project file keeps the
// order but not the gaps, so the same three analyses return under headers 1, 2 and 3.
TEST_F(Overview, ThreeColumnsSavedAsTheSampleProjectAndReadBackIntoTheFirstColumns) {
    s.analysis_header[header::project] = q("Heizkreis Mühlenweg");
    s.analysis_header[header::project_no] = QStringLiteral("P-17");
    s.analysis_header[header::client] = q("Stadtwerke Überlingen");
    s.analysis_header[header::sampling_date] = QStringLiteral("01.06.2023");
    s.analysis_header[header::remark] = QStringLiteral("erste Zeile\r\nzweite Zeile");
    s.analysis_header[header::file_name] = QStringLiteral("Projekt Mai");
    load(2, fileA());
    load(5, fileB());
    load(8, fileC());

    // The dialog is now open for saving: Command1 is visible, and Text3 and the date picker are
    // hidden.
    ModalScript::expect([&](QDialog& dialog) {
        auto& d = static_cast<Dateien&>(dialog);
        EXPECT_TRUE(d.Command1->isVisible());
        EXPECT_FALSE(d.Text3->isVisible());
        EXPECT_FALSE(d.DTPicker1->isVisible());
        // The save state holds "projekt" while the dialog is open; its earlier value is put back
        // afterwards.
        EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("projekt"));
        FileDialogScript::expectSave(path(QStringLiteral("Projekt Mai")));
        EXPECT_TRUE(platform::pressButton(d, QStringLiteral("speichern")));
    });
    w->Command1[4]->click();
    // The dialog proposes the file name from the analysis header. The answer given above has no
    // extension, yet the file below is found as .vlk, so the save adds it.
    EXPECT_EQ(FileDialogScript::lastCall().request.fileName, QStringLiteral("Projekt Mai"));
    QFile written(path(QStringLiteral("Projekt Mai.vlk")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the comparison with the sample is byte for byte and
    // includes the line ends.
    EXPECT_EQ(written.readAll(), sampleFile("project.vlk"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].t, kProjectSaved);
    EXPECT_EQ(valueToDouble(messages.shown[0].pic), sym_chip);

    // Kept as the cells show them. Column 9 has its trailing blanks, and they must come back in
    // column 4, because the project stores the texts of the cells.
    const QStringList before[] = {column(3), column(6), column(9)};
    // Emptied so that the check at the end proves that the project name came out of the file.
    s.analysis_header[header::project].clear();
    messages.answers = {btn_ok};
    FileDialogScript::expectOpen(path(QStringLiteral("Projekt Mai.vlk")));
    ModalScript::expect([](QDialog& dialog) {
        auto& d = static_cast<Dateien&>(dialog);
        EXPECT_FALSE(d.Command1->isVisible());
        EXPECT_FALSE(d.DTPicker1->isEnabled());
        EXPECT_TRUE(d.DTPicker1->isVisible());
        EXPECT_FALSE(d.Label5->isVisible());
        EXPECT_FALSE(d.Label8->isVisible());
        EXPECT_TRUE(d.Label9->isVisible());
        EXPECT_EQ(d.Text1->text(), q("Heizkreis Mühlenweg"));
        EXPECT_EQ(d.Text4->text(), q("Stadtwerke Überlingen"));
        EXPECT_EQ(d.DTPicker1->date(), QDate(2023, 6, 1));
        EXPECT_TRUE(platform::pressButton(d, kBack));
    });
    w->Command1[5]->click();
    // The clearing asked first.
    EXPECT_EQ(messages.shown[1].t, kClearAll);

    const char* titles[] = {"Kühlkreis Süd", "Probe 2", "Probe 3"};
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        // Three analyses were saved, so headers 1 to 3 must be filled and 4 to 8 must look
        // emptied.
        const bool loaded = k <= 3;
        EXPECT_EQ(w->Label1[k]->Tag, loaded ? QStringLiteral("1") : QString());
        EXPECT_EQ(background(w->Label1[k]), loaded ? kGreen : kGrey);
        EXPECT_EQ(w->Label1[k]->text(), loaded ? q(titles[k - 1]) : kEmptied);
        EXPECT_EQ(column(k + 1), loaded ? before[k - 1] : QStringList(25));
    }
    for (int b = 2; b <= 4; ++b)
        EXPECT_TRUE(enabled(b)) << b;
    // The next save of the analysis proposes the project's name.
    EXPECT_EQ(s.analysis_header[header::file_name], QStringLiteral("Projekt Mai"));
    EXPECT_EQ(s.analysis_header[header::project], q("Heizkreis Mühlenweg"));
}

// Loading a project clears the overview before the file dialog opens, so cancelling that dialog
// does not bring the old columns back.
TEST_F(Overview, AProjectLoadThatIsCancelledLeavesTheOverviewEmpty) {
    load(1, fileA());
    messages.answers = {btn_ok};
    FileDialogScript::expectOpenCancelled();
    w->Command1[5]->click();
    EXPECT_EQ(w->Label1[1]->Tag, QString());
    EXPECT_EQ(column(2), QStringList(25));
    EXPECT_FALSE(enabled(3));
    EXPECT_FALSE(enabled(4));

    // A cancelled clearing loads nothing.
    load(1, fileA());
    // Refusing the clearing ends the action there, so no file dialog is queued.
    messages.answers = {btn_cancel};
    w->Command1[5]->click();
    EXPECT_EQ(w->Label1[1]->Tag, QStringLiteral("1"));
}

// The save state "1" stands for an unsaved change of the analysis. Saving a project borrows the
// same field, so its earlier value, "1" or empty, must return whether the project is saved or the
// dialog is left.
TEST_F(Overview, TheProjectSaveKeepsAPendingChangeOfTheAnalysis) {
    load(1, fileA());
    const struct {
        const char* before;
        bool save;
    } cases[] = {{"1", true}, {"1", false}, {"", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        SCOPED_TRACE(c.save);
        s.file_state[fstate::save_state] = q(c.before);
        messages.shown.clear();
        if (c.save) {
            saveProject(path(QStringLiteral("p.vlk")));
        } else {
            ModalScript::expectButton(kBack);
            w->Command1[4]->click();
        }
        EXPECT_EQ(s.file_state[fstate::save_state], q(c.before));
        EXPECT_EQ(messages.shown.size(), c.save ? 1u : 0u);
        if (c.save) EXPECT_EQ(messages.shown[0].t, kProjectSaved);
    }
}

TEST_F(Overview, AFailedProjectWriteIsToldAndNotAnnouncedAsSaved) {
    load(1, fileA());
    s.file_state[fstate::save_state] = QStringLiteral("1");
    // The folder "fehlt" does not exist, so the file cannot be created.
    const QString target = path(QStringLiteral("fehlt/p.vlk"));
    ModalScript::expect([&](QDialog& d) {
        FileDialogScript::expectSave(target);
        EXPECT_TRUE(platform::pressButton(d, QStringLiteral("speichern")));
        // After the failed write the dialog stays open for another try, so the handler has to
        // leave it with the back button; otherwise the click would not return.
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(platform::pressButton(d, kBack));
    });
    w->Command1[4]->click();
    // Exactly one message: the failure is told, and the notice that the project was saved does not
    // follow.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].t, numberedMessage(MessageTable::file, msg_save_failed, target).t);
    EXPECT_EQ(s.file_state[fstate::save_state], QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(Overview, DamagedFilesAreToldAndFillWhatWasRead) {
    // An analysis file that ends inside the record of the temperature.
    QFile damaged(fileA());
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    QByteArray bytes = damaged.readAll();
    damaged.close();
    // Cuts just before the record that starts with "3,": the + 2 keeps the carriage return and
    // line feed that end the record before it. Appending "3,0" then leaves a record that breaks
    // off in the middle.
    bytes.truncate(bytes.indexOf("\r\n3,") + 2);
    const QString file = dir.put(QStringLiteral("kaputt.vla"), bytes + "3,0");
    load(4, file);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].t, numberedMessage(MessageTable::file, msg_file_incomplete, file).t);
    // The column counts as loaded despite the message. The quantities before the break are shown,
    // and the one it hit stays empty.
    EXPECT_EQ(w->Label1[4]->Tag, QStringLiteral("1"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("450,0000"));
    EXPECT_EQ(cell(2, 5), QStringLiteral("7,5000"));
    EXPECT_EQ(cell(3, 5), QString());

    // A project without its end keeps the blocks that were read.
    QByteArray withoutEnd = sampleFile("project.vlk");
    // Removes the closing line of 11 bytes: seven letters, two quotes and the line end of two.
    withoutEnd.chop(QByteArrayLiteral("\"endread\"\r\n").size());
    const QString project = dir.put(QStringLiteral("kaputt.vlk"), withoutEnd);
    messages.shown.clear();
    messages.answers = {btn_ok};
    FileDialogScript::expectOpen(project);
    ModalScript::expectButton(kBack);
    w->Command1[5]->click();
    // The first message is the clearing question, asked because column 4 was still loaded; the
    // second reports the incomplete file.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].t, numberedMessage(MessageTable::file, msg_file_incomplete, project).t);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(background(w->Label1[k]), kGreen) << k;
    // The third block of the sample was saved from the last column, so its values still carry the
    // trailing blank in column 4.
    EXPECT_EQ(column(4), overviewCells(QStringLiteral("17.05.2023"), kAnalysisC, true));
}

TEST_F(Overview, SchliessenClosesTheWindowAndEmptiesTheTransferTexts) {
    load(1, fileA());
    // Makes sure there is a text to be emptied, as the check at the end would otherwise prove
    // nothing.
    ASSERT_FALSE(s.overview_texts[field::ph].isEmpty());
    w->Command1[1]->click();
    // Closing only schedules the deletion. No event loop runs here, so the pending deletions are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(s.overview_texts[field::ph], QString());
}

// The main road in the program: three saved analyses into the overview, saved as a project, the
// overview cleared and the project loaded again.
TEST(ProgramOverview, ThreeAnalysesSavedAsAProjectAndLoadedAgain) {
    TestFolder dir;
    const auto path = [&](const QString& name) { return dir.path(name); };
    const QString files[] = {
        writeAnalysis(path(q("Kühlkreis Süd.vla")), QStringLiteral("15.05.2023"), kAnalysisA),
        writeAnalysis(path(QStringLiteral("Probe 2.vla")), QStringLiteral("16.05.2023"), kAnalysisB),
        writeAnalysis(path(QStringLiteral("Probe 3.vla")), QStringLiteral("17.05.2023"), kAnalysisC),
    };
    Program program;
    program.start();
    MainWindow& w = *program.main;
    w.intro()->Command1[2]->click();
    program.state.settings[skey::data_path] = dir.folder();

    // A change typed into the main window and not yet saved.
    QApplication::setActiveWindow(&w);
    // Key presses go to the field with the focus, and the Return key takes over the typed value,
    // which sets the save state to "1".
    w.Text1[field::lf]->setFocus();
    typeText(w.Text1[field::lf], QStringLiteral("450"));
    QTest::keyClick(w.Text1[field::lf], Qt::Key_Return);
    ASSERT_EQ(program.state.file_state[fstate::save_state], QStringLiteral("1"));

    w.mnu2_ana->trigger();
    // Follows the window itself, so it turns null once that window is deleted, even when the
    // program later holds a new one.
    QPointer<analysen> o = program.overview;
    ASSERT_FALSE(o.isNull());
    EXPECT_TRUE(o->isVisible());
    EXPECT_TRUE(o->isWindow());
    EXPECT_EQ(o->MSFlexGrid1->item(1, 0)->text(), w.Label5[field::lf]->text());
    for (int k = 1; k <= 3; ++k) {
        FileDialogScript::expectOpen(files[k - 1]);
        ModalScript::expectButton(kBack);
        QTest::mouseClick(o->Label1[k], Qt::LeftButton);
    }
    QStringList shown;
    // Three columns of 25 cells, 75 texts in all, kept to compare with the reloaded project.
    for (int c = 2; c <= 4; ++c)
        for (int row = 0; row <= 24; ++row)
            shown << o->MSFlexGrid1->item(row, c)->text();

    // The menu shows the same window again, and it stays usable while the main window waits.
    w.mnu2_ana->trigger();
    // The second call of the menu finds the open window and keeps its loaded columns instead of
    // building a new one.
    EXPECT_EQ(program.overview, o);
    EXPECT_EQ(o->Label1[3]->Tag, QStringLiteral("1"));
    // Qt disables the children of a disabled widget but not separate windows, so this checks that
    // the overview is a window in its own right.
    w.setEnabled(false);
    EXPECT_TRUE(o->isEnabled());
    w.setEnabled(true);

    ModalScript::expect([&](QDialog& d) {
        FileDialogScript::expectSave(path(QStringLiteral("Vergleich")));
        EXPECT_TRUE(platform::pressButton(d, QStringLiteral("speichern")));
    });
    QString text;
    // The whole program shows real message windows, so the answer is queued before the click and
    // the text is handed back for the check.
    answerMessageOk(&text);
    o->Command1[4]->click();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Projekt gespeichert !"))) << text.toStdString();
    // The change of the main window still asks to be saved.
    EXPECT_EQ(program.state.file_state[fstate::save_state], QStringLiteral("1"));

    answerMessageOk(&text);
    o->Command1[2]->click();
    EXPECT_EQ(text.trimmed(), kClearAll);
    EXPECT_EQ(o->Label1[1]->Tag, QString());

    // No answer to a clearing question is queued: the overview is already empty, and then the
    // program does not ask.
    FileDialogScript::expectOpen(path(QStringLiteral("Vergleich.vlk")));
    ModalScript::expectButton(kBack);
    o->Command1[5]->click();
    QStringList loaded;
    for (int c = 2; c <= 4; ++c)
        for (int row = 0; row <= 24; ++row)
            loaded << o->MSFlexGrid1->item(row, c)->text();
    EXPECT_EQ(loaded, shown);
    EXPECT_EQ(o->Label1[2]->text(), QStringLiteral("Probe 2"));

    // Closing discards the overview; the menu then shows a fresh one.
    o->close();
    // The deletion is delivered by hand here as well, so that the old window is gone before the
    // menu is used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(o.isNull());
    w.mnu2_ana->trigger();
    ASSERT_FALSE(program.overview.isNull());
    EXPECT_EQ(program.overview->Label1[1]->Tag, QString());
    EXPECT_EQ(program.overview->MSFlexGrid1->item(1, 2)->text(), QString());
    w.hide();
}
} // namespace

namespace {
// Prints one loaded analysis through the program's own printer object, with the output sent to a
// PDF file so that no real printer is needed.
TEST(ProgramOverview, AusdruckenPrintsTheOverviewInLandscapeOnTheProgramsPrinter) {
    TestFolder dir;
    const QString file =
        writeAnalysis(dir.path(QStringLiteral("Probe 2.vla")), QStringLiteral("16.05.2023"), kAnalysisB);
    Program program;
    program.start();
    MainWindow& w = *program.main;
    w.intro()->Command1[2]->click();
    w.mnu2_ana->trigger();
    analysen& o = *program.overview;
    FileDialogScript::expectOpen(file);
    ModalScript::expectButton(kBack);
    QTest::mouseClick(o.Label1[1], Qt::LeftButton);
    ASSERT_TRUE(o.Command1[3]->isEnabled());

    ModalScript::expect([](QDialog& d) {
        auto* dialog = qobject_cast<Drucker*>(&d);
        // A failed ASSERT returns from this handler only, not from the test; it keeps the next
        // line from using a null pointer.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Command1->text(), q("Analysen Übersicht"));
        EXPECT_TRUE(platform::pressButton(d, QStringLiteral("drucken")));
    });
    const QString pdf = dir.path(QStringLiteral("uebersicht.pdf"));
    // Answers the printer setup: the handler redirects the printer to the PDF file, and returning
    // true accepts the setup.
    PrintSetupScript::expect([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    o.Command1[3]->click();

    // QFileInfo gives size 0 for a file that does not exist, so this also fails when nothing was
    // written.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The orientation is read from the printer after the job, so the landscape setting is still in
    // place there.
    EXPECT_EQ(program.printer.device().pageLayout().orientation(), QPageLayout::Landscape);
    w.hide();
}
} // namespace
