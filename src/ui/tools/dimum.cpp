/*
 * Takes a value in one unit of the current field, shows it in the field's other units and hands
 * the main unit's row back to the field. Form_Load, which the constructor does not call, reads the
 * field from s.last_field and marks the main row, so that field must be set first. A click on a
 * bar or its value goes through eventFilter to labclick, whose takeReply converts the input with
 * conv_. Command1_Click then checks the main row's text and has the main window recalculate. Two
 * hidden text boxes carry the main row and the last hovered row between the handlers.
 */
#include "ui/tools/dimum.h"

#include "chemistry/subcalc.h"
#include "messages/message_tables.h"
#include "messages/nachricht.h"
#include "platform/platform.h"
#include "shared/error_report.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "shared/text.h"
#include "ui/main/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

namespace {
using platform::setBackground;
using platform::twipsRect;
using platform::twipsToPixels;

const QString kCaption = QStringLiteral("  Dimensions-Umrechnung");
const QString kTakeOver = QStringLiteral("Eingabe übernehmen");
const QString kCancel = QStringLiteral("abbrechen");
const QString kHelpMenu = QStringLiteral("?");
const QString kClickHint = QStringLiteral("Zur Wert-Eingabe anklicken");
const QString kHeadingGap = QStringLiteral("      ");
const QString kPromptIn = QStringLiteral("   in    ");
const QString kInputTitle = QStringLiteral("Eingabe");
const QString kNoRange = QStringLiteral("-");

const QString kHelpTitle = QStringLiteral("Hilfe");
const QString kHelpLines[] = {
    QStringLiteral(" Wert eingeben: die Einheit anklicken,"),
    QStringLiteral(" in der der Wert vorliegt. Er wird in"),
    QStringLiteral(" alle anderen Einheiten umgerechnet."),
    QString(),
    QStringLiteral(" \"Eingabe übernehmen\" übergibt den Wert"),
    QStringLiteral(" der rot markierten Einheit an das Feld"),
    QStringLiteral(" der Eingabemaske."),
};
const QString kHelpStyle = QStringLiteral("210|10");

const QString kFormLoadLocation = QStringLiteral(" dimum\\form_load");
const QString kLabClickLocation = QStringLiteral(" dimum\\labclick");
const QString kMouseMoveLocation = QStringLiteral(" dimum\\label1_mousemove");
const QString kTakeOverLocation = QStringLiteral(" dimum\\command1_click");
const QString kHelpLocation = QStringLiteral(" dimum\\mnuhelp_click");

const QColor kGreen(0, 192, 0);
const QColor kHeadingBlue(0, 0, 192);
// Yellow is the resting colour of a bar, the next one marks the main row, whose value is handed
// back, and kHighlight marks the bar under the mouse.
const QColor kYellow(255, 255, 0);
const QColor kMainUnit(255, 0, 128);
const QColor kHighlight(0, 0, 192);
const QColor kNotApplicableGrey(224, 224, 224);
const QColor kGreyedText(128, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// The window's client area and the places of its controls, in twips.
constexpr int kClientWidth = 6285, kClientHeight = 5025;
// The rows stand 390 twips apart; with bars 330 high this leaves a gap of 60. Both columns share
// these tops.
constexpr int kRowTops[] = {690, 1080, 1470, 1860, 2250, 2640, 3030};
constexpr int kBarLeft[] = {555, 3480};    // rows 1 to 7, rows 8 to 14
// In the left column a value ends at 2025 + 675 = 2700, just inside the bar's end at 555 + 2220 =
// 2775; in the right column it is 5640 against 5700.
constexpr int kValueLeft[] = {2025, 4965}; // lies on the right end of the bar
constexpr int kBarWidth = 2220, kBarHeight = 330;
constexpr int kValueWidth = 675, kValueHeight = 255, kValueBelowBarTop = 45;
constexpr int rows_per_column = 7;

// Where the input box stands on the screen.
constexpr int kInputLeft = 6200, kInputTop = 8400;

// The largest value an entry may have; mg/m3, a thousandth of mg/l, goes up to 900000 (900 mg/l).
double entryLimit(int row) {
    // The limit itself is still accepted, as takeReply tests with "greater than": 10000 passes in
    // row 3 and 10001 does not, while row 10 takes both.
    return row == 10 ? 900000 : 10000;
}

int columnOf(int row) {
    return row > rows_per_column ? 1 : 0;
}
// Rows count from 1, hence the shift before the remainder: row 10 gives 9 % 7 = 2 and so the third
// top, 1470, the same as row 3.
int topOf(int row) {
    return kRowTops[(row - 1) % rows_per_column];
}

// The design text colour in every state but the disabled one, where it is greyed.
void setTextColour(QWidget* w, const QColor& text) {
    QPalette pal = w->palette();
    // This call sets the colour for all states at once, so the grey for the disabled state has to
    // come after it or it would be overwritten.
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, kGreyedText);
    w->setPalette(pal);
}

int rowNumberOf(const QLineEdit* holder) {
    return static_cast<int>(leadingNumber(holder->text()));
}

// The caption of one of the main window's labels of a field; run-time error 9 where there is none.
QString captionOf(const std::array<QLabel*, 41>& labels, int f) {
    if (f < 0 || f >= static_cast<int>(labels.size()) || !labels[f])
        throw RuntimeError(rt::subscript_out_of_range);
    return labels[f]->text();
}

// Element 0 of the row arrays is unused. A row outside 1 to unit_rows raises run-time error 9
// instead of reading past the array, so code that has passed a row through here may index the
// arrays directly with it afterwards.
QLabel* rowControl(const std::array<QLabel*, unit_rows + 1>& controls, int row) {
    if (row < 1 || row > unit_rows) throw RuntimeError(rt::subscript_out_of_range);
    return controls[row];
}
} // namespace

// conv_ gets this window before its labels exist; they are created in the body below, and
// conversion starts only with conv_.open() in Form_Load.
dimum::dimum(MainWindow& main, x_Modul_VL& state, subcalc& chemistry, Werteingabe& format,
             ErrorReport& errors)
    : QMainWindow(&main), main_(main), s(state), calc_(chemistry), errors_(errors),
      conv_(state, format, *this) {
    // Closing also destroys the object, so it has to be created with new, and a pointer to it must
    // not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    auto* area = new QWidget(this);
    area->setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setBackground(area, kGreen);
    setCentralWidget(area);
    mnuhelp = menuBar()->addAction(kHelpMenu);
    // Ties the window to the size its layout asks for, the fixed area plus the menu bar, so the
    // user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Label2 = new QLabel(QStringLiteral(" "), area);
    Label2->setGeometry(twipsRect(560, 210, 5180, 360));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(platform::arial(12, true));
    setTextColour(Label2, kHeadingBlue);

    // The bars' face of the design stands in the program's face of the same size.
    const QFont barFont = platform::arial(9.75);
    const QFont valueFont = platform::arial(8.25);
    for (int r = 1; r <= unit_rows; ++r) {
        const int column = columnOf(r);
        QLabel* bar = new QLabel(QString(), area);
        bar->setGeometry(twipsRect(kBarLeft[column], topOf(r), kBarWidth, kBarHeight));
        bar->setFont(barFont);
        bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Without tracking, move events would arrive only while a button is held down, and the
        // highlight would not follow the mouse.
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
        setBackground(bar, kYellow);
        setTextColour(bar, kBlack);
        if (column == 0) bar->setToolTip(kClickHint);
        Label1[r] = bar;

        // Created after the bar and under the same parent, the value lies on top of it and
        // receives the clicks there, which is why it needs the event filter as well.
        QLabel* value = new QLabel(QString(), area);
        value->setGeometry(
            twipsRect(kValueLeft[column], topOf(r) + kValueBelowBarTop, kValueWidth, kValueHeight));
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->installEventFilter(this);
        setTextColour(value, kBlack);
        Label3[r] = value;
    }

    Text2 = new QLineEdit(area);
    Text2->hide();
    Text3 = new QLineEdit(area);
    Text3->hide();

    Command1 = new QPushButton(kTakeOver, area);
    Command1->setGeometry(twipsRect(555, 4400, 2220, 315));
    Command2 = new QPushButton(kCancel, area);
    Command2->setGeometry(twipsRect(3465, 4400, 2220, 315));

    connect(Command1, &QPushButton::clicked, this, &dimum::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &dimum::Command2_Click);
    connect(mnuhelp, &QAction::triggered, this, &dimum::mnuhelp_Click);

    // In the middle of the main window, which waits behind it.
    adjustSize();
    // The size has to be settled by now, since the centring works from the window's current
    // extent.
    QRect placed = frameGeometry();
    placed.moveCenter(main.frameGeometry().center());
    move(placed.topLeft());
}

// Runs the body of a handler and turns a RuntimeError into a message naming the location. The
// steps after the throwing one are skipped and what was done before stays; other exceptions pass
// through.
template <typename F> void dimum::guarded(const QString& location, F&& step) {
    try {
        step();
    } catch (const RuntimeError& e) {
        errors_.message(error_report, errorReportText(e.number(), location));
    }
}

void dimum::setUnitCaption(int row, const QString& caption) {
    rowControl(Label1, row)->setText(caption);
}

// A disabled row no longer reacts to hovering or clicking, because eventFilter passes its events
// on. With greyed false only the text turns grey, through the disabled colour set in
// setTextColour, and the backgrounds stay.
void dimum::disableRow(int row, bool greyed) {
    QLabel* bar = rowControl(Label1, row);
    QLabel* value = rowControl(Label3, row);
    bar->setEnabled(false);
    value->setEnabled(false);
    if (greyed) {
        setBackground(bar, kNotApplicableGrey);
        setBackground(value, kNotApplicableGrey);
    }
}

void dimum::setValueText(int row, const QString& text) {
    rowControl(Label3, row)->setText(text);
}

QString dimum::valueText(int row) const {
    return rowControl(Label3, row)->text();
}

int dimum::mainRow() const {
    return rowNumberOf(Text2);
}

void dimum::Form_Load() {
    guarded(kFormLoadLocation, [&] {
        const int f = s.last_field;
        const int m = mainUnitRow(f);
        Label2->setText(captionOf(main_.Label5, f) + kHeadingGap + captionOf(main_.Label6, f));
        Text2->setText(QString::number(m));
        // rowControl checks m here, before the two direct accesses below rely on it.
        setBackground(rowControl(Label1, m), kMainUnit);
        setTextColour(Label1[m], kWhite);
        setTextColour(Label3[m], kWhite);
        // Remembered for Command1_Click, which must be able to tell a field that had no value from
        // one that had, whatever the rows show by then.
        fieldWasEmpty_ = s.value_texts[f].isEmpty();
        conv_.open();
    });
}

bool dimum::eventFilter(QObject* watched, QEvent* event) {
    const int bar = rowOf(watched, Label1);
    const int value = rowOf(watched, Label3);
    const int row = bar ? bar : value;
    // The cast is reached only when watched is one of the row labels, since a row of 0 ends the
    // test first.
    if (!row || !static_cast<QWidget*>(watched)->isEnabled()) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove && bar) {
        Label1_MouseMove(bar);
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QWidget*>(watched);
        // As with a button, a press can be called off by moving off the label before letting go.
        if (mouse->button() != Qt::LeftButton || !label->rect().contains(mouse->position().toPoint()))
            return false;
        if (bar)
            Label1_Click(bar);
        else
            Label3_Click(value);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Returns 0 for an object that is not in the array, which is unambiguous because rows start at 1.
int dimum::rowOf(const QObject* watched, const std::array<QLabel*, unit_rows + 1>& controls) const {
    for (int r = 1; r <= unit_rows; ++r)
        if (controls[r] == watched) return r;
    return 0;
}

void dimum::Label1_Click(int Index) {
    labclick(Index);
}

void dimum::Label3_Click(int Index) {
    labclick(Index);
}

QString dimum::prompt(int row) const {
    return captionOf(main_.Label5, s.last_field) + kPromptIn + trimBlanks(rowControl(Label1, row)->text());
}

void dimum::showMessage(int number, const QString& tz) {
    Value res = number;
    calc_.message(res, tz);
}

void dimum::labclick(int Index) {
    guarded(kLabClickLocation, [&] {
        const platform::InputBoxRequest box{prompt(Index), kInputTitle, QString(), kInputLeft, kInputTop};
        // The box comes back, with the same prompt and an empty entry, for as long as takeReply
        // returns true, that is, after each refused reply.
        while (takeReply(Index, platform::inputBox(box, this))) {
        }
    });
}

// Returns true when the reply was refused and the user is to be asked again, false when the input
// is finished, either converted or left without effect.
bool dimum::takeReply(int r, QString reply) {
    reply = trimBlanks(reply);
    int f = 0;
    QString upper;
    Value x;
    // A run of hundreds of digits is beyond every limit, and beyond what a double holds.
    bool beyondDouble = false;
    try {
        Werteingabe::werteingabeRaw(reply, QStringLiteral("0"), upper, f);
        if (f != number_invalid) Werteingabe::strzahlRaw(reply, x);
    } catch (const RuntimeError& e) {
        // Only an overflow is treated as a number that is too large; any other error goes on to
        // guarded in labclick, which reports it and ends the input.
        if (e.number() != rt::overflow) throw;
        beyondDouble = true;
    }
    if (f == number_invalid) {
        showMessage(msg_not_positive, QString());
        return true;
    }
    // Nothing typed, or a zero, changes nothing; only a temperature can be 0, and for it nothing
    // typed counts as 0.
    const double v = beyondDouble ? 0 : valueToDouble(x);
    if (!beyondDouble && v == 0 && s.last_field != field::temp) return false;

    const bool converts = !beyondDouble && conv_.convertible(r, v);
    if (converts) {
        // The limit is tested only after converting, so a value above it fills the rows first and
        // they are emptied again below. In row 3, 12000 is converted, then reported and cleared,
        // and the box returns; in row 10 the same 12000 stays.
        conv_.convertEntry(r, v);
        converted_ = true;
        if (!(v > entryLimit(r))) return false;
    }
    showMessage(msg_out_of_range, kNoRange);
    for (int row = 1; row <= unit_rows; ++row)
        Label3[row]->clear();
    return true;
}

// Text3 holds the last hovered row, and 0 stands for none yet. With main row 2, a move from row 5
// to row 7 turns 5 back to yellow, 7 to blue and stores 7. A move on to row 2 resets 7 and stores
// 2, while row 2 keeps its main colours. Nothing resets the highlight when the mouse leaves the
// bars, so the last one stays marked.
void dimum::Label1_MouseMove(int Index) {
    guarded(kMouseMoveLocation, [&] {
        const int m = mainRow();
        const int h = rowNumberOf(Text3);
        if (Index == h) return;
        if (h == 0 || h == m) {
            setBackground(rowControl(Label1, m), kMainUnit);
            setTextColour(Label1[m], kWhite);
        } else {
            setBackground(rowControl(Label1, h), kYellow);
            setTextColour(Label1[h], kBlack);
            setTextColour(Label3[h], kBlack);
        }
        if (Index != m) {
            setBackground(rowControl(Label1, Index), kHighlight);
            setTextColour(Label1[Index], kWhite);
            setTextColour(Label3[Index], kWhite);
        }
        Text3->setText(QString::number(Index));
    });
}

// The value is taken over as leaving the field's box after typing it would take it: marked as a
// change, tested, and the whole analysis recalculated and shown, also when the test refuses it.
void dimum::Command1_Click() {
    guarded(kTakeOverLocation, [&] {
        QString ein = valueText(mainRow());
        // Rows emptied after a value above the limit hand nothing back.
        if (ein.isEmpty()) return;
        // A field that was empty stays so if nothing was converted here: the window closes without
        // marking a change or recalculating.
        if (fieldWasEmpty_ && !converted_) {
            close();
            return;
        }
        s.file_state[fstate::save_state] = QStringLiteral("1");
        int fh = 0;
        calc_.checkeingabe(s.last_field, ein, fh);
        main_.berechnen();
        // After a refusal the window stays open, so another value can be entered.
        if (fh == input_rejected) return;
        close();
    });
}

void dimum::Command2_Click() {
    close();
}

void dimum::mnuhelp_Click() {
    guarded(kHelpLocation, [&] {
        QStringList lines;
        for (const QString& line : kHelpLines)
            lines.append(line);
        MessageRequest help{
            lines.join(QStringLiteral("\n\r")), btn_ok, kHelpTitle, 500, 500, sym_none, kHelpStyle};
        NachrichtDisplay(s, this).show(help);
    });
}

void dimum::closeEvent(QCloseEvent* event) {
    // However the window closes, the main window takes input again, with the focus on the unit button
    // that opened this window; disabling the main window took the focus from it.
    main_.setEnabled(true);
    // The main window has to be enabled before this, as a disabled widget cannot take the focus. A
    // field without a unit button is passed over.
    const int f = s.last_field;
    if (f >= 0 && f < static_cast<int>(main_.Command1.size()) && main_.Command1[f])
        main_.Command1[f]->setFocus();
    main_.activateWindow();
    QMainWindow::closeEvent(event);
}
