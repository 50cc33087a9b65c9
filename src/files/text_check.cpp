/*
 * Applies one acceptance rule to typed key codes and to inserted text, whose characters are first
 * mapped to Windows-1252 codes.
 */
#include "files/text_check.h"

#include "files/record_syntax.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int double_quote = 34;
constexpr int umlauts[] = {196, 214, 220, 228, 246, 252}; // Ä Ö Ü ä ö ü
} // namespace

bool textKeyAccepted(int code) {
    if (code == key_ctrl_c || code == key_ctrl_v || code == key_backspace) return true;
    if (code >= 32 && code <= 125) return code != double_quote;
    return std::find(std::begin(umlauts), std::end(umlauts), code) != std::end(umlauts);
}

void text_check(Value& ka) {
    const double code = valueToDouble(ka);
    // The clamp keeps the cast within int; its ends -1 and 256 are refused codes, so 1000 becomes
    // 256 and ka 0. A code with decimals, such as 65.5, is refused, not rounded.
    if (code != std::floor(code) || !textKeyAccepted(static_cast<int>(std::clamp(code, -1.0, 256.0))))
        ka = qint32(0);
}

QString acceptedText(QStringView text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const auto code = windows1252Code(c);
        // Ctrl+C, Ctrl+V and Backspace are keys, not characters of a text.
        if (code && *code >= 32 && textKeyAccepted(*code)) kept += c;
    }
    return kept;
}
