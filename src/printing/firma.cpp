/*
 * Lets the user edit the four lines of the company header and store them. The constructor builds
 * the controls, attaches key filters and change signals, and only then fills the boxes from the
 * settings in the program state. After that a change in a line box rebuilds the preview and the
 * count of free characters, while a typed key sets editor_state to editor_keyed. Storing needs
 * that state: it checks the joined length, writes the settings file, updates the settings in
 * memory and closes the window.
 */
#include "printing/firma.h"

#include "files/settings_file.h"
#include "files/text_check.h"
#include "files/text_check_box.h"
#include "messages/message_tables.h"
#include "platform/platform.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "shared/text.h"

#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
using platform::arial;
using platform::makeButton;
using platform::setColours;
using platform::twipsRect;
using platform::twipsToPixels;

const QString kCaption = QStringLiteral("Ausdruck Firmendaten");
const QString kHeading = QStringLiteral("Geben Sie hier den Text ein, für die Ausdrucke !");
const QString kLineCaptions[4] = {QStringLiteral("Firmen-Name"), QStringLiteral("Zeile-2"),
                                  QStringLiteral("Zeile-3"), QStringLiteral("Zeile-4")};
const QString kPreviewCaption = QStringLiteral("Druck-Zeile / Vorschau");
const QString kCountCaption = QStringLiteral("verfügbare Zeichen");
const QString kSave = QStringLiteral("OK/speichern");
const QString kCancel = QStringLiteral("abbrechen");

// The preview shares the Text1 array with the line boxes 0 to 3, so loops up to and including
// preview_box reach all five boxes, loops below 4 only the lines that are stored.
constexpr int preview_box = 4;
// The company name takes at most 40 typed characters; the other lines are limited by the joined line.
constexpr int name_length = 40;
// A "|" in a line would make the next opening split the lines into the wrong boxes, and storing them
// then would shift them for good.
const QString kRefused = QStringLiteral("|");

constexpr qint16 key_enter_down = platform::vk::enter;
constexpr qint16 key_up = platform::vk::up;
constexpr qint16 key_down = platform::vk::down;

const QColor kFormBackground(212, 224, 236);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kPreviewGrey(224, 224, 224);

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect, bool bold = true) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setFont(arial(9, bold));
    setColours(l, kNavy);
    return l;
}

// The pictures of the window, each drawn by its function into its box.
class Drawing : public QWidget {
public:
    using Draw = void (*)(QPainter&, const QRectF&);
    Drawing(Draw draw, QWidget* parent) : QWidget(parent), draw_(draw) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kNavy, 1.5));
        // The inset of two pixels keeps the outline whole: a pen paints half its width outside the
        // shape, which would be cut off at the widget's edge.
        draw_(p, QRectF(rect()).adjusted(2, 2, -2, -2));
    }

private:
    Draw draw_;
};

// A letter with its company header.
void drawLetter(QPainter& p, const QRectF& r) {
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(kBlue, 2));
    p.drawLine(QPointF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.12),
               QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.12));
    p.setPen(QPen(QColor(128, 128, 128), 1));
    for (int i = 1; i <= 5; ++i) {
        const double y = r.top() + r.height() * (0.25 + 0.12 * i);
        p.drawLine(QPointF(r.left() + r.width() * 0.1, y), QPointF(r.right() - r.width() * 0.2, y));
    }
}

// The printer the letter goes to.
void drawPrinter(QPainter& p, const QRectF& r) {
    const double w = r.width();
    const double h = r.height();
    // The painting order matters: the body, from 0.35 to 0.75 of the height, hides the lower end
    // of the upper sheet, and the lower sheet, from 0.65 down, covers the body.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + w * 0.25, r.top(), w * 0.5, h * 0.4));
    p.setBrush(QColor(170, 170, 190));
    p.drawRoundedRect(QRectF(r.left(), r.top() + h * 0.35, w, h * 0.4), 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + w * 0.2, r.top() + h * 0.65, w * 0.6, h * 0.35));
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QPointF(r.right() - w * 0.1, r.top() + h * 0.45), w * 0.03, w * 0.03);
}
} // namespace

firma::firma(x_Modul_VL& state, MessageDisplay& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), s(state), messages_(messages) {
    // Qt deletes the closed window later, from the event loop, so store() and Command1_Click can
    // still return normally after close(); a pointer kept longer than that would dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    // Left open, it must not keep the program running once the main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(kCaption);
    setFixedSize(twipsToPixels(10380), twipsToPixels(4155));
    platform::setBackground(this, kFormBackground);
    buildControls();

    for (int i = 0; i <= preview_box; ++i) {
        TextCheckBox* filter =
            TextCheckBox::attach(*Text1[i], i == 0 ? name_length : 0,
                                 [this, i](qint16& KeyAscii) { Text1_KeyPress(i, KeyAscii); });
        filter->refuseAlso(kRefused);
        // Installed after the key filter, so the focus moves before the filter sees the key.
        Text1[i]->installEventFilter(this);
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    }
    for (int i : {1, 2})
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // Loading comes last because it needs the finished boxes; the change signals it sets off are
    // ignored while editor_state is editor_loading.
    Form_Load();
}

void firma::buildControls() {
    Label2[0] = makeLabel(this, kHeading, twipsRect(240, 120, 6600, 330));
    Label2[0]->setFont(arial(9.75, true));

    // The frame is created before the labels and boxes inside it, since later siblings lie above
    // earlier ones in Qt; created after them, it would lie on top and take their mouse clicks.
    Frame1 = new QFrame(this);
    Frame1->setGeometry(twipsRect(120, 480, 10140, 1860));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColours(Frame1, kNavy);
    for (int i = 0; i < 4; ++i) {
        // The rows start at 630, 1020, 1410 and 1800 twips; the last ends at 2115, inside the
        // frame, which ends at 2340. Captions sit one index higher than their boxes, so Label1[0]
        // stays null.
        const int top = 630 + 390 * i;
        Label1[i + 1] = makeLabel(this, kLineCaptions[i], twipsRect(360, top, 1500, 315));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setGeometry(twipsRect(1920, top, i == 0 ? 4800 : 6000, 315));
        Text1[i]->setFont(arial(9.75));
    }
    Image1 = new Drawing(drawLetter, this);
    Image1->setGeometry(twipsRect(8160, 660, 900, 1200));
    Image2 = new Drawing(drawPrinter, this);
    Image2->setGeometry(twipsRect(9180, 1020, 960, 840));

    Label2[1] = makeLabel(this, kPreviewCaption, twipsRect(240, 2460, 3000, 280));
    // 115 characters fit across the window in the smaller font.
    Text1[preview_box] = new QLineEdit(this);
    Text1[preview_box]->setGeometry(twipsRect(120, 2760, 10140, 330));
    Text1[preview_box]->setFont(arial(8));
    Text1[preview_box]->setReadOnly(true);
    setColours(Text1[preview_box], kBlue, kPreviewGrey);

    Label3[0] = makeLabel(this, kCountCaption, twipsRect(240, 3330, 1800, 300), false);
    Label3[1] = makeLabel(this, QString(), twipsRect(2100, 3330, 600, 300));
    Command1[1] = makeButton(this, kSave, twipsRect(5700, 3300, 2100, 450), arial(9, true));
    Command1[2] = makeButton(this, kCancel, twipsRect(8040, 3300, 2100, 450), arial(9, true));

    for (int i = 1; i <= preview_box; ++i)
        QWidget::setTabOrder(Text1[i - 1], Text1[i]);
    QWidget::setTabOrder(Text1[preview_box], Command1[1]);
    QWidget::setTabOrder(Command1[1], Command1[2]);
}

void firma::message(int number, const QString& tz) {
    Value res = qint32(number);
    showNumberedMessage(MessageTable::file, s, messages_, res, tz);
}

CompanyLines firma::lines() const {
    return {Text1[0]->text(), Text1[1]->text(), Text1[2]->text(), Text1[3]->text()};
}

void firma::Form_Load() {
    // Makes Text1_Change return at once while the boxes are filled; otherwise each setText below
    // would overwrite the preview with half-loaded lines.
    editor_state = editor_loading;
    const QString& line = s.settings[skey::company_line];
    // The preview shows the stored line without outer blanks, but the count uses its full size.
    // The line is not joined anew from the parts until a box changes.
    Text1[preview_box]->setText(trimBlanks(line));
    Label3[1]->setText(QString::number(CompanyHeader::line_length - line.size()));
    const CompanyLines parts = splitCompanyParts(s.settings[skey::company_parts]);
    for (int i = 0; i < 4; ++i)
        Text1[i]->setText(parts[i]);
    editor_state = editor_idle;
    Command1[1]->setEnabled(false);
}

void firma::Text1_Change(int Index) {
    // Setting the preview text below calls this method again with preview_box; the second test
    // ends that nested call.
    if (editor_state == editor_loading || Index == preview_box) return;
    const QString preview = companyPreview(lines());
    Text1[preview_box]->setText(preview);
    Label3[1]->setText(QString::number(CompanyHeader::line_length - preview.size()));
    Command1[1]->setEnabled(true);
}

void firma::Text1_KeyPress(int, qint16& KeyAscii) {
    try {
        // text_check works on the Value in place, so the code it leaves there is handed back to
        // the key filter; an error in the check or the conversion refuses the key.
        Value ka = qint32(KeyAscii);
        text_check(ka);
        KeyAscii = static_cast<qint16>(valueToDouble(ka));
    } catch (const RuntimeError&) {
        KeyAscii = 0;
    }
    // Any key makes the lines storable, a refused one as well.
    editor_state = editor_keyed;
}

void firma::Text1_KeyDown(int Index, qint16 KeyCode, qint16) {
    int next = -1;
    // Down or Enter in box 3 leads to box 0, Up in box 0 to box 3. From the preview, index 4, Down
    // also leads to 0 and Up to 3.
    if (KeyCode == key_enter_down || KeyCode == key_down) next = Index >= 3 ? 0 : Index + 1;
    if (KeyCode == key_up) next = Index == 0 ? 3 : Index - 1;
    if (next >= 0) Text1[next]->setFocus();
}

bool firma::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i <= preview_box; ++i) {
            if (watched != Text1[i]) continue;
            // Returning true for the arrow keys stops them here: neither the key filter nor the
            // box sees them, so moving between the lines does not count as typing.
            const qint16 code = platform::keyDownCode(*static_cast<QKeyEvent*>(event));
            if (code != 0) Text1_KeyDown(i, code, 0);
            // Enter goes on to the key filter, which refuses it: no line break in a line.
            return code == key_up || code == key_down;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void firma::Command1_Click(int Index) {
    if (Index == 2) {
        close();
        return;
    }
    try {
        store();
    } catch (const RuntimeError&) {
        // A failure while storing leaves the window open with its lines.
    }
}

void firma::store() {
    const CompanyLines typed = lines();
    // The length is tested before the state, so a text that is too long is reported even when no
    // key was pressed.
    if (joinedCompanyLine(typed).size() > CompanyHeader::line_length) {
        message(msg_print_line_too_long);
        return;
    }
    if (editor_state != editor_keyed) return;
    const CompanyLines parts = companyParts(typed);
    // A false result still lets the lines below take effect in memory; a RuntimeError skips those
    // assignments and ends in Command1_Click.
    const bool saved = SettingsFile::inispeichern(s, parts);
    // The lines hold for this run whether the file took them or not; the next read joins them again.
    const CompanyHeader header = CompanyHeader::fromLines(parts);
    s.settings[skey::company_line] = header.line;
    s.settings[skey::company_parts] = header.parts;
    s.settings[skey::company_part3].clear();
    s.settings[skey::company_part4].clear();
    // editor_state stays editor_keyed on this path and the window stays open, so the button can be
    // pressed again without typing anything.
    if (!saved) {
        message(msg_settings_not_saved, QDir::toNativeSeparators(SettingsFile::filePath(s)));
        return;
    }
    message(msg_print_line_saved);
    editor_state = editor_idle;
    close();
}
