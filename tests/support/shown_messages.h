#pragma once

#include "messages/message_tables.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

// The i-th message that the window showed was message `number` of the file messages with tz inserted.
inline void expectFileMessage(const RecordingMessageDisplay& messages, size_t i, int number,
                              const QString& tz = QString()) {
    ASSERT_LT(i, messages.shown.size()) << "message " << number;
    const MessageRequest expected = numberedMessage(MessageTable::file, number, tz);
    EXPECT_EQ(messages.shown[i].t, expected.t) << "message " << number;
    EXPECT_EQ(messages.shown[i].u, expected.u) << "message " << number;
}
