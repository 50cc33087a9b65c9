#pragma once

#include "shared/fixed.h"

#include <QString>
#include <variant>

// A dynamic value: empty, a number (a stored value, a double or a 32-bit integer) or a text.
using Value = std::variant<std::monostate, Fixed, double, qint32, QString>;

inline bool isEmpty(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}
inline bool isText(const Value& v) {
    return std::holds_alternative<QString>(v);
}

// The number a value denotes: empty counts as 0, a text must be a whole number text (decimal comma or
// point, optionally in scientific form), otherwise run-time error 13 (type mismatch).
double valueToDouble(const Value& v);
