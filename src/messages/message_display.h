#pragma once

#include "shared/value.h"

#include <QString>

// One message as the numbered tables hand it to the message window nachricht.messein: text, button
// set, title, position, symbol and style, each as its caller passes it.
struct MessageRequest {
    QString t;   // lines joined with a line feed followed by a carriage return
    Value typ;   // sum of button bits; empty, 0 or negative means btn_ok
    QString u;   // title
    Value X;     // left edge in twips; empty or 0 centres the window
    Value Y;     // top edge in twips
    Value pic;   // symbol 0 to 5
    QString col; // style text such as "210|10"
};

// The message window as the core sees it: lays out and shows one message modally; the button that
// closes the window sets msg_answer of the module state. The GUI implements it with nachricht, tests
// with a recording fake.
class MessageDisplay {
public:
    virtual ~MessageDisplay() = default;
    virtual void show(MessageRequest& request) = 0;
};
