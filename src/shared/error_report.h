#pragma once

#include <QString>

// The error window as the core sees it: message(res, tz) with res = error_report shows the report text.
// The GUI implements it with the window bb_msg; tests replace it with a recording fake.
constexpr int error_report = 2;

class ErrorReport {
public:
    virtual ~ErrorReport() = default;
    virtual void message(int res, const QString& tz) = 0;
};
