#pragma once

#include <QString>
#include <exception>

// A run-time error carries its error number; a procedure that guards itself catches it and reports the
// number with its location text through the error window.
namespace rt {
constexpr int overflow = 6;
constexpr int subscript_out_of_range = 9;
constexpr int type_mismatch = 13;
constexpr int file_not_found = 53;
constexpr int path_not_found = 76;
constexpr int printer_error = 482;
constexpr int dialog_cancelled = 32755;
} // namespace rt

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(int number) : number_(number) {}
    int number() const { return number_; }
    const char* what() const noexcept override { return "run-time error"; }

private:
    int number_;
};

// The report text of a caught error: the number with the blank of its sign position, directly followed
// by the location text (" 6" + " werteingabe\formz").
QString errorReportText(int number, const QString& location);
