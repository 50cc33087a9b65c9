/*
 * Runs the print dialog, which shows the header data of the current analysis for editing and
 * prints either an analysis or an overview. The constructor builds the controls and fills them
 * from the shared state; druckart has to follow before the window is shown, since it sets title,
 * kind and orientation. Printing writes project, sample name and remark back to the state, asks
 * for the print setup and then prints head and body, the head largely from the controls.
 * Cancelling the dialog leaves the analysis header untouched.
 */
#include "printing/drucker.h"

#include "files/text_check.h"
#include "files/text_check_box.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "printing/page_header.h"
#include "printing/program_printer.h"
#include "shared/error_report.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "shared/text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
using platform::arial;
using platform::makeButton;
using platform::setColours;
using platform::twipsRect;

const QString kCaption = QStringLiteral("   Drucker");
const QString kAnalysisTitle = QStringLiteral("Wasser - Analyse");
const QString kOverviewTitle = QStringLiteral("Analysen Übersicht");
const QString kLabel1 = QStringLiteral(" Erstell-Datum  ");
const QString kLabel7 = QStringLiteral(" Probenahme-Datum");
const QString kLabel2 = QStringLiteral(" Projekt  ");
const QString kLabel3 = QStringLiteral(" Bezeichnung Probe  ");
const QString kLabel4 = QStringLiteral(" Bemerkung  ");
const QString kPrint = QStringLiteral("drucken");
const QString kCancel = QStringLiteral("abbrechen");
const QString kPrintFont = QStringLiteral("Arial");
const QString kEndLocation = QStringLiteral(" drucker\\command2");

// What typing and pasting can put into the boxes; a longer text from the header stays whole.
constexpr int box_length = 60;

const QColor kFormBackground(192, 192, 192);
const QColor kTitleGreen(192, 255, 192);
const QColor kLabelGreen(0, 128, 0);
const QColor kLightYellow(255, 255, 192);
const QColor kDarkBlue(0, 0, 128);
const QColor kWhite(255, 255, 255);

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setFont(arial(9, true));
    setColours(l, kLightYellow, kLabelGreen);
    return l;
}

QLineEdit* makeBox(QWidget* parent, const QRect& rect, bool locked) {
    auto* b = new QLineEdit(parent);
    b->setGeometry(rect);
    b->setFont(arial(9.75));
    b->setReadOnly(locked);
    setColours(b, kDarkBlue, locked ? kTitleGreen : kWhite);
    return b;
}

// The decoration of the window: a printer with a sheet coming out of it.
void drawPrinter(QPainter& p, const QRectF& box) {
    // The sizes are fractions of this area, so the picture scales with it. It is painted from back
    // to front: the body, from 0.35 of the height, covers the foot of the upper sheet, which ends
    // at 0.45, and the lower sheet, from 0.62, covers the body's edge at 0.75.
    const QRectF r = platform::decorationArea(p, box);
    const double w = r.width();
    const double h = r.height();
    p.setPen(QPen(kDarkBlue, 1.5));
    p.setBrush(kWhite);
    const QRectF sheet(r.left() + w * 0.25, r.top(), w * 0.5, h * 0.45);
    p.drawRect(sheet);
    p.setBrush(QColor(90, 110, 140));
    p.drawRoundedRect(QRectF(r.left(), r.top() + h * 0.35, w, h * 0.4), w * 0.06, w * 0.06);
    p.setBrush(kWhite);
    const QRectF out(r.left() + w * 0.2, r.top() + h * 0.62, w * 0.6, h * 0.38);
    p.drawRect(out);
    p.setPen(QPen(QColor(0, 0, 255), 1));
    for (int i = 1; i <= 3; ++i) {
        const double y = out.top() + out.height() * i / 4.5;
        p.drawLine(QPointF(out.left() + w * 0.06, y), QPointF(out.right() - w * 0.06, y));
    }
}

// The decimal text of the kind, as the dialog keeps it.
QString kindText(const Value& X) {
    // An empty value gives an empty text and a text passes unchanged; a number is written out, 2
    // as "2".
    if (isEmpty(X)) return QString();
    if (isText(X)) return std::get<QString>(X);
    return QString::number(valueToDouble(X));
}

// The code makes the trip through a Value, and whatever text_check leaves in it becomes the key
// the caller goes on with.
void checkKey(qint16& KeyAscii) {
    Value ka = qint32(KeyAscii);
    text_check(ka);
    KeyAscii = static_cast<qint16>(valueToDouble(ka));
}
} // namespace

// Returns when the dialog is closed. The printing happens inside it, so its result is not passed
// on.
void showPrintDialog(const PrintContext& context, int kind, QWidget* parent) {
    Drucker window(context, parent);
    window.druckart(qint32(kind));
    platform::showModal(window);
}

Drucker::Drucker(const PrintContext& context, QWidget* parent) : QDialog(parent), c_(context) {
    setWindowTitle(kCaption);
    platform::setFixedFrame(*this, platform::CloseBox::shown);
    setFixedSize(twipsRect(0, 0, 6210, 6525).size());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormBackground);
    setPalette(pal);
    // Has to come before the connections and Form_Load, which use the control pointers it sets.
    buildControls();

    connect(Command2, &QPushButton::clicked, this, &Drucker::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Drucker::Command3_Click);
    for (int i = 0; i <= 3; ++i)
        TextCheckBox::attach(*Text1[i], i >= 2 ? box_length : 0,
                             [this, i](qint16& KeyAscii) { Text1_KeyPress(i, KeyAscii); });
    TextCheckBox::attach(*Text4, box_length, [this](qint16& KeyAscii) { Text4_KeyPress(KeyAscii); });

    Form_Load();
}

void Drucker::buildControls() {
    QFont titleFont = arial(12, true);
    Command1 = makeButton(this, QString(), twipsRect(0, 0, 6210, 500), titleFont, kTitleGreen);
    // This button only serves as the title strip: no click is connected, and without focus it
    // stays out of the tab order and cannot be pressed by key.
    Command1->setFocusPolicy(Qt::NoFocus);

    Image1 = new platform::Picture(drawPrinter, this);
    Image1->setGeometry(twipsRect(2600, 700, 1000, 1000));

    Label1 = makeLabel(this, kLabel1, twipsRect(240, 1950, 1900, 315));
    // The indices do not follow the layout: 1 is the creation date, 0 the sampling date, 2 the
    // project and 3 the sample name.
    Text1[1] = makeBox(this, twipsRect(2240, 1950, 1200, 315), true);
    Label7 = makeLabel(this, kLabel7, twipsRect(3540, 1950, 1500, 315));
    Text1[0] = makeBox(this, twipsRect(5040, 1950, 1050, 315), true);
    // Neither printout shows the sampling date here; the page header of an analysis prints it all the
    // same.
    Label7->hide();
    Text1[0]->hide();

    Label2 = makeLabel(this, kLabel2, twipsRect(240, 2550, 1900, 315));
    Text1[2] = makeBox(this, twipsRect(2240, 2550, 3850, 315), false);
    Label3 = makeLabel(this, kLabel3, twipsRect(240, 3150, 1900, 315));
    Text1[3] = makeBox(this, twipsRect(2240, 3150, 3850, 315), false);
    Label4 = makeLabel(this, kLabel4, twipsRect(240, 3750, 1900, 315));
    Text4 = new QPlainTextEdit(this);
    Text4->setGeometry(twipsRect(2240, 3750, 3850, 630));
    Text4->setFont(arial(9.75));
    setColours(Text4, kDarkBlue, kWhite);

    Command2 = makeButton(this, kPrint, twipsRect(900, 5600, 1900, 450), arial(9, true), kLightYellow);
    Command3 = makeButton(this, kCancel, twipsRect(3400, 5600, 1900, 450), arial(9, true), kLightYellow);

    // Boxes that are never shown carry values from loading to printing: Text2[1] the file name,
    // Text2[2] the kind for the page head, and Text5 the kind for the body.
    for (int i = 1; i <= 2; ++i) {
        Text2[i] = new QLineEdit(this);
        Text2[i]->hide();
    }
    Text5 = new QLineEdit(this);
    Text5->hide();

    QWidget::setTabOrder(Text1[2], Text1[3]);
    QWidget::setTabOrder(Text1[3], Text4);
    QWidget::setTabOrder(Text4, Command2);
    QWidget::setTabOrder(Command2, Command3);
}

void Drucker::Form_Load() {
    const BoundedArray<QString, 0, 10>& h = c_.state.analysis_header;
    Text1[1]->setText(dateText(platform::today()));
    Text1[0]->setText(h[header::sampling_date]);
    Text1[2]->setText(h[header::project]);
    Text1[3]->setText(h[header::sample_name]);
    Text2[1]->setText(h[header::file_name]);
    // The remark goes in and out through remark_, here and in remark(), not through the box's own
    // text functions.
    remark_.set(*Text4, h[header::remark]);
}

// Emptiness is tested before each conversion to a number. A kind that is neither analysis nor
// overview leaves the title empty and the controls as built.
void Drucker::druckart(const Value& X) {
    QString title;
    if (!isEmpty(X) && valueToDouble(X) == print_analysis) title = kAnalysisTitle;
    if (!isEmpty(X) && valueToDouble(X) == print_overview) {
        title = kOverviewTitle;
        // Hiding the box does not clear it: the sample name is still passed to the page head and
        // written back to the state.
        Text1[3]->hide();
        Label3->hide();
        c_.output.printer().setOrientation(orientation_landscape);
    }
    Text5->setText(kindText(X));
    Command1->setText(title);
    schrift(Value());
    Text2[2]->setText(kindText(X));
}

// Empty or 0 selects the standard face; any other number leaves the font setting as it is.
// druckart passes an empty value and so sets it.
void Drucker::schrift(const Value& X) {
    if (isEmpty(X) || valueToDouble(X) == 0) c_.state.print_settings[print_font] = kPrintFont;
}

QString Drucker::remark() const {
    return remark_.get(*Text4);
}

// Project, sample name and remark come from the controls, so the head shows what the user has just
// typed. Company line and font come from the state.
void Drucker::druckkopf() {
    PageHeaderTexts t;
    t.company_line = c_.state.settings[skey::company_line];
    t.title = Command1->text();
    t.today = platform::today();
    t.project = Text1[2]->text();
    t.file_name = Text2[1]->text();
    t.sample_name = Text1[3]->text();
    t.sampling_date = Text1[0]->text();
    t.remark = remark();
    t.kind = Text2[2]->text();
    t.print_font = c_.state.print_settings[print_font];
    ::druckkopf(c_.output.printer(), t, c_.errors);
}

// The leading "::" reaches the free function, which this member of the same name would otherwise
// hide; druckkopf does likewise.
void Drucker::papier(const QString& X) {
    ::papier(c_.output.printer(), X, c_.analysis, c_.overview, c_.errors);
}

void Drucker::Command2_Click() {
    BoundedArray<QString, 0, 10>& h = c_.state.analysis_header;
    // Stored before the print setup opens, so the edits are kept even when the setup is cancelled.
    h[header::project] = Text1[2]->text();
    h[header::sample_name] = Text1[3]->text();
    h[header::remark] = remark();
    const QString kind = Text5->text();
    try {
        // A cancel throws here, which skips head and body.
        CommonDialog1.showPrinter(c_.output.device());
        druckkopf();
        papier(kind);
    } catch (const RuntimeError& e) {
        // Cancelling the print setup leaves nothing to print.
        if (e.number() == rt::dialog_cancelled) c_.output.printer().killDoc();
        // Reached for each RuntimeError, whether the setup was cancelled or the printing failed.
        endDocument();
    }
    // The dialog closes after a cancelled setup too.
    accept();
}

// Ending the document can fail in turn. The error is reported here, because a second exception
// would leave the click handler and run into Qt's event loop.
void Drucker::endDocument() {
    try {
        c_.output.printer().endDoc();
    } catch (const RuntimeError& e) {
        c_.errors.message(error_report, errorReportText(e.number(), kEndLocation));
    }
}

void Drucker::Command3_Click() {
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

// Escape and the close box arrive here, so they take the same way as the cancel button.
void Drucker::reject() {
    Command3_Click();
}

void Drucker::Text1_KeyPress(int, qint16& KeyAscii) {
    checkKey(KeyAscii);
}

void Drucker::Text4_KeyPress(qint16& KeyAscii) {
    checkKey(KeyAscii);
}
