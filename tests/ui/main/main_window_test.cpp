#include "platform/platform.h"
#include "support/gui_state.h"
#include "ui/main/main_window.h"

#include <gtest/gtest.h>

TEST(MainWindow, LoadsWithItsCaptionSizeAndTheProgramFolder) {
    x_Modul_VL s;
    MainWindow w(s);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("     T E R V A L I N     "));
    EXPECT_EQ(w.size(), QSize(platform::twipsToPixels(15000), platform::twipsToPixels(10900)));
    EXPECT_EQ(s.last_field, startup_pending);
    EXPECT_EQ(s.app_path, GuiState::programFolder);
}
