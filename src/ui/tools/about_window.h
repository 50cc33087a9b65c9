#pragma once

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <array>
#include <vector>

class QLabel;

// One horizontal line of the about window's colour gradient, in twips of its drawing area: at height
// y from the top, from the left edge to `right`.
struct GradientLine {
    double y;
    double right;
    int red;
    int green;
    int blue;
};

// The lines of the gradient over a drawing area of width x height twips, bottom line first, each
// channel running from its start value upwards by (end - start) / width per line.
std::vector<GradientLine> gradientLines(double width, double height, int startred, int endred, int startgreen,
                                        int endgreen, int startblue, int endblue);

// The month and year of a file change as the about window shows them ("07-2021"); empty for a date
// that could not be read.
QString buildMonth(const QDateTime& changed);

// The about window: product name, version and build month on a vertical green gradient; any mouse
// press on it closes it. A fresh window for every opening, shown modally.
class Version : public QDialog {
    Q_OBJECT
public:
    explicit Version(QWidget* parent = nullptr);

    void Form_Load();
    // Paints the gradient over the window named fname, which is only ever this one.
    void farbverlauf(const QString& fname, int startred, int endred, int startgreen, int endgreen,
                     int startblue, int endblue);
    // vd = the month and year of the last change of the program file.
    void vdate(QString& vd);
    void Form_MouseDown();
    void Label1_MouseDown(int Index);

    // 1 "Projekt", 2 the product, 3 "Version", 4 the version numbers, 0 the build month.
    std::array<QLabel*, 5> Label1{};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage gradient_;
};
