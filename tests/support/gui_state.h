#pragma once

#include <QString>
#include <QStringList>

// What the widget test main set up for this test process.
struct GuiState {
    static int endProgramCalls; // reset before each test
    static QString programFolder;
    static QStringList openedDocuments; // what the program opened with the desktop's program, this test
};
