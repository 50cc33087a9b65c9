#include "ui/main/program.h"

#include <QApplication>

#ifdef VELTRONA_FIRST_FRAME_QUIT
#include "first_frame.h"

#include <memory>
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Program program;
#ifdef VELTRONA_FIRST_FRAME_QUIT
    // The build of the start-up benchmark: with the variable set, the program ends after its first frame
    // of the main window and the intro.
    std::unique_ptr<FirstFrame> frame;
    if (qEnvironmentVariableIsSet("VELTRONA_QUIT_AFTER_FIRST_FRAME"))
        frame = std::make_unique<FirstFrame>([&program]() -> QList<QWidget*> {
            if (!program.main || !program.main->intro()) return {};
            return {program.main.get(), program.main->intro()};
        });
#endif
    program.start();
    return app.exec();
}
