/*
 * Builds and paints the intro window that stands in front of the disabled main window until the
 * user continues or ends the program. The constructor places all controls at fixed positions and
 * hands the drawing functions to the picture controls as callbacks, while paintEvent adds the grey
 * panel and the edge behind them. Form_Load only positions the window, so the main window must
 * already be where it is to stay. Both ways out that keep the program running, the continue button
 * and any other close, enable the main window again.
 */
#include "ui/main/start.h"

#include "platform/platform.h"
#include "shared/fields.h"
#include "ui/main/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
using platform::setBackground;
using platform::twipsRect;
const QString kTitle0 = QStringLiteral("pH-Wert -- Rechner VELTRONA-pH  für   ");
const QString kTitle1 = QStringLiteral("Plausibilitätsüberprüfung von Messwerten ");
const QString kTitle2 = QStringLiteral("Erfassung von pH-Werten in Heiz- und Kühlkreisläufen ");
const QString kWater = QStringLiteral("Heizungs - Wasser");
const QString kComputes = QStringLiteral("Die Software  errechnet auf Basis der erfassten Werte:");
// These three items and the three in kMethods are read side by side, line by line. A change to the
// words, the blanks, the font or the label width moves the line breaks, so both captions have to
// be checked together.
const QString kMeasured = QStringLiteral(
    "> Temperatur                               > Säurekapazität Ks 4,3 / Ks8,2    > Basekapazität  Kb 8,2");
const QString kMethods = QStringLiteral(
    "- mit Temperatur-Sonde                - per Titration                               - per Titration");
const QString kResults = QStringLiteral(
    "   folgende Werte:                                     > pH-Wert                                        "
    "        > Hydrogencarbonat   HCO3                     > Kohlendioxid CO2  frei + überschüssig     > "
    "Carbonat      CO3");
const QString kCareful =
    QStringLiteral("Die Erfassung der  Mess-Parameter  sind  sorgfältig + nach Anleitung "
                   "vorzunehmen !    Dies garantiert genaue Ergebnisse.");
const QString kPlausibility =
    QStringLiteral(" - - - und  führt  eine  Plausibilitäts -              Kontrolle  der  Messwerte durch.");
const QString kSupplier = QStringLiteral("Bezug über:");
const QString kSupplierLines[] = {
    QStringLiteral("Ihren Fachhändler für"),
    QStringLiteral("Wasseraufbereitung und"),
    QStringLiteral("Heizungswasser-Analytik"),
};
const QString kEnd = QStringLiteral("beenden");
const QString kContinue = QStringLiteral("Weiter");

const QColor kBackground(236, 242, 248);
const QColor kNavy(0, 0, 128);
const QColor kLightGreen(128, 255, 128);
const QColor kBlue(0, 0, 255);
const QColor kDarkGrey(64, 64, 64);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kShapeGrey(200, 200, 200);
const QColor kShapeOutline(128, 128, 128);

// The grey rectangle behind what is measured and what is computed, in twips.
constexpr int kShapeLeft = 200, kShapeTop = 2200, kShapeWidth = 11000, kShapeHeight = 1700;

// Takes family and weight from labelFont(), so the large caption follows any change made there;
// only the size differs.
QFont largeFont() {
    QFont f = labelFont();
    f.setPointSize(24);
    return f;
}

// The parent owns the label. The rectangle is fixed and does not grow with the text, so a longer
// caption is cut off. Only the text colour is set here; a label that needs a filled background
// gets it from setBackground afterwards.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect, const QFont& font,
                  const QColor& colour, bool wrap) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setFont(font);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(wrap);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
}

// Two mirrored curves run from the top centre to the bottom centre and back, giving a pointed top
// and a round bottom. The control points lie on the box sides, but the curve reaches only three
// quarters of the way to them: in a box 40 wide the drop spans x = 5 to 35.
QPainterPath dropPath(const QRectF& box) {
    QPainterPath drop;
    drop.moveTo(box.center().x(), box.top());
    drop.cubicTo(box.right(), box.top() + box.height() * 0.45, box.right(), box.bottom(), box.center().x(),
                 box.bottom());
    drop.cubicTo(box.left(), box.bottom(), box.left(), box.top() + box.height() * 0.45, box.center().x(),
                 box.top());
    return drop;
}

void drawDrop(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the outline inside the picture. A width of 100 leaves a box of 76, in which
    // the drop itself is 57 wide.
    const QRectF box = r.adjusted(r.width() * 0.12, r.height() * 0.04, -r.width() * 0.12, -r.height() * 0.04);
    QRadialGradient g(box.center().x() - box.width() * 0.15, box.top() + box.height() * 0.55,
                      box.width() * 0.7);
    g.setColorAt(0, QColor(170, 220, 255));
    g.setColorAt(1, QColor(0, 90, 200));
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(g);
    p.drawPath(dropPath(box));
    // The highlight of the light source above left.
    p.setPen(Qt::NoPen);
    // Partly transparent, so the gradient still shows through the highlight.
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(box.left() + box.width() * 0.25, box.top() + box.height() * 0.5, box.width() * 0.14,
                         box.height() * 0.2));
}

// All parts are sized from the rectangle's width and overlap on purpose, so the painting order
// matters: tube first, then the bulb over the tube's lower end, then the red filling over both.
void drawThermometer(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = r.center().x();
    const double tube = r.width() * 0.3;
    const double bulb = r.width() * 0.62;
    const QRectF bulbRect(cx - bulb / 2, r.bottom() - bulb - 2, bulb, bulb);
    const QRectF tubeRect(cx - tube / 2, r.top() + 2, tube, bulbRect.top() - r.top() + bulb * 0.3);
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(tubeRect, tube / 2, tube / 2);
    p.drawEllipse(bulbRect);
    const QColor mercury(220, 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(mercury);
    p.drawEllipse(bulbRect.adjusted(3, 3, -3, -3));
    const double level = tubeRect.top() + tubeRect.height() * 0.35;
    // The column is half as wide as the tube and runs down to the centre of the bulb, so that it
    // merges with the red disc without a gap.
    p.drawRect(QRectF(cx - tube / 4, level, tube / 2, bulbRect.center().y() - level));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int i = 0; i <= 8; ++i) {
        // Nine marks, evenly spaced, keep one tube width away from both ends of the tube. With a
        // tube 100 high and 10 wide they stand at 10, 20 and so on to 90; those with an even index
        // are longer.
        const double y = tubeRect.top() + tube + i * (tubeRect.height() - 2 * tube) / 8.0;
        const double len = (i % 2 == 0) ? r.width() * 0.22 : r.width() * 0.12;
        p.drawLine(QPointF(tubeRect.right() + 2, y), QPointF(tubeRect.right() + 2 + len, y));
    }
}

// Works downwards in shares of the height: in a picture 100 high the tube ends at 72, the stopcock
// sits at 77, the stem ends at 87 and the tip at 93. The falling drop reuses dropPath.
void drawBurette(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = r.center().x();
    const double tube = r.width() * 0.34;
    const double tubeBottom = r.top() + r.height() * 0.72;
    const QRectF tubeRect(cx - tube / 2, r.top() + 2, tube, tubeBottom - r.top() - 2);
    // The titrant, drawn down from the level reached so far.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 170, 255));
    p.drawRect(
        QRectF(tubeRect.left(), tubeRect.top() + tubeRect.height() * 0.3, tube, tubeRect.height() * 0.7));
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    // The outline is drawn after the liquid and without a fill, which would otherwise cover it.
    p.setBrush(Qt::NoBrush);
    p.drawRect(tubeRect);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    // The marks divide the tube into tenths, leaving out both ends; only the middle one, i = 5, is
    // long.
    for (int i = 1; i < 10; ++i) {
        const double y = tubeRect.top() + i * tubeRect.height() / 10.0;
        p.drawLine(QPointF(tubeRect.left(), y),
                   QPointF(tubeRect.left() + tube * ((i % 5 == 0) ? 0.7 : 0.4), y));
    }
    // Stopcock and tip.
    const double cock = tubeBottom + r.height() * 0.05;
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.drawLine(QPointF(cx, tubeBottom), QPointF(cx, cock + r.height() * 0.1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(cx - r.width() * 0.3, cock - 2, r.width() * 0.6, 4));
    QPainterPath tip;
    tip.moveTo(cx - tube * 0.25, cock + r.height() * 0.1);
    tip.lineTo(cx + tube * 0.25, cock + r.height() * 0.1);
    tip.lineTo(cx, cock + r.height() * 0.16);
    tip.closeSubpath();
    p.setBrush(QColor(250, 250, 250));
    p.drawPath(tip);
    const double dropTop = cock + r.height() * 0.19;
    const double dropSize = r.width() * 0.26;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 230));
    p.drawPath(dropPath(QRectF(cx - dropSize / 2, dropTop, dropSize, dropSize * 1.3)));
}
} // namespace

start::start(MainWindow& main) : QWidget(&main, Qt::Dialog | Qt::FramelessWindowHint), main_(main) {
    // Closing deletes the window, so a pointer kept elsewhere must notice that, as the QPointer in
    // MainWindow does.
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window waits behind the intro; a click on it must not bury the intro, which has no
    // title bar to bring it back by.
    platform::keepAbove(*this, main);
    // The main window waits disabled behind this window; as a window of its own this one stays usable.
    setEnabled(true);
    // The positions below are laid out for this area in twips; the rightmost controls end at 11200
    // of 11400.
    resize(platform::twipsToPixels(11400), platform::twipsToPixels(6450));
    setBackground(this, kBackground);

    const QFont titleFont = labelFont();
    const QFont bodyFont = textFont();
    const QFont boldTextFont = labelFont();

    Image1 = new platform::Picture(drawDrop, this);
    Image1->setGeometry(twipsRect(300, 200, 1100, 1500));
    Image4 = new platform::Picture(drawDrop, this);
    Image4->setGeometry(twipsRect(8300, 1180, 520, 720));

    Label1[0] = makeLabel(this, kTitle0, twipsRect(1600, 220, 9200, 300), titleFont, Qt::black, false);
    Label1[1] = makeLabel(this, kTitle1, twipsRect(1600, 520, 9200, 300), titleFont, Qt::black, false);
    Label1[2] = makeLabel(this, kTitle2, twipsRect(1600, 820, 9200, 300), titleFont, Qt::black, false);

    Label4 = makeLabel(this, kWater, twipsRect(1600, 1180, 6500, 720), largeFont(), kLightGreen, false);
    // Replaces the top-left alignment that makeLabel sets, to centre the caption in its bar.
    Label4->setAlignment(Qt::AlignCenter);
    setBackground(Label4, kNavy);

    Label3[0] = makeLabel(this, kComputes, twipsRect(300, 1920, 10000, 280), boldTextFont, Qt::black, false);

    Image3 = new platform::Picture(drawThermometer, this);
    Image3->setGeometry(twipsRect(380, 2300, 440, 1500));
    Image2[0] = new platform::Picture(drawBurette, this);
    Image2[0]->setGeometry(twipsRect(900, 2300, 440, 1500));
    Image2[1] = new platform::Picture(drawBurette, this);
    Image2[1]->setGeometry(twipsRect(1420, 2300, 440, 1500));

    // The widths make the runs of blanks in these captions start each item on a line of its own.
    Label3[1] = makeLabel(this, kMeasured, twipsRect(2000, 2450, 2840, 1000), bodyFont, kBlue, true);
    Label3[2] = makeLabel(this, kMethods, twipsRect(4920, 2450, 2450, 1000), bodyFont, kBlue, true);
    Label3[3] = makeLabel(this, kResults, twipsRect(7450, 2300, 3540, 1500), bodyFont, kDarkGrey, true);
    Label3[4] = makeLabel(this, kCareful, twipsRect(300, 4080, 7600, 560), bodyFont, Qt::black, true);
    Label3[5] = makeLabel(this, kPlausibility, twipsRect(300, 4760, 4200, 620), boldTextFont, kYellow, true);
    // Keeps the wrapped text off the edge of the coloured field, at the cost of 120 twips of the
    // width available for wrapping.
    Label3[5]->setMargin(platform::twipsToPixels(60));
    setBackground(Label3[5], kNavy);

    Label2[0] = makeLabel(this, kSupplier, twipsRect(8100, 4080, 3100, 280), boldTextFont, kGreen, false);
    // Label2[0] is the heading, so line i comes from kSupplierLines[i - 1]; the tops are 4360,
    // 4640 and 4920.
    for (int i = 1; i <= 3; ++i)
        Label2[i] = makeLabel(this, kSupplierLines[i - 1], twipsRect(8100, 4080 + 280 * i, 3100, 280),
                              bodyFont, kGreen, false);

    const QFont buttonFont = labelFont();
    Command1[1] = new QPushButton(kEnd, this);
    Command1[1]->setGeometry(twipsRect(300, 5700, 1800, 480));
    Command1[2] = new QPushButton(kContinue, this);
    Command1[2]->setGeometry(twipsRect(9300, 5700, 1800, 480));
    for (int i = 1; i <= 2; ++i) {
        Command1[i]->setFont(buttonFont);
        platform::pressWithEnter(*Command1[i]);
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // Enter goes on to the main window.
    Command1[2]->setFocus();
}

void start::Form_Load() {
    using platform::twipsToPixels;
    // The offset is taken from the main window's position at this moment; later moves of the main
    // window are not followed here.
    move(main_.pos() + QPoint(twipsToPixels(40), twipsToPixels(400)));
}

// Index 1 ends the program, 2 goes on to the main window, and other values do nothing.
void start::Command1_Click(int Index) {
    if (Index == 1) {
        platform::endProgram();
        return;
    }
    if (Index != 2) return;
    // Comes before the activation and the focus below, since a disabled window's boxes cannot take
    // the focus.
    main_.setEnabled(true);
    // Runs closeEvent at once, but the deletion waits for the event loop, so main_ can still be
    // used below.
    close();
    main_.activateWindow();
    main_.Text1[field::lf]->setFocus();
}

// Also reached through close() in Command1_Click, where enabling the main window a second time
// changes nothing.
void start::closeEvent(QCloseEvent* event) {
    // Closed another way than by its buttons (a key of the desktop, the end of the session), the intro
    // must not leave the main window disabled for good.
    main_.setEnabled(true);
    QWidget::closeEvent(event);
}

void start::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(kShapeOutline, 1));
    p.setBrush(kShapeGrey);
    // The child controls are painted after this, so the pictures and the unfilled captions appear
    // on top of the grey.
    p.drawRect(twipsRect(kShapeLeft, kShapeTop, kShapeWidth, kShapeHeight));
    // Without a title bar the window needs an edge of its own against the main window behind it.
    p.setPen(QPen(kNavy, 2));
    // With the grey brush still set, the edge rectangle would fill the whole window.
    p.setBrush(Qt::NoBrush);
    // A pen two pixels wide straddles its line; moved in by one pixel, both halves stay inside the
    // window.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}
