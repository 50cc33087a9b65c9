/*
 * Builds and runs the window in which an analysis or project header is edited, saved or viewed.
 * The constructor creates the controls, hooks up keys and clicks and then lets Form_Load copy the
 * shared header from the state into the boxes; selectMode afterwards hides or disables what a use
 * does not need. On saving, Command1_Click copies the boxes back into the state, asks for a path
 * and hands over to the analysis or the project writer. Which of the two runs depends on
 * save_state in the shared state, which selectMode sets and the two buttons clear or change.
 * Readers fill the same boxes through the HeaderFields setters.
 */
#include "files/dateien.h"

#include "files/analysis_file.h"
#include "files/file_dialogs.h"
#include "files/text_check.h"
#include "files/text_check_box.h"
#include "messages/message_tables.h"
#include "platform/picture.h"
#include "shared/fields.h"
#include "shared/text.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
using platform::arial;
using platform::makeButton;
using platform::setColours;
using platform::twipsRect;
using platform::twipsToPixels;

const QString kCaption = QStringLiteral("  Daten - laden / speichern");
const QString kLabel1 = QStringLiteral("Projekt ");
const QString kLabel2 = QStringLiteral("ProjektNo ");
const QString kLabel3 = QStringLiteral("Bezeich. Probe");
const QString kLabel4 = QStringLiteral(" Auftraggeber");
const QString kLabel5 = QStringLiteral("Probenahme Datum");
const QString kLabel6 = QStringLiteral("Erstell Datum");
const QString kLabel7 = QStringLiteral("Freie Text-Eingabe/Bemerkung");
const QString kLabel9 = QStringLiteral(
    "  Die Daten des Projekts entsprechen dem Zeitpunkt   des  Er-        stelldatum. Wurden Datei/en des "
    "Projekts  seither  geändert,         sollte die Übersicht  neu  angelegt  werden !");
const QString kClear = QStringLiteral("löschen");
const QString kSet = QStringLiteral("setzen");
const QString kSave = QStringLiteral("speichern");
const QString kBack = QStringLiteral("zur Eingabemaske");
const QString kProjectSaving = QStringLiteral("projekt");
const QString kProjectAbandoned = QStringLiteral("abbruch");
const QString kAnalysisExtension = QStringLiteral("vla");
const QString kProjectExtension = QStringLiteral("vlk");

const QString kFormLoadLocation = QStringLiteral(" dateien\\ps_formload");
const QString kToggleLocation = QStringLiteral(" dateien\\ps_L8");
const QString kText1KeyLocation = QStringLiteral(" dateien\\ps_text1_keypress");
const QString kText7KeyLocation = QStringLiteral(" dateien\\ps_t7_keypress");

// What typing and pasting can put into the boxes.
constexpr int project_length = 50;
constexpr int project_no_length = 20;
constexpr int sample_name_length = 50;
constexpr int client_length = 50;
constexpr int remark_length = 400;

const QColor kFormBackground(212, 224, 236);
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kLightYellow(255, 255, 192);

// The two decoration lines of the window, in twips.
constexpr int line_left = 150;
constexpr int line_right = 7650;
// Both lines leave a margin of 150 twips in the 7800 wide window (7800 - 7650). The first, at
// 3130, runs between the frame, which ends at 150 + 2800 = 2950, and Label7 at 3250; the second,
// at 5980, between Label9, which ends at 5900, and the buttons at 6130. Moving one of these
// controls means checking the lines too.
constexpr int line1_top = 3130;
constexpr int line2_top = 5980;

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setFont(arial(9, true));
    setColours(l, kNavy);
    return l;
}

QLineEdit* makeBox(QWidget* parent, const QRect& rect) {
    auto* b = new QLineEdit(parent);
    b->setGeometry(rect);
    b->setFont(arial(9.75));
    return b;
}

// The picture of the window: a sheet of a file over a folder.
void drawFile(QPainter& p, const QRectF& box) {
    const QRectF r = platform::decorationArea(p, box);
    const double w = r.width();
    const double h = r.height();
    QPainterPath folder;
    folder.moveTo(r.left(), r.top() + h * 0.25);
    folder.lineTo(r.left() + w * 0.35, r.top() + h * 0.25);
    folder.lineTo(r.left() + w * 0.42, r.top() + h * 0.35);
    folder.lineTo(r.right(), r.top() + h * 0.35);
    folder.lineTo(r.right(), r.bottom());
    folder.lineTo(r.left(), r.bottom());
    folder.closeSubpath();
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(QColor(255, 210, 90));
    p.drawPath(folder);
    // The sheet is painted after the folder so that it covers the folder's upper edge.
    const QRectF sheet(r.left() + w * 0.2, r.top(), w * 0.55, h * 0.75);
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setPen(QPen(QColor(0, 0, 255), 1));
    for (int i = 1; i <= 4; ++i) {
        // Dividing by 5.5 puts the four text lines at about 18, 36, 55 and 73 percent of the
        // sheet's height, so the lower quarter stays blank.
        const double y = sheet.top() + sheet.height() * i / 5.5;
        p.drawLine(QPointF(sheet.left() + w * 0.06, y), QPointF(sheet.right() - w * 0.06, y));
    }
}
} // namespace

// The order matters: the control pointers are null until buildControls has run, so connecting,
// attaching and Form_Load have to follow it. Text6 gets no key check because it is read-only.
Dateien::Dateien(x_Modul_VL& state, MessageDisplay& messages, ErrorReport& errors, QWidget* parent)
    : QDialog(parent), s(state), messages_(messages), errors_(errors) {
    setWindowTitle(kCaption);
    setFixedSize(twipsToPixels(7800), twipsToPixels(6700));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormBackground);
    setPalette(pal);
    buildControls();

    connect(Command1, &QPushButton::clicked, this, &Dateien::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dateien::Command2_Click);
    // A QLabel has no clicked signal, so clicks on Label8 are picked up in eventFilter.
    Label8->installEventFilter(this);
    const struct {
        QLineEdit* box;
        int number;
        int length;
    } boxes[] = {{Text1, 1, project_length},
                 {Text2, 2, project_no_length},
                 {Text3, 3, sample_name_length},
                 {Text4, 4, client_length}};
    // The box number is copied into the lambda as n. The table is local to the constructor, so a
    // reference to b would dangle by the time a key is pressed.
    for (const auto& b : boxes)
        TextCheckBox::attach(*b.box, b.length,
                             [this, n = b.number](qint16& KeyAscii) { Text_KeyPress(n, KeyAscii); });
    TextCheckBox::attach(*Text7, remark_length, [this](qint16& KeyAscii) { Text_KeyPress(7, KeyAscii); });

    Form_Load();
}

// The labels and boxes are siblings of the frame, not its children, and all coordinates count from
// the window's corner. The frame is created first because Qt stacks later siblings above earlier
// ones; created last, it would lie over the boxes and take their mouse clicks.
void Dateien::buildControls() {
    auto* frame = new QFrame(this);
    frame->setGeometry(twipsRect(150, 150, 6000, 2800));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColours(frame, kNavy);

    Label1 = makeLabel(this, kLabel1, twipsRect(300, 300, 1700, 315));
    Text1 = makeBox(this, twipsRect(2100, 300, 3900, 315));
    Label2 = makeLabel(this, kLabel2, twipsRect(300, 700, 1700, 315));
    Text2 = makeBox(this, twipsRect(2100, 700, 2000, 315));
    Label3 = makeLabel(this, kLabel3, twipsRect(300, 1100, 1700, 315));
    Text3 = makeBox(this, twipsRect(2100, 1100, 3900, 315));
    Label4 = makeLabel(this, kLabel4, twipsRect(300, 1500, 1700, 315));
    Text4 = makeBox(this, twipsRect(2100, 1500, 3900, 315));

    Label5 = makeLabel(this, kLabel5, twipsRect(300, 1900, 1700, 315));
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setGeometry(twipsRect(2100, 1900, 1500, 315));
    DTPicker1->setFont(arial(9.75));
    DTPicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setMinimumDate(earliestPickerDate());
    // The calendar of the picker names months and days in German; the date text is the program's own.
    DTPicker1->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The starting text "löschen" belongs to a date that is set; Label8_Click reads this text to
    // tell which way to switch.
    Label8 = makeLabel(this, kClear, twipsRect(3750, 1900, 900, 315));
    setColours(Label8, kRed);
    Label8->setCursor(Qt::PointingHandCursor);

    Label6 = makeLabel(this, kLabel6, twipsRect(300, 2400, 1700, 315));
    Text6 = makeBox(this, twipsRect(2100, 2400, 1300, 315));
    Text6->setReadOnly(true);

    auto* picture = new platform::Picture(drawFile, this);
    picture->setGeometry(twipsRect(6450, 500, 1000, 1000));

    Label7 = makeLabel(this, kLabel7, twipsRect(150, 3250, 4000, 280));
    Text7 = new QPlainTextEdit(this);
    Text7->setGeometry(twipsRect(150, 3550, 7500, 1500));
    Text7->setFont(arial(9.75));
    Text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text7->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The blanks of the note break its lines after "Er-" and before "sollte" at this width.
    Label9 = makeLabel(this, kLabel9, twipsRect(1000, 5150, 5800, 750));
    Label9->setWordWrap(true);
    Label9->setTextFormat(Qt::PlainText);
    setColours(Label9, kRed);
    Label9->hide();

    Command1 = makeButton(this, kSave, twipsRect(1000, 6130, 2200, 400), arial(9, true), kLightYellow);
    Command2 = makeButton(this, kBack, twipsRect(4600, 6130, 2200, 400), arial(9, true), kLightYellow);

    // The Tab order includes the date picker between Text4 and Text7, whereas the Enter chain in
    // nextInChain leaves it out.
    QWidget::setTabOrder(Text1, Text2);
    QWidget::setTabOrder(Text2, Text3);
    QWidget::setTabOrder(Text3, Text4);
    QWidget::setTabOrder(Text4, DTPicker1);
    QWidget::setTabOrder(DTPicker1, Text7);
    QWidget::setTabOrder(Text7, Command1);
    QWidget::setTabOrder(Command1, Command2);
}

void Dateien::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(kNavy, 2));
    for (const int top : {line1_top, line2_top})
        p.drawLine(twipsToPixels(line_left), twipsToPixels(top), twipsToPixels(line_right),
                   twipsToPixels(top));
}

// Applies just the differences from the state the constructor leaves and never shows again what
// another mode hid, so it is meant for one call per window. save_analysis does not touch
// save_state; a leftover "projekt" there would make Command1_Click write a project.
void Dateien::selectMode(Mode mode) {
    switch (mode) {
    case Mode::save_analysis:
        Command1->show();
        break;
    case Mode::save_project:
        Command1->show();
        Label3->hide();
        Text3->hide();
        Label5->hide();
        DTPicker1->hide();
        // This mark outlives the call: Command1_Click reads it to choose writer and extension, and
        // Command2_Click turns it into "abbruch".
        s.file_state[fstate::save_state] = kProjectSaving;
        break;
    case Mode::view_analysis:
        Command1->hide();
        DTPicker1->setEnabled(false);
        break;
    case Mode::view_project:
        Command1->hide();
        DTPicker1->setEnabled(false);
        Label5->hide();
        Label8->hide();
        Label9->show();
        break;
    }
}

void Dateien::report(const RuntimeError& e, const QString& location) {
    errors_.message(error_report, errorReportText(e.number(), location));
}

// Fills the boxes from the shared header. The plain texts come before the sampling date, so a date
// text that cannot be converted is reported with the boxes already filled, but the steps after it
// are skipped.
void Dateien::Form_Load() {
    try {
        auto& h = s.analysis_header;
        const QDate today = platform::today();
        // The creation date shown is today's, not the one stored in the header; Command1_Click
        // later stores the text of this box.
        Text6->setText(dateText(today));
        Text1->setText(h[header::project]);
        Text2->setText(h[header::project_no]);
        Text3->setText(h[header::sample_name]);
        Text4->setText(h[header::client]);
        setRemark(h[header::remark]);
        if (!trimBlanks(h[header::sampling_date]).isEmpty()) {
            const auto date = pickerDate(h[header::sampling_date]);
            // A text that is not blank but gives no date is raised as a type mismatch, which the
            // handler below reports with the location of the load step.
            if (!date) throw RuntimeError(rt::type_mismatch);
            DTPicker1->setDate(*date);
        } else {
            DTPicker1->setDate(today);
        }
        DTPicker1->setEnabled(true);
        DTPicker1->show();
        Label8->show();
        // Set for a blank stored date as well: the picker then shows today, and saving without a
        // click on "löschen" stores today as the sampling date.
        sampling_date_set = true;
    } catch (const RuntimeError& e) {
        report(e, kFormLoadLocation);
    }
}

void Dateien::Form_Activate() {
    // isHidden asks whether the button itself was hidden, as the view modes do. isVisible would
    // not serve here, since it is also false while the window has not been shown yet.
    const bool editable = !Command1->isHidden();
    for (QWidget* box :
         {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
          static_cast<QWidget*>(Text4), static_cast<QWidget*>(Text7)})
        box->setEnabled(editable);
    // Renewed at each activation, so the limit moves on when the window stays open past midnight.
    // The picker pulls a later date back to the new maximum.
    DTPicker1->setMaximumDate(platform::today());
}

bool Dateien::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

// Not every desktop reports the activation of a window that is shown (one without a window manager
// never does); the window becomes the active one when it is shown modally.
void Dateien::showEvent(QShowEvent* event) {
    Form_Activate();
    QDialog::showEvent(event);
}

// Switches between a set and an empty sampling date. The label names the action the next click
// performs, so "löschen" means that a date is set now. Label text, sampling_date_set and the
// picker's visibility have to change together.
void Dateien::Label8_Click() {
    try {
        if (trimBlanks(Label8->text()) == kClear) {
            Label8->setText(kSet);
            sampling_date_set = false;
            DTPicker1->hide();
        } else {
            Label8->setText(kClear);
            sampling_date_set = true;
            DTPicker1->show();
        }
    } catch (const RuntimeError& e) {
        report(e, kToggleLocation);
    }
}

// Finds the control that Enter moves to. Boxes 1 to 4 sit at chain index box - 1, while box 7 is
// looked up by its pointer. Hidden controls are skipped: in save_project mode Text3 is hidden, so
// Enter in Text2 (index 1) passes index 2 and lands on Text4. After the last visible control the
// result is null and the focus stays.
QWidget* Dateien::nextInChain(int box) const {
    const QList<QWidget*> chain = {Text1, Text2, Text3, Text4, Text7, Command1};
    const QWidget* from = box == 7 ? Text7 : chain.value(box - 1);
    for (qsizetype i = chain.indexOf(from) + 1; i < chain.size(); ++i)
        if (!chain[i]->isHidden()) return chain[i];
    return nullptr;
}

// KeyAscii is input and output: the caller gets back what text_check made of the character. Enter
// moves the focus first and then passes through the check like other keys.
void Dateien::Text_KeyPress(int box, qint16& KeyAscii) {
    try {
        if (KeyAscii == key_enter) {
            if (QWidget* next = nextInChain(box)) next->setFocus();
        }
        Value ka = qint32(KeyAscii);
        text_check(ka);
        KeyAscii = static_cast<qint16>(valueToDouble(ka));
    } catch (const RuntimeError& e) {
        // The code is zeroed before reporting, so a character whose check failed is not handed
        // back unchecked.
        KeyAscii = 0;
        // The single-line boxes share the handler of Text1.
        report(e, box == 7 ? kText7KeyLocation : kText1KeyLocation);
    }
}

// For messages without a choice; the answer that comes back in res is dropped.
void Dateien::tell(int message, const QString& path) {
    Value res = qint32(message);
    showNumberedMessage(MessageTable::file, s, messages_, res, path);
}

// res carries the message number in and the pressed button out. An answer other than yes counts as
// a refusal, so the existing file is kept.
bool Dateien::replaceConfirmed(const QString& path) {
    Value res = qint32(msg_confirm_replace);
    showNumberedMessage(MessageTable::file, s, messages_, res, path);
    return valueToDouble(res) == btn_yes;
}

// Saves in three stages: boxes into the shared header, path from the dialog, then the file. The
// header is filled first because the writers take their data from the state; a cancelled or failed
// save therefore leaves the edited values there.
void Dateien::Command1_Click() {
    try {
        auto& h = s.analysis_header;
        h[header::project] = trimBlanks(Text1->text());
        h[header::project_no] = trimBlanks(Text2->text());
        h[header::sample_name] = trimBlanks(Text3->text());
        h[header::client] = trimBlanks(Text4->text());
        // The flag decides, not the picker, which still holds a date while it is hidden.
        h[header::sampling_date] = sampling_date_set ? dateText(DTPicker1->date()) : QString();
        h[header::creation_date] = Text6->text();
        h[header::remark] = trimBlanks(remark());

        const bool project = s.file_state[fstate::save_state] == kProjectSaving;
        const QString extension = project ? kProjectExtension : kAnalysisExtension;
        FileDialogRequest request;
        request.initialFolder = s.settings[skey::data_path];
        request.filter = fileFilter(extension);
        request.defaultExtension = extension;
        request.fileName = h[header::file_name];
        // A cancel, like any failure before the file is written, ends the save with the window open.
        const ChosenFile chosen = CommonDialog1.showSave(request);

        const QString confirmed = trimBlanks(chosen.path);
        const QString path = withExtension(confirmed, extension);
        // The dialog asked about the file it returned; a file under the name that is written instead
        // ("Kessel 12.05.2023" is written as "Kessel 12.05.vla") is not replaced without asking.
        if (path != confirmed && QFileInfo::exists(path) && !replaceConfirmed(path)) return;

        // A project can be written only after setProjectWriter; without a writer the expression is
        // false and the user gets the same message as for a failed write.
        const bool written = project ? projectWriter_ && projectWriter_->projektspeichern(path, chosen.title)
                                     : dateispeichern(path, chosen.title);
        if (!written) {
            // The window stays open and save_state keeps its value, so another press of the button
            // tries the same kind of save again.
            tell(msg_save_failed, path);
            return;
        }
        // The state is reset only once the file is written. An empty save_state after closing thus
        // means a finished save, in contrast to "abbruch".
        s.has_data = false;
        s.file_state[fstate::save_state].clear();
        done(QDialog::Accepted);
    } catch (const RuntimeError&) {
        return;
    }
}

void Dateien::Command2_Click() {
    // Tells the project caller that the save was given up. Outside a project save, save_state is
    // left as it is.
    if (s.file_state[fstate::save_state] == kProjectSaving)
        s.file_state[fstate::save_state] = kProjectAbandoned;
    done(QDialog::Rejected);
}

// QDialog calls this for Escape and the close box. Command2_Click ends in done, which does not
// call reject, so there is no recursion.
void Dateien::reject() {
    Command2_Click();
}

bool Dateien::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label8 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the label where the button was pressed, even if the pointer has
        // left it. The position test lets the user drag off the label to change their mind.
        if (mouse->button() == Qt::LeftButton && Label8->rect().contains(mouse->position().toPoint()))
            Label8_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool Dateien::dateispeichern(const QString& pfad, const QString& dname) {
    // The :: selects the free function; without it, name lookup would stop at this member of the
    // same name.
    return ::dateispeichern(s, pfad, dname);
}

// The window serves as both the owner of the open dialog and the boxes to fill. The braces follow
// the member order of AnalysisReading, so a change there has to be repeated here.
void Dateien::dateiladen(Value& f, MainAnalysis* main) {
    ::dateiladen(f, {s, CommonDialog1, *this, messages_, main});
}

void Dateien::projektladen(Value& f, OverviewColumns& overview) {
    ::projektladen(f, {s, CommonDialog1, *this, messages_, overview});
}

void Dateien::setText(int box, const QString& text) {
    if (box == 7) return setRemark(text);
    // The index is the box number. Places 0 and 5 are null because no text box has these numbers,
    // and they raise the same error as a number out of range; box 7 has been handled above.
    QLineEdit* const boxes[] = {nullptr, Text1, Text2, Text3, Text4, nullptr, Text6};
    if (box < 1 || box > 6 || !boxes[box]) throw RuntimeError(rt::subscript_out_of_range);
    boxes[box]->setText(text);
}

// Sets the picker alone; sampling_date_set, which decides what a save stores, is not changed here
// or by the two visibility setters below.
void Dateien::setSamplingDate(const QDate& date) {
    DTPicker1->setDate(date);
}

void Dateien::setSamplingDateVisible(bool visible) {
    DTPicker1->setVisible(visible);
}

void Dateien::setDateToggleVisible(bool visible) {
    Label8->setVisible(visible);
}

void Dateien::setRemark(const QString& text) {
    // The text has to go in through remark_, not straight into Text7, which turns line ends into
    // its own form; remark_ is what lets remark() return an unedited text exactly.
    remark_.set(*Text7, text);
}

QString Dateien::remark() const {
    return remark_.get(*Text7);
}
