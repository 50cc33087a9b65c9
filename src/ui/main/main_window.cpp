#include "ui/main/main_window.h"

#include "platform/platform.h"

namespace {
const QString kCaption = QStringLiteral("     T E R V A L I N     ");
}

MainWindow::MainWindow(x_Modul_VL& state, QWidget* parent) : QMainWindow(parent), s(state) {
    setWindowTitle(kCaption);
    Form_Load();
}

void MainWindow::Form_Load() {
    resize(platform::twipsToPixels(15000), platform::twipsToPixels(10900));
    s.last_field = startup_pending;
    s.app_path = platform::programFolder();
}
