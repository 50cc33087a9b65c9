#include "ui/main/program.h"

Program::Program() = default;

Program::~Program() {
    if (errors.window()) delete errors.window();
}

void Program::start() {
    main = std::make_unique<MainWindow>(state);
    main->show();
}
