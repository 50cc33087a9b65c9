#pragma once

#include "shared/value.h"

#include <QString>

// The key filter of every text box that takes names and header texts: the header dialog, the print
// dialog and the company-line editor. The codes are those of Windows-1252, the character set of the
// files these texts go into.
constexpr int key_ctrl_c = 3;
constexpr int key_backspace = 8;
constexpr int key_tab = 9;
constexpr int key_enter = 13;
constexpr int key_ctrl_v = 22;

// Accepted: Ctrl+C, Ctrl+V and Backspace; the characters 32 to 125 except the double quote; the six
// umlauts Ä, Ö, Ü, ä, ö, ü. Everything else is refused: the other control keys (Enter, Tab, Ctrl+X),
// the double quote, which would end a text field of the files, "~", 127 and every character above 125,
// "ß" and the accented letters among them.
bool textKeyAccepted(int code);

// text_check(ka): ka, the key code as a number or a number text, becomes 0 when the key is refused. A
// value that is not a number is run-time error 13.
void text_check(Value& ka);

// Text pasted or dropped into such a box: every character the filter would refuse as a typed key is
// taken out, the double quote, line ends and tabs among them.
QString acceptedText(QStringView text);
