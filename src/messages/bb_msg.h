#pragma once

#include "shared/error_report.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

// The error window: names a caught run-time error with its location and the program version, asks the
// user to pass it on, and offers to continue or to end the program. Shown without blocking.
class bb_msg : public QWidget {
    Q_OBJECT
public:
    explicit bb_msg(QWidget* parent = nullptr);

    void message(int res, const QString& tz);
    void Check1_Click(int Index);

    // Control arrays, indexed from 1 as in the window design.
    std::array<QLabel*, 6> Label1{};
    std::array<QPushButton*, 3> Check1{};

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The error window as the core's error report: created on the first report, replaced and brought
// forward by a further one, created anew after it was closed.
class ErrorWindow : public ErrorReport {
public:
    void message(int res, const QString& tz) override;
    bb_msg* window() const { return window_; }

private:
    QPointer<bb_msg> window_;
};
