/*
 * Ties the calculation's numbered messages to the input message table.
 */
#include "chemistry/subcalc.h"

#include "messages/message_tables.h"

void subcalc::message(Value& res, const QString& tz) {
    showNumberedMessage(MessageTable::input, s, display, res, tz);
}
