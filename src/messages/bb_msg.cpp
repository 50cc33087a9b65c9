/*
 * Builds and shows the window for a caught run-time error and keeps at most one of them referenced
 * at a time. A report enters through ErrorWindow, which creates the window when it holds none and
 * passes the text on; the window puts it into its second label and comes to the front without
 * waiting for an answer. A button click closes the window, which also deletes it, and the second
 * button then ends the program.
 */
#include "messages/bb_msg.h"

#include "platform/platform.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace {
using platform::arial;
using platform::twipsRect;
const QString kCaption = QStringLiteral("  Laufzeitfehler");
const QString kHeadline = QStringLiteral("es ist ein Fehler aufgetreten !");
const QString kErrorLineStart = QStringLiteral("  Error-Code :   ");
const QString kVersionMark = QStringLiteral("    V-");
const QString kPassOn = QStringLiteral("    Bitte teilen Sie uns diese Fehlermeldung mit -");
const QString kWhy = QStringLiteral("So können wir den Fehler eliminieren und eine Berichtigung.erstellen.");
const QString kContact = QStringLiteral("Meldung bitte an den Programm-Support,  vielen Dank !");
const QString kContinue = QStringLiteral("Programm fortsetzen");
const QString kEnd = QStringLiteral("Programm abbrechen");

// A magenta disc with a green letter i.
QIcon makeWindowIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 0, 255));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 30, 30);
    p.setPen(QColor(0, 160, 0));
    p.setFont(arial(16, true));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("i"));
    return QIcon(pm);
}
} // namespace

bb_msg::bb_msg(QWidget* parent) : QWidget(parent, Qt::Window) {
    platform::setFixedFrame(*this, platform::CloseBox::shown);
    // Closing deletes the object, so it must be created with new, and a pointer kept across a
    // close has to notice the deletion, as the QPointer in ErrorWindow does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setWindowIcon(makeWindowIcon());
    setFixedSize(platform::twipsToPixels(6915), platform::twipsToPixels(3225));

    struct LabelDesign {
        QRect rect;
        QString text;
        QFont font;
        QColor colour;
        Qt::Alignment align;
    };
    // The order fixes the indexes: the second entry becomes Label1[2], whose text stays empty here
    // because message() fills it for each report.
    const LabelDesign labels[] = {
        {twipsRect(900, 200, 5200, 340), kHeadline, arial(12, true), QColor(0, 0, 255), Qt::AlignHCenter},
        {twipsRect(500, 800, 6000, 340), QString(), arial(9.75, true), QColor(255, 0, 0), Qt::AlignHCenter},
        {twipsRect(500, 1200, 6000, 340), kPassOn, arial(9.75, false), QColor(0, 0, 0), Qt::AlignHCenter},
        {twipsRect(500, 1600, 6000, 340), kWhy, arial(9.75, false), QColor(0, 0, 0), Qt::AlignHCenter},
        {twipsRect(880, 2100, 5200, 340), kContact, arial(9.75, false), QColor(0, 0, 0), Qt::AlignLeft},
    };
    for (int i = 1; i <= 5; ++i) {
        const LabelDesign& d = labels[i - 1];
        auto* label = new QLabel(d.text, this);
        label->setGeometry(d.rect);
        label->setFont(d.font);
        label->setAlignment(d.align | Qt::AlignTop);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, d.colour);
        label->setPalette(pal);
        label->setAttribute(Qt::WA_TranslucentBackground);
        Label1[i] = label;
    }

    // The position decides what a button does: the second entry gets index 2, the one Check1_Click
    // ends the program for.
    const struct {
        QRect rect;
        QString text;
        QColor background;
    } buttons[] = {
        {twipsRect(300, 2600, 2100, 340), kContinue, QColor(255, 255, 192)},
        {twipsRect(4500, 2600, 2100, 340), kEnd, QColor(255, 0, 0)},
    };
    for (int i = 1; i <= 2; ++i) {
        auto* b = new QPushButton(buttons[i - 1].text, this);
        b->setGeometry(buttons[i - 1].rect);
        b->setFont(arial(9, true));
        platform::setButtonColours(*b, buttons[i - 1].background, QColor(0, 0, 255));
        platform::pressWithEnter(*b);
        Check1[i] = b;
        // i is captured by value, since the loop variable is gone by the time a click arrives.
        connect(b, &QPushButton::clicked, this, [this, i] { Check1_Click(i); });
    }
}

void bb_msg::message(int res, const QString& tz) {
    const platform::VersionNumbers v = platform::version();
    // The three numbers are joined without separators: 3, 1 and 12 give "3112".
    const QString versionText =
        QString::number(v.major) + QString::number(v.minor) + QString::number(v.revision);
    if (res != error_report) return;
    Label1[2]->setText(kErrorLineStart + tz + kVersionMark + versionText);
    show();
    raise();
    activateWindow();
}

void bb_msg::Check1_Click(int Index) {
    // With the delete-on-close attribute Qt defers the deletion to the event loop, so the clicked
    // button still exists while this handler runs.
    close();
    if (Index == 2) platform::endProgram();
}

void bb_msg::paintEvent(QPaintEvent*) {
    // The green background picture with its slight top-to-bottom gradient, stretched over the window.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(120, 200, 120));
    g.setColorAt(1, QColor(60, 150, 60));
    p.fillRect(rect(), g);
}

void ErrorWindow::message(int res, const QString& tz) {
    // Tested before the window is created, so that another code leaves no hidden window behind.
    if (res != error_report) return;
    // The pointer is null before the first report and again once a closed window has been deleted.
    // The window has no parent; closing it is what frees it.
    if (!window_) window_ = new bb_msg();
    window_->message(res, tz);
}
