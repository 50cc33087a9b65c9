/*
 * Builds the modal message window, fills it for one message and records the button that ended it.
 * The constructor creates the controls once, with buttons and pictures hidden; messein asks
 * messageLayout for sizes, text and colours and applies them, showing what the message needs. A
 * click stores the button's bit in the shared state and lets the dialog close, which closeEvent
 * refuses until then. NachrichtDisplay::show runs this sequence on a new window for each request.
 * The pictures are painted by code on a fixed grid that is scaled to the widget.
 */
#include "messages/nachricht.h"

#include "platform/platform.h"
#include "shared/fields.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
using platform::twipsRect;
using namespace nachricht_design;
using platform::twipsToPixels;

// The order is tied to the answer bits: entry i - 1 labels Command1[i], whose click yields 1 << (i
// - 1). "Nein" is entry 2, button 3, answer 4.
const char* const kButtonCaptions[] = {"OK", "Ja", "Nein", "abbrechen", "wiederholen"};
const QString kFontFace = QStringLiteral("Arial");

QColor toColor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

QFont textFont(double points) {
    QFont f(kFontFace);
    f.setPointSizeF(points);
    return f;
}

// The pictures are drawn on a grid of 123 x 99 units, the 615 x 495 twips of their box in steps of 5.
constexpr double kGridWidth = 123;
constexpr double kGridHeight = 99;

void drawWarning(QPainter& p) {
    const QPointF corners[] = {{61.5, 6}, {117, 93}, {6, 93}};
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 220, 0));
    p.drawPolygon(corners, 3);
    p.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(61.5, 36), QPointF(61.5, 66));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(61.5, 81), 5.5, 5.5);
}

void drawError(QPainter& p) {
    p.setPen(QPen(QColor(128, 0, 0), 3));
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QPointF(61.5, 49.5), 45, 45);
    p.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(42, 30), QPointF(81, 69));
    p.drawLine(QPointF(81, 30), QPointF(42, 69));
}

void drawSadFace(QPainter& p) {
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(255, 230, 0));
    p.drawEllipse(QPointF(61.5, 49.5), 45, 45);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(46, 37), 5, 7);
    p.drawEllipse(QPointF(77, 37), 5, 7);
    // drawArc takes sixteenths of a degree, counter-clockwise from three o'clock, so the arc runs
    // from 20 to 160 degrees over the top of its ellipse.
    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The lower half of a circle seen from below: the corners of the mouth point down.
    p.drawArc(QRectF(38, 62, 47, 30), 20 * 16, 140 * 16);
}

// Painted from back to front: the pins start at 48, under the body that reaches down to 52, and
// end at 72, over the socket that begins at 66.
void drawChip(QPainter& p) {
    // The socket: a blue strip with a row of contact holes.
    p.setPen(QPen(QColor(0, 0, 110), 2));
    p.setBrush(QColor(0, 70, 220));
    p.drawRoundedRect(QRectF(10, 66, 103, 26), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 60));
    for (int i = 0; i < 7; ++i)
        p.drawRect(QRectF(22 + i * 12.5, 71, 4, 5));
    // The pins of the package, bent down towards the holes.
    p.setBrush(QColor(200, 200, 200));
    p.setPen(QPen(QColor(110, 110, 110), 1));
    // Pin and hole share their centre: 21.5 + 2.5 and 22 + 2 both give 24, then steps of 12.5.
    // Changing one loop means changing the other.
    for (int i = 0; i < 7; ++i)
        p.drawRect(QRectF(21.5 + i * 12.5, 48, 5, 24));
    // The black body with its notch and the dot that marks pin 1.
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(14, 10, 95, 42), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    p.drawPie(QRectF(8, 23, 14, 16), -90 * 16, 180 * 16);
    p.drawEllipse(QPointF(28, 42), 3, 3);
}

void drawMatch(QPainter& p) {
    p.setPen(QPen(QColor(150, 100, 40), 1));
    p.setBrush(QColor(230, 190, 120));
    // The stick is drawn along the x axis and turned upwards about its lower end at (22, 95),
    // which puts the head near (71, 37). restore() must come before the flame, whose points are
    // plain grid units.
    p.save();
    p.translate(22, 95);
    p.rotate(-50);
    p.drawRect(QRectF(0, -5, 74, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 20, 20));
    p.drawEllipse(QPointF(76, 0), 10, 8);
    p.restore();
    // The flame rises from the head: an orange tongue around a yellow core.
    QPainterPath flame;
    flame.moveTo(64, 44);
    flame.cubicTo(40, 34, 54, 14, 82, 2);
    flame.cubicTo(84, 20, 104, 28, 86, 44);
    flame.cubicTo(80, 50, 70, 50, 64, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 0));
    p.drawPath(flame);
    QPainterPath core;
    core.moveTo(68, 42);
    core.cubicTo(56, 34, 66, 22, 80, 14);
    core.cubicTo(80, 26, 92, 32, 82, 42);
    core.cubicTo(78, 46, 72, 46, 68, 42);
    p.setBrush(QColor(255, 230, 60));
    p.drawPath(core);
}
} // namespace

MessageSymbol::MessageSymbol(int picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void MessageSymbol::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fills whatever size the widget has: at 41 pixels wide the factor is 41 / 123, a third of a
    // pixel per unit.
    p.scale(width() / kGridWidth, height() / kGridHeight);
    switch (picture_) {
    case sym_warning:
        drawWarning(p);
        break;
    case sym_error:
        drawError(p);
        break;
    case sym_sad_face:
        drawSadFace(p);
        break;
    case sym_chip:
        drawChip(p);
        break;
    case sym_match:
        drawMatch(p);
        break;
    }
}

FrameLine::FrameLine(QWidget* parent) : QWidget(parent) {
    // The widget spans the whole area it outlines, so without this it would take the mouse events
    // meant for what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameLine::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void FrameLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(colour_, 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so without the
    // reduction the right and bottom lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

nachricht::nachricht(x_Modul_VL& state, QWidget* parent) : QDialog(parent), s(state) {
    platform::setFixedFrame(*this, platform::CloseBox::none);
    setFixedSize(twipsToPixels(client.width), twipsToPixels(client.height));
    setFont(textFont(font_points));

    Shape1 = new FrameLine(this);
    Shape1->setGeometry(twipsRect(80, 60, 4845, 2955));
    Shape1->setColour(toColor(frame_colour));

    Label6 = new QLabel(this);
    Label6->setTextFormat(Qt::PlainText);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->setGeometry(twipsRect(label_left, label_top, 480, 195));

    // Slot 0 stays null, so the index equals the button number. The geometry here is provisional:
    // messein places the buttons it shows.
    for (int i = 1; i <= 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kButtonCaptions[i - 1]), this);
        b->setGeometry(twipsRect(120, 570 + (i - 1) * 360, button.width, button.height));
        b->setCursor(Qt::PointingHandCursor);
        b->hide();
        Command1[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    // The picture number equals the array index; messein relies on this when it uses the layout's
    // symbol as an index.
    for (int i = 1; i <= 5; ++i) {
        auto* picture = new MessageSymbol(i, this);
        picture->setGeometry(twipsRect(120 + (i - 1) * 825, 2400, symbol_box.width, symbol_box.height));
        picture->hide();
        Image1[i] = picture;
    }
}

// Meant for one call per window: it shows buttons and pictures but hides none, so a second call
// would leave those of the first message visible.
void nachricht::messein(QString& t, Value& typ, QString& u, Value& X, Value& Y, Value& pic, QString& col) {
    const MessageLayout m = messageLayout({t, typ, u, X, Y, pic, col}, client);

    // Font and text must be set before sizeHint() is asked below, which measures the label with
    // both.
    const QFont font = textFont(m.fontPoints);
    Label6->setFont(font);
    for (int i = 1; i <= 5; ++i)
        Command1[i]->setFont(font);

    // The carriage return after each line feed only ends the line; drawn, it would indent the next one.
    Label6->setText(QString(m.text).remove(QLatin1Char('\r')));
    // The label is as wide as its longest line; its height is the one the layout gives the lines.
    Label6->setGeometry(twipsToPixels(m.labelLeft), twipsToPixels(m.labelTop), Label6->sizeHint().width(),
                        twipsToPixels(m.labelHeight));
    setWindowTitle(m.caption);

    if (m.symbol != sym_none) {
        Image1[m.symbol]->setGeometry(
            twipsRect(m.symbolLeft, m.symbolTop, symbol_box.width, symbol_box.height));
        Image1[m.symbol]->show();
    }

    setFixedSize(twipsToPixels(m.client.width), twipsToPixels(m.client.height));
    move(twipsToPixels(m.left), twipsToPixels(m.top));
    Shape1->setGeometry(twipsRect(m.frameLeft, m.frameTop, m.frame.width, m.frame.height));
    Shape1->setColour(toColor(m.frameColour));

    for (const MessageButtonPlace& place : m.buttons) {
        Command1[place.index]->setGeometry(twipsRect(place.left, place.top, button.width, button.height));
        Command1[place.index]->show();
    }

    if (m.background) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, toColor(*m.background));
        setPalette(pal);
        setAutoFillBackground(true);
    }
    if (m.textColour) {
        QPalette pal = Label6->palette();
        pal.setColor(QPalette::WindowText, toColor(*m.textColour));
        Label6->setPalette(pal);
    }
    if (m.buttonBackground) {
        for (int i = 1; i <= 5; ++i)
            platform::setButtonColours(*Command1[i], toColor(*m.buttonBackground),
                                       Command1[i]->palette().color(QPalette::ButtonText));
    }
}

void nachricht::Command1_Click(int Index) {
    s.msg_answer = static_cast<qint16>(1 << (Index - 1));
    // Set before accept(), so that a close event arising from it is let through.
    answered_ = true;
    accept();
}

void nachricht::closeEvent(QCloseEvent* event) {
    if (answered_)
        event->accept();
    else
        event->ignore();
}

void NachrichtDisplay::show(MessageRequest& request) {
    // A new window starts unanswered, with nothing shown from the previous message. The answer
    // outlives it because it is written to state_.
    nachricht window(state_, parent_);
    window.messein(request.t, request.typ, request.u, request.X, request.Y, request.pic, request.col);
    platform::showModal(window);
}
