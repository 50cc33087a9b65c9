#include "ui/tools/info_window.h"

#include "platform/platform.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace {
using platform::twipsRect;
using platform::twipsToPixels;
const QString kCaption = QStringLiteral("  info");
const QString kClose = QStringLiteral("schliessen");

// The name of a pH method takes the first 20 characters, its explanation follows; the trailing blanks
// of two lines are part of the text.
const QString kInfoLines[] = {
    QStringLiteral("pH aus Ks-Wert      pH-Wert wird aus Kb- bzw. den Ks-Werten berechnet"),
    QStringLiteral(" "),
    QStringLiteral("pH-Wert aus Ks8,2   pH-Wert der aus dem Ks8,2  berechnet werden kann. "),
    QStringLiteral("                    Bedingung: salzarme Matrix (VE-Wasser, Natronlauge)"),
    QStringLiteral(" "),
    QStringLiteral("pH bei 25°C         Umrechnung des gemessenen pH-Wertes auf Std.-Temp."),
    QStringLiteral("                    25 °C  nach DIN 38404"),
    QStringLiteral(" "),
    QStringLiteral("pH aus LF / VE      pH-Wert der nur aus der Leitfähigkeit berechnet  "),
    QStringLiteral("                    wird. für Wässer mit pH >8,2. und salzarmer Matrix"),
    QStringLiteral(" "),
    QString(),
};

constexpr int kWidth = 9200;
// The window's height takes the list and the button below it.
constexpr int kHeight = 3800;

// The columns of the info lines only line up in a font of fixed pitch.
QFont courierNew() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(9);
    return f;
}

// The decoration beside the blank heading: the round sign of information.
QPixmap infoSign(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    p.setBrush(QColor(0, 90, 200));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(Qt::white);
    p.setFont(platform::arial(size * 0.4, true));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("i"));
    return pm;
}
} // namespace

info1::info1(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(kCaption);

    Label1 = new QLabel(QStringLiteral(" "), this);
    Label1->setGeometry(twipsRect(100, 120, 7000, 345));

    Image4 = new QLabel(this);
    Image4->setGeometry(twipsRect(8400, 120, 500, 500));
    Image4->setPixmap(infoSign(twipsToPixels(500)));

    List1 = new QListWidget(this);
    List1->setGeometry(twipsRect(100, 720, 8900, 1980));
    List1->setFont(courierNew());
    List1->hide();

    Command1 = new QPushButton(kClose, this);
    Command1->setGeometry(twipsRect(150, 3240, 900, 255));
    // The small button of the design takes its caption only in a small font.
    Command1->setFont(platform::arial(8.25));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &info1::Command1_Click);

    Form_Load();
}

void info1::Form_Load() {
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));
}

void info1::infotxt1() {
    List1->show();
    for (const QString& line : kInfoLines)
        List1->addItem(line);
}

void info1::Command1_Click() {
    accept();
}
