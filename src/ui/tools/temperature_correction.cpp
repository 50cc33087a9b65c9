#include "ui/tools/temperature_correction.h"

#include "format/werteingabe.h"
#include "platform/platform.h"
#include "shared/runtime_error.h"
#include "shared/text.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using platform::twipsRect;
using platform::twipsToPixels;
const QString kCaption = QStringLiteral("xxx");
const QString kTitle =
    QStringLiteral("Temperatur Korrektur für massanalytische Arbeiten              von Tx  auf  20°C");
const QString kVolumeCaption = QStringLiteral("Volumen  ml");
const QString kTemperatureCaption = QStringLiteral("Temp. Medium °C");
const QString kCorrectedCaption = QStringLiteral("korrigiertes Vol. ml");
const QString kFactorCaption = QStringLiteral("Korr-Faktor");
const QString kBack = QStringLiteral("<< zurück");
const QString kMl = QStringLiteral(" ml");
const QString kDegrees = QStringLiteral(" °C");

// The volume expansion of the solution against 20 C, in ml per 1000 ml, for 20, 30, ... 100 C: field
// n of four characters stands at position 5 n + 1.
const QString kExpansion = QStringLiteral("0.00|2.60|6.10|10.2|15.0|20.5|26.4|33.0|44.0");
constexpr int kTemperatureEntries = 9;
constexpr int kVolumeEntries = 20;
constexpr int kPreselectedVolume = 4; // 50 ml

constexpr int mode_volume = 4; // two decimals
constexpr int mode_factor = 5; // three decimals

const QColor kResultGrey(224, 224, 224);

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// A list with a text part that takes typing; Enter in it adds no entry.
QComboBox* makeList(QWidget* parent, const QRect& rect) {
    auto* box = new QComboBox(parent);
    box->setGeometry(rect);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}
} // namespace

std::optional<VolumeCorrection> correctVolume(double v, int n) {
    if (!(v > 0) || n < 0 || n >= kTemperatureEntries) return std::nullopt;
    const double f = leadingNumber(midFrom1(kExpansion, 5 * n + 1, 4));
    const double vc = v * (-f) / 1000 + v;
    return VolumeCorrection{vc, vc / v};
}

varios::varios(Werteingabe& format, QWidget* parent) : QWidget(parent, Qt::Window), wf_(format) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Left open, it must not keep the program running once the main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(kCaption);
    setFixedSize(twipsToPixels(6960), twipsToPixels(4140));

    Frame1 = new QFrame(this);
    Frame1->setGeometry(twipsRect(120, 120, 6720, 3900));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1 = makeLabel(Frame1, kTitle, twipsRect(480, 300, 6000, 500));
    // In this size the run of blanks carries "von Tx  auf  20°C" onto a second line of its own.
    Label1->setFont(platform::arial(10.5, true));
    Label1->setWordWrap(true);

    Label2[1] = makeLabel(Frame1, kVolumeCaption, twipsRect(200, 1080, 1700, 300));
    Combo1 = makeList(Frame1, twipsRect(2000, 1020, 1095, 360));
    Label2[2] = makeLabel(Frame1, kTemperatureCaption, twipsRect(200, 1530, 1700, 300));
    Combo2 = makeList(Frame1, twipsRect(2000, 1500, 1100, 360));
    Label2[3] = makeLabel(Frame1, kCorrectedCaption, twipsRect(200, 2220, 1700, 300));
    Label3[1] = makeLabel(Frame1, QString(), twipsRect(2000, 2200, 1185, 300));
    Label2[4] = makeLabel(Frame1, kFactorCaption, twipsRect(200, 2640, 1700, 300));
    Label3[2] = makeLabel(Frame1, QString(), twipsRect(2000, 2620, 1185, 300));
    for (int i = 1; i <= 2; ++i) {
        Label3[i]->setAlignment(Qt::AlignCenter);
        QPalette pal = Label3[i]->palette();
        pal.setColor(QPalette::Window, kResultGrey);
        Label3[i]->setPalette(pal);
        Label3[i]->setAutoFillBackground(true);
    }

    Command1 = new QPushButton(kBack, Frame1);
    Command1->setGeometry(twipsRect(1560, 3360, 1400, 290));

    // A choice in a list is `activated`, also of the entry already selected; typing is not.
    connect(Combo1, &QComboBox::activated, this, &varios::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, [this] {
        temperatureTyped_ = false;
        Combo2_Click();
    });
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this, [this] { temperatureTyped_ = true; });
    connect(Command1, &QPushButton::clicked, this, &varios::Command1_Click);

    Form_Load();
}

void varios::Form_Load() {
    ready_ = false;
    for (int i = 1; i <= kVolumeEntries; ++i)
        Combo1->addItem(QString::number(10 * i) + kMl);
    for (int n = 0; n < kTemperatureEntries; ++n)
        Combo2->addItem(QString::number(20 + 10 * n) + kDegrees);
    Combo1->setCurrentIndex(kPreselectedVolume);
    Combo1_Click();
    ready_ = true;
    Combo2->setCurrentIndex(0);
    Combo2_Click();
}

// A text that names no number (an "E" alone, a number beyond any range) is no volume; the window then
// shows no result rather than an error.
double varios::volume() const {
    QString z = Combo1->currentText();
    Value pq;
    try {
        Werteingabe::strzahlRaw(z, pq);
        return isEmpty(pq) ? 0 : valueToDouble(pq);
    } catch (const RuntimeError&) {
        return 0;
    }
}

int varios::temperatureEntry() const {
    return temperatureTyped_ ? -1 : Combo2->currentIndex();
}

void varios::tempkorr() {
    if (!ready_) return;
    const std::optional<VolumeCorrection> c = correctVolume(volume(), temperatureEntry());
    if (!c) {
        Label3[1]->clear();
        Label3[2]->clear();
        return;
    }
    Label3[1]->setText(wf_.text(c->volume, mode_volume));
    Label3[2]->setText(wf_.text(c->factor, mode_factor));
}

void varios::Combo1_Click() {
    tempkorr();
}

void varios::Combo2_Click() {
    tempkorr();
}

void varios::Command1_Click() {
    close();
}
