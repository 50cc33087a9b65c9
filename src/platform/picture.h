#pragma once
// The picture control of the window designs, in the platform layer: a picture drawn by a function of
// the window, stretched into its box; a click on it is reported.

#include <QWidget>
#include <functional>

class QPainter;

namespace platform {

class Picture : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    Picture(Painter draw, QWidget* parent);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Painter draw_;
};

// The drawing area of a decoration picture: its box less a margin of two pixels, drawn smoothly.
QRectF decorationArea(QPainter& p, const QRectF& box);

} // namespace platform
