#include "ui/main/main_window.h"

#include "chemistry/subcalc.h"
#include "files/datenpfad.h"
#include "files/settings_file.h"
#include "format/werteingabe.h"
#include "platform/platform.h"
#include "printing/firma.h"
#include "shared/error_report.h"
#include "shared/fields.h"
#include "shared/runtime_error.h"
#include "shared/text.h"
#include "ui/main/start.h"
#include "ui/tools/about_window.h"
#include "ui/tools/dimum.h"
#include "ui/tools/info_window.h"
#include "ui/tools/temperature_correction.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopeGuard>

namespace {
using platform::arial;
using platform::makeButton;
// The colours hold in every state of the control, so the window keeps its look while it waits disabled
// behind the intro.
using platform::setColours;
using platform::twipsRect;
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
const QString kBackTo25 = QStringLiteral("bei 25 °C ?");
const QString kAtPrefix = QStringLiteral("bei ");
const QString kAtSuffix = QStringLiteral(" °C ?");
const QString kDegrees = QStringLiteral(" °C");
const QString kLostFocusLocation = QStringLiteral(" main_T1_lostfocus");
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
const QColor kLockedGrey(128, 128, 128);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kFormBackground(212, 224, 236);
const QColor kLogoFrame(160, 160, 160);

// The key codes and characters of the input boxes.
constexpr qint16 key_backspace = 8;
constexpr qint16 key_return = platform::vk::enter;
constexpr qint16 key_space = platform::vk::space;
constexpr qint16 key_up = platform::vk::up;
constexpr qint16 key_down = platform::vk::down;
const QString kAcceptedCharacters = QStringLiteral("1234567890,.<");

qint16 shiftStateOf(const QKeyEvent& key) {
    qint16 state = 0;
    if (key.modifiers() & Qt::ShiftModifier) state |= 1;
    if (key.modifiers() & Qt::ControlModifier) state |= 2;
    if (key.modifiers() & Qt::AltModifier) state |= 4;
    return state;
}

// Delete and the cursor keys bring no character, and Tab belongs to the window's focus chain; none of
// them passes the key filter.
bool bringsCharacter(const QKeyEvent& key) {
    if (key.text().isEmpty()) return false;
    switch (key.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return true;
    }
}

// How many characters can be typed into a box; Ks8,2 takes one more for its thousandths ("0,005").
// The box itself has no limit, since a limit of the box would cut the stored texts it shows ("7,5000").
int typedLength(int ix) {
    return ix == field::ks82 ? 5 : 4;
}

// Only a font that differs from the inherited one is set: each font of its own costs start-up time.
void setFontOf(QWidget* w, const QFont& font) {
    if (font != w->font()) w->setFont(font);
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect, const QFont& font,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    setFontOf(l, font);
    l->setAlignment(align);
    return l;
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

// The space for the user's own company logo: an empty frame on the panel until a logo stands there.
void drawLogoSpace(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kLogoFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// A window of its own in front of the others.
void bringForward(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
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

MainWindow::MainWindow(x_Modul_VL& state, QWidget* parent) : QMainWindow(parent), s(state) {
    setWindowTitle(kCaption);
    auto* area = new FormArea(this);
    // Most controls speak in the caption font and inherit it.
    area->setFont(labelFont());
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

    connect(Command3, &QPushButton::clicked, this, &MainWindow::Command3_Click);
    connect(mnu_drucken, &QAction::triggered, this, &MainWindow::mnu_drucken_Click);
    connectToolWindows();
    connectMenuCommands();
    for (QLineEdit* b : Text1)
        if (b) b->installEventFilter(this);

    Form_Load();
}

MainWindow::~MainWindow() {
    // The temperature correction is a window of its own, so that it stays usable whenever this one waits
    // disabled; it goes with this window.
    delete correction_;
    delete dataFolder_;
    delete companyLine_;
    // Destroying the window takes the focus from its box; that is no leaving of the box.
    for (QLineEdit* b : Text1)
        if (b) b->removeEventFilter(this);
}

void MainWindow::buildRows(QWidget* area) {
    const QFont textFont = labelFont();
    const QFont valueFont = boxFont();
    // A conductivity from 1000 uS/cm on has nine characters ("5000,0000"), which the box shows only in
    // a slightly smaller size.
    QFont conductivityFont = valueFont;
    conductivityFont.setPointSizeF(10);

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
            box->setFont(f == field::lf ? conductivityFont : valueFont);
            box->setAlignment(Qt::AlignCenter);
            box->setTextMargins(0, 0, 0, 0);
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
    // The pH from conductivity is computed and kept in its label but not shown.
    Label5[field::ph_lf]->hide();
    Label2[field::ph_lf]->hide();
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

    // Wide enough for the water temperature with four decimals ("90,0000 °C"), and moved left into the
    // room behind the caption so that it ends before the symbol column.
    Label7 =
        makeLabel(area, kReferenceTemperature, twipsRect(3000, 1110, 960, 290), labelFont(), Qt::AlignCenter);
    setColours(Label7, kYellow, kNavy);

    // Its longest caption names the water temperature with four decimals ("bei 90,0000 °C ?"); the
    // button takes it in a smaller font, before the hardness column begins.
    QFont captionFont3 = labelFont();
    captionFont3.setPointSizeF(7.5);
    Command3 =
        makeButton(area, kAtTemperature, twipsRect(7110, 1120, 1275, kRowHeight), captionFont3, kGreen);
    // Conductivity and temperature are not given yet.
    Command3->setEnabled(false);

    const QFont captionFont = labelFont();
    for (const auto& [index, top] : {std::pair{21, 6000}, std::pair{20, 7200}}) {
        Label2[index] =
            makeLabel(area, QString(), twipsRect(7020, top, 800, 300), captionFont, Qt::AlignCenter);
        setColours(Label2[index], kBlue, kGrey);
    }

    Image1[0] = new platform::Picture(drawInfoPicture, area);
    Image1[0]->setGeometry(twipsRect(800, 3750, 900, 1200));
    Image1[0]->setCursor(Qt::PointingHandCursor);
}

void MainWindow::buildCompanyPanel(QWidget* area) {
    Frame1 = new QFrame(area);
    Frame1->setGeometry(twipsRect(7860, 5300, 6765, 4500));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColours(Frame1, Qt::black, kWhite);

    Image1[7] = new platform::Picture(drawLogoSpace, Frame1);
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

void MainWindow::Command1_Click(int Index) {
    if (Index == field::ph || !calc_) return;
    // Disabled first: the window made afterwards is a window of its own and stays usable.
    setEnabled(false);
    s.last_field = static_cast<qint16>(Index);
    unit_ = new dimum(*this, s, *calc_, *wf_, *errors_);
    unit_->Form_Load();
    unit_->show();
}

dimum* MainWindow::unitWindow() const {
    return unit_;
}

void MainWindow::setLabel2Caption(int index, const QString& caption) {
    if (index < 0 || index >= static_cast<int>(Label2.size()) || !Label2[index])
        throw RuntimeError(rt::subscript_out_of_range);
    Label2[index]->setText(caption);
}

namespace {
// The control of row f, or run-time error 9 where the row has none.
template <typename Control> const Control& rowControl(const std::array<Control*, 41>& controls, int f) {
    if (f < 0 || f >= static_cast<int>(controls.size()) || !controls[f])
        throw RuntimeError(rt::subscript_out_of_range);
    return *controls[f];
}
} // namespace

QString MainWindow::quantityCaption(int f) const {
    return rowControl(Label5, f).text();
}

std::optional<QString> MainWindow::unitButtonCaption(int f) const {
    if (f >= 0 && f < static_cast<int>(Command1.size()) && !Command1[f]) return std::nullopt;
    return rowControl(Command1, f).text();
}

QString MainWindow::unitLabelCaption(int f) const {
    return rowControl(Label3, f).text();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QMainWindow::event(event);
}

void MainWindow::attach(subcalc& chemistry, Werteingabe& format, ErrorReport& errors) {
    calc_ = &chemistry;
    wf_ = &format;
    errors_ = &errors;
}

QLineEdit* MainWindow::box(int ix) const {
    if (ix < 0 || ix >= static_cast<int>(Text1.size()) || !Text1[ix])
        throw RuntimeError(rt::subscript_out_of_range);
    return Text1[ix];
}

int MainWindow::boxIndex(const QObject* watched) const {
    for (int i = 0; i < static_cast<int>(Text1.size()); ++i)
        if (Text1[i] && Text1[i] == watched) return i;
    return -1;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const int ix = boxIndex(watched);
    if (ix < 0) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return boxKeyPressed(ix, *static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
        showContextMenu(ix, *static_cast<QContextMenuEvent*>(event));
        return true;
    case QEvent::Drop:
        dropInto(ix, *static_cast<QDropEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        // The middle button of X11 pastes the selection.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        Text1[ix]->deselect();
        insertAsTyped(ix, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    case QEvent::FocusOut:
        // A menu or a context menu opening over the box takes the keys only for a moment; the box keeps
        // the focus of the window and gets it back when the menu closes.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        // The box ends its own focus first (cursor, selection): the handler may put the focus straight
        // back, and the box must then not act as if it had lost it.
        Text1[ix]->event(event);
        Text1_LostFocus(ix);
        return true;
    default:
        return false;
    }
}

// A key goes first to the focus movement and then, if it brings a character, through the key filter;
// a refused character never reaches the box, nor one beyond the box's length.
bool MainWindow::boxKeyPressed(int ix, const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
        insertAsTyped(ix, QGuiApplication::clipboard()->text());
        return true;
    }
    const qint16 code = platform::keyDownCode(key);
    Text1_KeyDown(ix, code, shiftStateOf(key));
    if (code == key_up || code == key_down || code == key_return) return true;
    if (!bringsCharacter(key)) return false;
    bool refused = false;
    bool inserts = false;
    for (const QChar c : key.text()) {
        auto ascii = static_cast<qint16>(c.unicode());
        Text1_KeyPress(ix, ascii);
        if (ascii == 0) refused = true;
        if (ascii != key_backspace) inserts = true;
    }
    if (refused) return true;
    const QLineEdit* b = Text1[ix];
    const qsizetype length = b->text().size() - b->selectedText().size() + key.text().size();
    return inserts && length > typedLength(ix);
}

// Pasted or dropped text comes in as if typed: only the characters that the key filter lets through,
// no more than the box takes by typing, and an insertion is an edit.
QString MainWindow::admittedText(int ix, const QString& text, qsizetype room) {
    QString admitted;
    if (box(ix)->isReadOnly()) return admitted;
    for (const QChar c : text)
        if (kAcceptedCharacters.contains(c) && admitted.size() < room) admitted += c;
    if (!admitted.isEmpty()) s.edit_flag = true;
    return admitted;
}

void MainWindow::insertAsTyped(int ix, const QString& text) {
    QLineEdit* b = box(ix);
    const QString admitted =
        admittedText(ix, text, typedLength(ix) - (b->text().size() - b->selectedText().size()));
    if (!admitted.isEmpty()) b->insert(admitted);
}

void MainWindow::showContextMenu(int ix, const QContextMenuEvent& event) {
    QLineEdit* b = Text1[ix];
    QMenu* menu = b->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* a : menu->actions()) {
        // The menu's "Einfügen", by the text the toolkit gives it (before the tab of its shortcut).
        if (a->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste")) continue;
        disconnect(a, nullptr, b, nullptr);
        connect(a, &QAction::triggered, this,
                [this, ix] { insertAsTyped(ix, QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event.globalPos());
}

// The box places a dropped text where it is dropped, beside the selection; it gets the text as the key
// filter admits it.
void MainWindow::dropInto(int ix, QDropEvent& event) {
    QLineEdit* b = Text1[ix];
    QMimeData admitted;
    if (event.mimeData()->hasText()) {
        const QString text = admittedText(ix, event.mimeData()->text(), typedLength(ix) - b->text().size());
        if (!text.isEmpty()) admitted.setText(text);
    }
    QDropEvent filtered(event.position(), event.possibleActions(), &admitted, event.buttons(),
                        event.modifiers());
    filtered.setDropAction(event.dropAction());
    b->event(&filtered);
    event.setDropAction(filtered.dropAction());
    event.setAccepted(filtered.isAccepted());
}

void MainWindow::Text1_KeyPress(int Index, qint16& KeyAscii) {
    // A locked box takes no key: nothing in it changes, so there is nothing to test when it is left.
    if (box(Index)->isReadOnly()) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == key_space) {
        KeyAscii = 0;
        // Space empties a box (Text1_KeyDown), and the emptied input is tested when the box is left.
        s.edit_flag = true;
        return;
    }
    if (KeyAscii == key_backspace || (KeyAscii > 0 && kAcceptedCharacters.contains(QChar(KeyAscii)))) {
        s.edit_flag = true;
        return;
    }
    KeyAscii = 0;
}

void MainWindow::Text1_KeyDown(int Index, qint16 KeyCode, qint16) {
    int d = 0;
    switch (KeyCode) {
    case key_return:
    case key_down:
        d = 1;
        break;
    case key_up:
        d = -1;
        break;
    case key_space:
        if (box(Index)->isReadOnly()) return;
        box(Index)->clear();
        s.clearField(Index);
        return;
    default:
        return;
    }
    try {
        box(nextBox(Index, d))->setFocus();
    } catch (const RuntimeError&) {
        Text1[field::lf]->setFocus();
    }
}

// The boxes in the order 1 to 6, 20 to 26; the hardness results and a locked capacity are passed over.
int MainWindow::nextBox(int ix, int d) const {
    int n = 0;
    while (true) {
        n = ix + d;
        if (n > 6 && n < 20) n = 20;
        if (n == field::kh) {
            d = 3 * d;
        } else if (n == field::nkh) {
            d = 2 * d;
        } else {
            break;
        }
    }
    if (n > field::fe || n < 1) n = 1;
    if (box(n)->isReadOnly()) {
        n = n + (d > 0 ? 1 : -1);
        if (n == 7) n = 20;
    }
    return n;
}

void MainWindow::Text1_LostFocus(int Index) {
    if (leaving_) return;
    leaving_ = true;
    const auto done = qScopeGuard([this] { leaving_ = false; });
    try {
        s.last_field = static_cast<qint16>(Index);
        if (!s.edit_flag || !calc_) return;
        s.edit_flag = false;
        s.file_state[fstate::save_state] = QStringLiteral("1");
        const bool active = isActiveWindow();
        QString ein = trimBlanks(box(Index)->text());
        int fh = 0;
        calc_->checkeingabe(Index, ein, fh);
        berechnen();
        if (fh == input_rejected) box(Index)->setFocus();
        // A message of the input check or of the recalculation took the activation; without a window
        // manager to hand it back, the boxes would go on without focus events, and no further input
        // would be tested. A leave that came from switching to another program leaves it there.
        if (active && !isActiveWindow()) activateWindow();
    } catch (const RuntimeError& e) {
        errors_->message(error_report, errorReportText(e.number(), kLostFocusLocation));
    }
}

void MainWindow::leaveFocusedBox() {
    if (!s.edit_flag) return;
    const int ix = boxIndex(focusWidget());
    if (ix >= 0) Text1_LostFocus(ix);
}

void MainWindow::berechnen() {
    calc_->emptyLockedCapacity();
    calc_->berechnen();
    darstellen();
}

void MainWindow::setLocked(int ix, bool locked) {
    QLineEdit* b = box(ix);
    b->setReadOnly(locked);
    const QColor background = locked ? kLockedGrey : kWhite;
    if (b->palette().color(QPalette::Base) == background) return;
    QPalette pal = b->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    b->setPalette(pal);
}

void MainWindow::darstellen() {
    const auto showText = [this](int ix) {
        QLineEdit* b = box(ix);
        if (b->text() != s.value_texts[ix]) b->setText(s.value_texts[ix]);
    };
    for (int i = field::lf; i <= field::kb82; ++i)
        showText(i);
    for (int i = field::ph_kskb; i <= field::si; ++i)
        Label2[i]->setText(s.value_texts[i]);
    for (int i = field::se; i <= field::fe; ++i)
        showText(i);

    const Fixed p = s.values[field::ph];
    setLocked(field::ks82, p >= 1.0 && p < 8.2);
    setLocked(field::kb82, p >= 8.2);

    // The button offers the conductivity at the water temperature only when both are given; the
    // window always returns to the value at 25 C.
    Label7->setText(kReferenceTemperature);
    const bool offered = s.values[field::lf] > Fixed() && s.values[field::temp] > Fixed();
    Command3->setText(offered ? kAtPrefix + s.value_texts[field::temp] + kAtSuffix : kAtTemperature);
    Command3->setEnabled(offered);
}

void MainWindow::Command3_Click() {
    if (Command3->text() != kBackTo25) {
        // The conductivity rises by about 2.1 % per degree.
        const double lft =
            s.values[field::lf].toDouble() * (1 + 0.021 * (s.values[field::temp].toDouble() - 25));
        box(field::lf)->setText(wf_->text(lft, 2));
        Command3->setText(kBackTo25);
        Label7->setText(s.value_texts[field::temp] + kDegrees);
    } else {
        box(field::lf)->setText(s.value_texts[field::lf]);
        Command3->setText(kAtPrefix + s.value_texts[field::temp] + kAtSuffix);
        Label7->setText(kReferenceTemperature);
    }
}

void MainWindow::datenkill(const Value& hx) {
    s.eraseAnalysis();
    if (!(valueToDouble(hx) > 0)) darstellen();
}

void MainWindow::connectToolWindows() {
    for (int i = 0; i < static_cast<int>(Image1.size()); ++i)
        if (Image1[i]) connect(Image1[i], &platform::Picture::clicked, this, [this, i] { Image1_Click(i); });
    connect(mnu_version, &QAction::triggered, this, &MainWindow::mnu_version_Click);
    connect(mnu2_tk, &QAction::triggered, this, &MainWindow::mnu2_tk_Click);
    connect(mnu2_pfad, &QAction::triggered, this, &MainWindow::mnu2_pfad_Click);
    connect(mnu2_fatext, &QAction::triggered, this, &MainWindow::mnu2_fatext_Click);
    for (int f = 0; f < static_cast<int>(Command1.size()); ++f)
        if (Command1[f]) connect(Command1[f], &QPushButton::clicked, this, [this, f] { Command1_Click(f); });
}

void MainWindow::Image1_Click(int) {
    info1 window(this);
    window.infotxt1();
    platform::showModal(window);
}

void MainWindow::mnu_version_Click() {
    Version window(this);
    platform::showModal(window);
}

void MainWindow::mnu2_tk_Click() {
    if (!wf_) return;
    if (!correction_) correction_ = new varios(*wf_);
    bringForward(correction_);
}

void MainWindow::mnu2_pfad_Click() {
    if (!messages_) return;
    if (!dataFolder_) dataFolder_ = new datenpfad(s, *messages_);
    bringForward(dataFolder_);
}

void MainWindow::mnu2_fatext_Click() {
    if (!messages_) return;
    if (!companyLine_) companyLine_ = new firma(s, *messages_);
    bringForward(companyLine_);
}
