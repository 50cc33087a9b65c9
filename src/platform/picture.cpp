/*
 * Lets a function supplied by the creator paint the widget, and reports a press of any mouse
 * button as a click.
 */
#include "platform/picture.h"

#include <QPainter>

namespace platform {

Picture::Picture(Painter draw, QWidget* parent) : QWidget(parent), draw_(std::move(draw)) {}

void Picture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    draw_(p, QRectF(rect()));
}

void Picture::mousePressEvent(QMouseEvent*) {
    emit clicked();
}

QRectF decorationArea(QPainter& p, const QRectF& box) {
    p.setRenderHint(QPainter::Antialiasing);
    // A 20 by 20 box leaves 16 by 16.
    return box.adjusted(2, 2, -2, -2);
}

} // namespace platform
