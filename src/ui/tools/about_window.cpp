#include "ui/tools/about_window.h"

#include "platform/platform.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
using platform::twipsRect;
using platform::twipsToPixels;
const QString kWindowName = QStringLiteral("Version");
const QString kProjectCaption = QStringLiteral("Projekt");
const QString kVersionCaption = QStringLiteral("Version");
const QString kProduct = QStringLiteral("Veltrona-pH");

// The drawing area of the window design, in twips.
constexpr int kWidth = 6225;
constexpr int kHeight = 4230;

// Rounding of the gradient: to the nearest whole number, halves to the even one (the default
// rounding mode of the floating-point unit).
double roundHalfEven(double v) {
    return std::nearbyint(v);
}

int channel(int start, float increment, int line) {
    // The step is held in single precision, and so is its product with the line number.
    const float offset = static_cast<float>(line) * increment;
    const double value = roundHalfEven(start + static_cast<double>(offset));
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

float increment(int start, int end, double width) {
    return static_cast<float>((end - start) / width);
}

// The window's size in pixels as twips of its drawing area.
double pixelsToTwips(int pixels) {
    return pixels * 1440.0 / twipsToPixels(1440);
}

// The pixel that holds a place given in twips.
int pixelOf(double twips) {
    return static_cast<int>(std::floor(twips * twipsToPixels(1440) / 1440.0));
}
} // namespace

std::vector<GradientLine> gradientLines(double width, double height, int startred, int endred, int startgreen,
                                        int endgreen, int startblue, int endblue) {
    const double w = roundHalfEven(width);
    std::vector<GradientLine> lines;
    if (w < 1) return lines;
    // All three steps are per unit of the width, although the lines are counted over the height: the
    // top line only gets (height - 1) / width of the way to the end colour.
    const float r = increment(startred, endred, w);
    const float g = increment(startgreen, endgreen, w);
    const float b = increment(startblue, endblue, w);
    const double last = roundHalfEven(height - 1);
    for (int i = 0; i <= last; ++i)
        lines.push_back({height - i, w - 1, channel(startred, r, i), channel(startgreen, g, i),
                         channel(startblue, b, i)});
    return lines;
}

QString buildMonth(const QDateTime& changed) {
    if (!changed.isValid()) return QString();
    const QDate d = changed.date();
    return QStringLiteral("%1-%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
}

Version::Version(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));

    const struct {
        int index;
        int left, top, width;
        bool bold;
        Qt::Alignment align;
        QString text;
    } labels[] = {
        {1, 450, 300, 1000, false, Qt::AlignRight, kProjectCaption},
        {2, 1660, 300, 1600, true, Qt::AlignLeft, QString()},
        {3, 450, 650, 1000, false, Qt::AlignRight, kVersionCaption},
        {4, 1660, 650, 600, true, Qt::AlignLeft, QString()},
        {0, 2500, 650, 1230, true, Qt::AlignLeft, QString()},
    };
    for (const auto& d : labels) {
        auto* l = new QLabel(d.text, this);
        l->setGeometry(twipsRect(d.left, d.top, d.width, 240));
        l->setFont(platform::arial(9, d.bold));
        l->setAlignment(d.align | Qt::AlignVCenter);
        // White on the gradient, which shows through.
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->installEventFilter(this);
        Label1[d.index] = l;
    }

    Form_Load();
}

void Version::Form_Load() {
    farbverlauf(kWindowName, 0, 0, 80, 300, 0, 29);
    const platform::VersionNumbers v = platform::version();
    Label1[4]->setText(QStringLiteral("%1.%2 /%3").arg(v.major).arg(v.minor).arg(v.revision));
    setWindowTitle(QString(40, QLatin1Char(' ')) + kWindowName);
    Label1[2]->setText(kProduct);
    QString vd;
    vdate(vd);
    Label1[0]->setText(vd);
}

void Version::farbverlauf(const QString& fname, int startred, int endred, int startgreen, int endgreen,
                          int startblue, int endblue) {
    if (fname != kWindowName) return;
    gradient_ = QImage(size(), QImage::Format_RGB32);
    gradient_.fill(Qt::white);
    for (const GradientLine& l : gradientLines(pixelsToTwips(width()), pixelsToTwips(height()), startred,
                                               endred, startgreen, endgreen, startblue, endblue)) {
        // A pixel row takes several lines of one twip each; the last drawn, the uppermost, stays.
        const int row = pixelOf(l.y);
        if (row < 0 || row >= gradient_.height()) continue;
        const int right = std::min(gradient_.width() - 1, pixelOf(l.right));
        auto* pixels = reinterpret_cast<QRgb*>(gradient_.scanLine(row));
        std::fill(pixels, pixels + right + 1, qRgb(l.red, l.green, l.blue));
    }
    update();
}

void Version::vdate(QString& vd) {
    vd = buildMonth(platform::programFileDate());
}

void Version::Form_MouseDown() {
    accept();
}

void Version::Label1_MouseDown(int) {
    accept();
}

void Version::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, gradient_);
}

void Version::mousePressEvent(QMouseEvent*) {
    Form_MouseDown();
}

bool Version::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < static_cast<int>(Label1.size()); ++i) {
            if (Label1[i] == watched) {
                Label1_MouseDown(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
