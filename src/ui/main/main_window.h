#pragma once
// The main window and the intro window, and the program's start-up. GUI layer: uses the core, the
// platform layer and Qt Widgets.

#include "chemistry/main_captions.h"
#include "files/header_fields.h"
#include "platform/picture.h"
#include "shared/module_state.h"
#include "shared/value.h"
#include "ui/main/start.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class ErrorReport;
class MessageDisplay;
class PrintOutput;
class QAction;
class QContextMenuEvent;
class QDropEvent;
class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class Werteingabe;
class datenpfad;
class dimum;
class firma;
class subcalc;
class varios;

// The fonts of the two windows: the input boxes and headings, the captions and buttons, running text.
QFont boxFont();
QFont labelFont();
QFont textFont();

// The window main: one row per quantity, its controls indexed by field number; the company panel and
// the menus. The chemistry writes the captions Label2(20) and Label2(21) through MainCaptions. Typing
// into a box and leaving it tests the input and recalculates the whole analysis.
// The analysis reader clears the analysis through MainAnalysis before it reads a file.
// The overview copies the captions of the rows through MainRowCaptions.
class MainWindow : public QMainWindow, public MainCaptions, public MainAnalysis, public MainRowCaptions {
    Q_OBJECT
public:
    explicit MainWindow(x_Modul_VL& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    void Form_Load();
    // Only the first activation does something: the intro window is shown and this window waits.
    void Form_Activate();
    // "beenden" and the menu item "Beenden": the program ends after the save-first question, unless the
    // user chose to save or cancelled.
    void Command2_Click();
    void mnu_ende_Click();

    void setLabel2Caption(int index, const QString& caption) override;
    QString quantityCaption(int f) const override;
    std::optional<QString> unitButtonCaption(int f) const override;
    QString unitLabelCaption(int f) const override;

    // What the input boxes work with: the chemistry (built over this window's captions), the number
    // texts and the error window. Until then the window only shows.
    void attach(subcalc& chemistry, Werteingabe& format, ErrorReport& errors);
    // The message window of the menu commands, of the save-first question and of the windows that this
    // one opens.
    void attachMessages(MessageDisplay& messages);

    // The save-first question: xs, passed in empty, comes back "abbruch" when the command that asked must
    // stop.
    void datensich(QString& xs);
    // Closing the window: Cancel keeps it open.
    void Form_Unload(bool& Cancel);
    void mnu_save_Click();
    // Loads an analysis and shows its header; the analysis is recalculated also after a cancel.
    void mnu_load_Click();
    // Starts again with an empty analysis and the settings read anew.
    void mnu_neustart_Click();
    // Opens the manual beside the program, when it is there.
    void mnu2_handbuch_Click();

    // KeyAscii is set to 0 to refuse the key.
    void Text1_KeyPress(int Index, qint16& KeyAscii);
    void Text1_KeyDown(int Index, qint16 KeyCode, qint16 Shift);
    void Text1_LostFocus(int Index);
    // A menu command or a printout takes no focus from the box the user is typing in: the value typed
    // and not yet left is tested and taken into the analysis first, as leaving the box would.
    void leaveFocusedBox();
    // The whole recalculation, then the redisplay.
    void berechnen();
    // Every display text into the window, the lock of Ks8,2 or Kb8,2 by the measured pH, and the
    // conductivity-temperature button.
    void darstellen();
    // The conductivity at the water temperature, and back to 25 C.
    void Command3_Click();
    // Clears the analysis; hx > 0 leaves the window showing the old texts.
    void datenkill(const Value& hx) override;

    // The intro window while it is open.
    start* intro() const { return intro_; }

    // Either picture opens the info window, modally.
    void Image1_Click(int Index);
    // The about window, modally.
    void mnu_version_Click();
    // The temperature correction without blocking, one window at a time.
    void mnu2_tk_Click();
    // The data-folder chooser and the company-line editor without blocking, one window each; the menu
    // item of an open one brings it to the front.
    void mnu2_pfad_Click();
    void mnu2_fatext_Click();
    // A unit button opens the unit-conversion window for its field and waits disabled; the pH has none.
    void Command1_Click(int Index);
    // The unit-conversion window while it is open.
    dimum* unitWindow() const;

    // Where "Drucken" prints: the program's printer. Until then the command prints nothing. The other
    // windows that print (the overview) print there too.
    void attachPrinter(PrintOutput& output) { printOutput_ = &output; }
    PrintOutput* printOutput() const { return printOutput_; }
    // The analysis holds something to print: an input or the pH from the capacities.
    bool eincheck() const;
    // "Drucken": the print dialog for the current analysis, or message 12 when there is nothing to print.
    void mnu_drucken_Click();

    // Control arrays by field number; nullptr where a row has no such control.
    std::array<QLineEdit*, 41> Text1{};
    std::array<QLabel*, 41> Label2{};
    std::array<QLabel*, 41> Label3{};
    std::array<QLabel*, 41> Label5{};
    std::array<QLabel*, 41> Label6{};
    std::array<QPushButton*, 41> Command1{};

    QLabel* Label7 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    std::array<platform::Picture*, 8>
        Image1{}; // 0 below the input rows, 7 the logo space of the company panel
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QLabel*, 6> Label10{};

    QMenu* mnu1 = nullptr;
    QAction* mnu_load = nullptr;
    QAction* mnu_save = nullptr;
    QAction* mnu_drucken = nullptr;
    QAction* trenn1 = nullptr;
    QAction* mnu_neustart = nullptr;
    QAction* mnu_ende = nullptr;
    QMenu* mnu2 = nullptr;
    QAction* mnu2_pfad = nullptr;
    QAction* mnu2_fatext = nullptr;
    QAction* mnu2_tk = nullptr;
    QAction* mnu2_plausi = nullptr;
    QAction* mnu2_ana = nullptr;
    QAction* trenn2 = nullptr;
    QAction* mnu2_handbuch = nullptr;
    QAction* mnu_version = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRows(QWidget* area);
    void buildOtherControls(QWidget* area);
    void buildCompanyPanel(QWidget* area);
    void buildMenus();
    void chainTabOrder();
    void connectToolWindows();
    void connectMenuCommands();
    bool attached() const;

    // The input box of a field; run-time error 9 where the row has none.
    QLineEdit* box(int ix) const;
    int boxIndex(const QObject* watched) const;
    bool boxKeyPressed(int ix, const QKeyEvent& key);
    QString admittedText(int ix, const QString& text, qsizetype room);
    void insertAsTyped(int ix, const QString& text);
    void showContextMenu(int ix, const QContextMenuEvent& event);
    void dropInto(int ix, QDropEvent& event);
    int nextBox(int ix, int d) const;
    void setLocked(int ix, bool locked);

    x_Modul_VL& s;
    QPointer<start> intro_;
    QPointer<varios> correction_;
    QPointer<dimum> unit_;
    QPointer<datenpfad> dataFolder_;
    QPointer<firma> companyLine_;
    subcalc* calc_ = nullptr;
    Werteingabe* wf_ = nullptr;
    ErrorReport* errors_ = nullptr;
    MessageDisplay* messages_ = nullptr;
    PrintOutput* printOutput_ = nullptr;
    // Set while a box is being left: what the input check and the recalculation do to the focus (a
    // message window, the focus put back) is no leaving of a box by the user.
    bool leaving_ = false;
};
