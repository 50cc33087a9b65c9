#pragma once

#include <QString>

// What the widget test main set up for this test process.
struct GuiState {
    static int endProgramCalls; // reset before each test
    static QString programFolder;
};
