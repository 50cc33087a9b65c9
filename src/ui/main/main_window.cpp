#include "ui/main/main_window.h"

#include "files/settings_file.h"
#include "platform/platform.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "ui/main/start.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("     T E R V A L I N     ");

enum class RowKind { typed, result, locked };

// One row of the window: the field, its caption, symbol and unit, and where it stands.
struct RowDesign {
    int field;
    QString caption;
    QString symbol;
    QString unit; // the caption of the unit button of a typed row, the unit label of the others
    RowKind kind;
    bool right; // the right half of the window: hardness and the corrosion parameters
    int top;    // twips
};

// The result rows carry the unit of their own quantity: the pH results and the saturation index have
// none, the carbonate species and carbon dioxide are given in mg/l.
const RowDesign kRows[] = {
    {field::lf, QStringLiteral("Leitfähigkeit  gemessen"), QStringLiteral("LF"), QStringLiteral("µS/cm"),
     RowKind::typed, false, 1100},
    {field::ph, QStringLiteral("pH-Wert  gem. / Elektrode"), QStringLiteral("pH"), QStringLiteral("pH t"),
     RowKind::typed, false, 1510},
    {field::temp, QStringLiteral("Temperatur  Medium "), QStringLiteral("T"), QStringLiteral("°C"),
     RowKind::typed, false, 1915},
    {field::ks82, QStringLiteral("Säurekapazität     "), QStringLiteral("Ks8,2"), QStringLiteral("mmol/l"),
     RowKind::typed, false, 2320},
    {field::ks43, QStringLiteral("Säurekapazität       "), QStringLiteral("Ks4,3"), QStringLiteral("mmol/l"),
     RowKind::typed, false, 2725},
    {field::kb82, QStringLiteral("Basekapazität       Kb8,2"), QStringLiteral("Kb8,2"),
     QStringLiteral("mmol/l"), RowKind::typed, false, 3135},
    {field::ph_kskb, QStringLiteral("pH aus Ks-, Kb- Wert"), QStringLiteral(" "), QString(), RowKind::result,
     false, 6000},
    {field::ph_ks82, QStringLiteral("pH-Wert aus  Ks8,2"), QStringLiteral(" "), QString(), RowKind::result,
     false, 6400},
    {field::ph25, QStringLiteral("pH bei 25 °C  aus Mess-pH"), QStringLiteral(" "), QString(),
     RowKind::result, false, 6800},
    {field::ph_lf, QStringLiteral("pH aus LF / VE   / mind. LF "), QStringLiteral(" "), QString(),
     RowKind::result, false, 7200},
    {field::hco3, QStringLiteral("Hydrogencarbonat "), QStringLiteral("HCO3"), QStringLiteral("mg/l"),
     RowKind::result, false, 7900},
    {field::co3, QStringLiteral("Carbonat"), QStringLiteral("CO3"), QStringLiteral("mg/l"), RowKind::result,
     false, 8300},
    {field::co2_free, QStringLiteral("Kohlendioxid frei"), QStringLiteral("CO2"), QStringLiteral("mg/l"),
     RowKind::result, false, 8700},
    {field::co2_excess, QStringLiteral("Kohlendioxid überschüssig"), QStringLiteral("CO2"),
     QStringLiteral("mg/l"), RowKind::result, false, 9100},
    {field::si, QStringLiteral("Sättigungs-Index"), QStringLiteral("SI"), QString(), RowKind::result, false,
     9500},
    {field::se, QStringLiteral("Gesamthärte"), QStringLiteral("SE"), QStringLiteral("°d"), RowKind::typed,
     true, 1080},
    {field::kh, QStringLiteral("Karbonathärte"), QStringLiteral("KH"), QStringLiteral("°d"), RowKind::locked,
     true, 1480},
    {field::nkh, QStringLiteral("Nichtkarbonathärte"), QStringLiteral("NKH"), QStringLiteral("°d"),
     RowKind::locked, true, 1860},
    {field::ca, QStringLiteral("Calcium"), QStringLiteral("Ca"), QStringLiteral("mg/l"), RowKind::typed, true,
     2280},
    {field::mg, QStringLiteral("Magnesium"), QStringLiteral("Mg"), QStringLiteral("mg/l"), RowKind::typed,
     true, 2680},
    {field::cl, QStringLiteral("Chlorid"), QStringLiteral("Cl"), QStringLiteral("mg/l"), RowKind::typed, true,
     4335},
    {field::fe, QStringLiteral("Eisen"), QStringLiteral("Fe"), QStringLiteral("mg/l"), RowKind::typed, true,
     4725},
};

// Left edges of caption, symbol, unit and value in the two halves of the window.
struct Columns {
    int caption, symbol, unit, value;
};
constexpr Columns kLeftColumns{800, 4000, 5000, 5940};
constexpr Columns kRightColumns{8400, 11600, 12600, 13580};
constexpr int kRowHeight = 315;
constexpr int kValueWidth = 1035;

const QString kToolTip8 = QStringLiteral("pH-Wert berechnet nur aus dem Ks8,2-Wert");
const QString kToolTip9 = QStringLiteral("Umrechnung des gemessenen pH-Wertes  auf T=25°C");
const QString kToolTip10 = QStringLiteral(" Leitfähigkeit berechnet aus pH wenn dieser größer als 8,3 ist.");

const QString kHeading1 = QStringLiteral("  Eingabe pH - Wert Rechner");
const QString kHeading2 = QStringLiteral("  berechnete Werte ");
const QString kHeading3 = QStringLiteral("  Eingabe - Wasserhärte");
const QString kHeading4 = QStringLiteral("  korrosionsrelevante Parameter");
const QString kReferenceTemperature = QStringLiteral("25 °C");
const QString kAtTemperature = QStringLiteral("bei Temp.");
const QString kLogoHint = QStringLiteral("<<< Ihr Firmen-Logo");
const QString kAddress = QStringLiteral("   Ihre Firmen-Anschrift");
const QString kEmptyLine = QStringLiteral(" ");
const QString kSupplier = QStringLiteral("Bezug über:   Fa XYZ");
const QString kEnd = QStringLiteral("beenden");

const QString kMenu1 = QStringLiteral("  Menue            ");
const QString kLoad = QStringLiteral("Datei laden");
const QString kSave = QStringLiteral("Daten-speichern");
const QString kPrint = QStringLiteral("Drucken");
const QString kSeparator1 = QStringLiteral("----------------------------");
const QString kRestart = QStringLiteral("NEUSTART");
const QString kQuit = QStringLiteral("Beenden");
const QString kMenu2 = QStringLiteral("Extras            ");
const QString kDataPath = QStringLiteral("Speicherpfad festlegen");
const QString kPrintSetup = QStringLiteral("Ausdrucke einrichten");
const QString kTemperatureCorrection = QStringLiteral("Temperatur-Korrektion");
const QString kPlausibility = QStringLiteral("Plausibilitäts-Prüfung");
const QString kOverview = QStringLiteral("Analysen Übersicht");
const QString kSeparator2 = QStringLiteral("---------------------------");
const QString kManual = QStringLiteral("Handbuch einsehen");
const QString kVersion = QStringLiteral("Version");

const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kLightYellow(255, 255, 192);
const QColor kGrey(192, 192, 192);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kFormBackground(212, 224, 236);

QRect twipsRect(int left, int top, int width, int height) {
    using platform::twipsToPixels;
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont arial(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The colours hold in every state of the control, so the window keeps its look while it waits disabled
// behind the intro.
void setColours(QWidget* w, const QColor& text, const QColor& background = QColor()) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Text, text);
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::Button, background);
        pal.setColor(QPalette::Base, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect, const QFont& font,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& rect, const QFont& font,
                        const QColor& background) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(rect);
    b->setFont(font);
    setColours(b, Qt::black, background);
    return b;
}

// A decoration line of the window, in twips.
struct LineDesign {
    int x1, y1, x2, y2;
};
const LineDesign kLines[] = {
    {800, 3560, 6975, 3560},   // Line1, under the measured inputs
    {800, 5150, 14615, 5150},  // Line2, between the inputs and the results
    {8400, 3400, 14615, 3400}, // Line3, under the hardness rows
};

// The client area of the window: its background and the decoration lines.
class FormArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(kNavy, 2));
        for (const LineDesign& l : kLines) {
            using platform::twipsToPixels;
            p.drawLine(twipsToPixels(l.x1), twipsToPixels(l.y1), twipsToPixels(l.x2), twipsToPixels(l.y2));
        }
    }
};

// The picture below the input rows, which leads to the info texts: a water drop marked "i".
void drawInfoPicture(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = r.adjusted(r.width() * 0.15, r.height() * 0.05, -r.width() * 0.15, -r.height() * 0.05);
    QPainterPath drop;
    drop.moveTo(box.center().x(), box.top());
    drop.cubicTo(box.right(), box.top() + box.height() * 0.45, box.right(), box.bottom(), box.center().x(),
                 box.bottom());
    drop.cubicTo(box.left(), box.bottom(), box.left(), box.top() + box.height() * 0.45, box.center().x(),
                 box.top());
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, QColor(120, 190, 255));
    g.setColorAt(1, QColor(0, 70, 180));
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(g);
    p.drawPath(drop);
    // The letter i in white: its dot and its stem.
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    const double w = box.width() * 0.16;
    const double x = box.center().x() - w / 2;
    p.drawEllipse(QRectF(x, box.top() + box.height() * 0.42, w, w));
    p.drawRoundedRect(QRectF(x, box.top() + box.height() * 0.58, w, box.height() * 0.3), w / 3, w / 3);
}

// The space for the user's own company logo.
void drawLogoSpace(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    // A sun over a hill, the usual sign for a picture still to come.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    const double u = std::min(r.width(), r.height()) / 6;
    p.drawEllipse(QPointF(r.center().x() + u, r.center().y() - u), u * 0.6, u * 0.6);
    QPainterPath hill;
    hill.moveTo(r.center().x() - 2.5 * u, r.center().y() + 1.5 * u);
    hill.lineTo(r.center().x() - 0.8 * u, r.center().y() - 0.5 * u);
    hill.lineTo(r.center().x() + 0.4 * u, r.center().y() + 0.7 * u);
    hill.lineTo(r.center().x() + 1.2 * u, r.center().y());
    hill.lineTo(r.center().x() + 2.5 * u, r.center().y() + 1.5 * u);
    hill.closeSubpath();
    p.drawPath(hill);
}
} // namespace

// Every font that a glyph is rendered in costs start-up time, so both windows draw from these few.
QFont boxFont() {
    return arial(11.25, true);
}
QFont labelFont() {
    return arial(9, true);
}
QFont textFont() {
    return arial(9.75, false);
}

Picture::Picture(Painter draw, QWidget* parent) : QWidget(parent), draw_(std::move(draw)) {}

void Picture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    draw_(p, QRectF(rect()));
}

void Picture::mousePressEvent(QMouseEvent*) {
    emit clicked();
}

MainWindow::MainWindow(x_Modul_VL& state, QWidget* parent) : QMainWindow(parent), s(state) {
    setWindowTitle(kCaption);
    auto* area = new FormArea(this);
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, kFormBackground);
    area->setPalette(pal);
    setCentralWidget(area);

    buildRows(area);
    buildOtherControls(area);
    buildCompanyPanel(area);
    buildMenus();
    chainTabOrder();

    connect(Command2, &QPushButton::clicked, this, &MainWindow::Command2_Click);
    connect(mnu_ende, &QAction::triggered, this, &MainWindow::mnu_ende_Click);

    Form_Load();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildRows(QWidget* area) {
    const QFont textFont = labelFont();
    const QFont valueFont = boxFont();

    for (const RowDesign& row : kRows) {
        const int f = row.field;
        const Columns& c = row.right ? kRightColumns : kLeftColumns;
        const int y = row.top;

        Label5[f] = makeLabel(area, row.caption,
                              twipsRect(c.caption, y, c.symbol - c.caption - 50, kRowHeight), textFont);
        setColours(Label5[f], kBlue);
        Label6[f] =
            makeLabel(area, row.symbol, twipsRect(c.symbol, y, c.unit - c.symbol - 60, kRowHeight), textFont);
        setColours(Label6[f], Qt::black);

        const QRect unitRect = twipsRect(c.unit, y, c.value - c.unit - 60, kRowHeight);
        const QRect valueRect = twipsRect(c.value, y, kValueWidth, kRowHeight);
        if (row.kind == RowKind::typed) {
            Command1[f] = makeButton(area, row.unit, unitRect, textFont, kYellow);
        } else {
            Label3[f] = makeLabel(area, row.unit, unitRect, textFont, Qt::AlignCenter);
            setColours(Label3[f], Qt::black, kLightYellow);
        }

        if (row.kind == RowKind::result) {
            Label2[f] = makeLabel(area, QString(), valueRect, textFont, Qt::AlignCenter);
            setColours(Label2[f], Qt::black, kGrey);
        } else {
            auto* box = new QLineEdit(area);
            box->setGeometry(valueRect);
            box->setFont(valueFont);
            box->setAlignment(Qt::AlignCenter);
            box->setTextMargins(0, 0, 0, 0);
            box->setMaxLength(f == field::ks82 ? 5 : 4);
            if (row.kind == RowKind::locked) {
                box->setReadOnly(true);
                setColours(box, kBlue, kGrey);
            } else {
                setColours(box, kBlue, kWhite);
            }
            Text1[f] = box;
        }
    }

    Label5[field::ph_ks82]->setToolTip(kToolTip8);
    Label5[field::ph25]->setToolTip(kToolTip9);
    Label5[field::ph_lf]->setToolTip(kToolTip10);
    // The pH from conductivity is computed and kept in its label but not shown; its unit box goes with it.
    Label5[field::ph_lf]->hide();
    Label2[field::ph_lf]->hide();
    Label3[field::ph_lf]->hide();
}

void MainWindow::buildOtherControls(QWidget* area) {
    const QFont headingFont = boxFont();
    const struct {
        int index;
        QString text;
        int left, top;
    } headings[] = {
        {1, kHeading1, 800, 330},
        {2, kHeading2, 800, 5300},
        {3, kHeading3, 8400, 330},
        {4, kHeading4, 8400, 3660},
    };
    for (const auto& h : headings) {
        Label3[h.index] = makeLabel(area, h.text, twipsRect(h.left, h.top, 6195, 440), headingFont);
        setColours(Label3[h.index], kNavy, kWhite);
    }

    Label7 =
        makeLabel(area, kReferenceTemperature, twipsRect(3180, 1110, 700, 290), labelFont(), Qt::AlignCenter);
    setColours(Label7, kYellow, kNavy);

    Command3 = makeButton(area, kAtTemperature, twipsRect(7110, 1120, 1100, kRowHeight), labelFont(), kGreen);
    // Conductivity and temperature are not given yet.
    Command3->setEnabled(false);

    const QFont captionFont = labelFont();
    for (const auto& [index, top] : {std::pair{21, 6000}, std::pair{20, 7200}}) {
        Label2[index] =
            makeLabel(area, QString(), twipsRect(7020, top, 800, 300), captionFont, Qt::AlignCenter);
        setColours(Label2[index], kBlue, kGrey);
    }

    Image1[0] = new Picture(drawInfoPicture, area);
    Image1[0]->setGeometry(twipsRect(800, 3750, 900, 1200));
    Image1[0]->setCursor(Qt::PointingHandCursor);
}

void MainWindow::buildCompanyPanel(QWidget* area) {
    Frame1 = new QFrame(area);
    Frame1->setGeometry(twipsRect(7860, 5300, 6765, 4500));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColours(Frame1, Qt::black, kWhite);

    Image1[7] = new Picture(drawLogoSpace, Frame1);
    Image1[7]->setGeometry(twipsRect(240, 300, 1500, 1100));
    Image1[7]->setCursor(Qt::PointingHandCursor);

    Label4 = makeLabel(Frame1, kLogoHint, twipsRect(1900, 700, 2600, 300), labelFont());
    Label1 = makeLabel(Frame1, kAddress, twipsRect(240, 1650, 4500, 300), labelFont());
    const QFont lineFont = textFont();
    for (int i = 0; i <= 4; ++i)
        Label10[i] = makeLabel(Frame1, kEmptyLine, twipsRect(240, 2000 + 300 * i, 4500, 280), lineFont);
    Label10[5] = makeLabel(Frame1, kSupplier, twipsRect(240, 4060, 3600, 300), lineFont);

    Command2 = makeButton(area, kEnd, twipsRect(12900, 9360, 1560, 300), labelFont(), kRed);
    Command2->raise();
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(textFont());
    mnu1 = bar->addMenu(kMenu1);
    mnu_load = mnu1->addAction(kLoad);
    mnu_save = mnu1->addAction(kSave);
    mnu_drucken = mnu1->addAction(kPrint);
    trenn1 = mnu1->addSeparator();
    trenn1->setText(kSeparator1);
    mnu_neustart = mnu1->addAction(kRestart);
    mnu_ende = mnu1->addAction(kQuit);

    mnu2 = bar->addMenu(kMenu2);
    mnu2_pfad = mnu2->addAction(kDataPath);
    mnu2_fatext = mnu2->addAction(kPrintSetup);
    mnu2_tk = mnu2->addAction(kTemperatureCorrection);
    mnu2_plausi = mnu2->addAction(kPlausibility);
    mnu2_ana = mnu2->addAction(kOverview);
    trenn2 = mnu2->addSeparator();
    trenn2->setText(kSeparator2);
    mnu2_handbuch = mnu2->addAction(kManual);
    // Neither the temperature correction nor the plausibility check is offered to the user.
    mnu2_tk->setVisible(false);
    mnu2_plausi->setVisible(false);

    mnu_version = bar->addAction(kVersion);
}

void MainWindow::chainTabOrder() {
    // The typed boxes first, then their unit buttons in the same order; the display-only boxes last.
    const int typed[] = {field::lf, field::ph, field::temp, field::ks82, field::ks43, field::kb82,
                         field::se, field::ca, field::mg,   field::cl,   field::fe};
    QList<QWidget*> chain;
    for (int f : typed)
        chain.append(Text1[f]);
    for (int f : typed)
        chain.append(Command1[f]);
    chain.append({Command3, Command2, Text1[field::kh], Text1[field::nkh]});
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::Form_Load() {
    resize(platform::twipsToPixels(15000), platform::twipsToPixels(10900));
    s.last_field = startup_pending;
    s.app_path = platform::programFolder();
    SettingsFile::iniladen(s);
}

void MainWindow::Form_Activate() {
    if (s.last_field != startup_pending) return;
    setEnabled(false);
    intro_ = new start(*this);
    intro_->Form_Load();
    intro_->show();
    s.last_field = 0;
}

void MainWindow::Command2_Click() {
    platform::endProgram();
}

void MainWindow::mnu_ende_Click() {
    Command2_Click();
}

void MainWindow::setLabel2Caption(int index, const QString& caption) {
    if (index < 0 || index >= static_cast<int>(Label2.size()) || !Label2[index])
        throw RuntimeError(rt::subscript_out_of_range);
    Label2[index]->setText(caption);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QMainWindow::event(event);
}
