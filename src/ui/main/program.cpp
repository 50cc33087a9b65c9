#include "ui/main/program.h"

#include "platform/platform.h"
#include "printing/drucker.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QStyleFactory>

Program::Program() = default;

Program::~Program() {
    // The overview reads the main window's captions; it goes first.
    delete overview;
    if (errors.window()) delete errors.window();
}

void Program::start() {
    // The coloured buttons and boxes of the window designs need a style that paints the palette's
    // colours; Fusion does so on every platform.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    platform::loadToolkitTranslations();
    // Every control starts out in the application's font; with one of the windows' own fonts no other
    // font has to be loaded for them.
    QApplication::setFont(textFont());
    main = std::make_unique<MainWindow>(state);
    messages = std::make_unique<NachrichtDisplay>(state, main.get());
    chemistry = std::make_unique<subcalc>(state, format, *messages, *main);
    main->attach(*chemistry, format, errors);
    main->attachMessages(*messages);
    main->attachPrinter(printer);
    QObject::connect(main->mnu2_ana, &QAction::triggered, main.get(), [this] { showOverview(); });
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed = main->frameGeometry();
        placed.moveCenter(screen->availableGeometry().center());
        main->move(placed.topLeft());
    }
    main->show();
    // The first window is the active one once shown; not every desktop reports that activation (one
    // without a window manager never does), so the first activation is not left to the window system.
    main->Form_Activate();
}

void Program::showOverview() {
    if (!overview) {
        // A window of its own, not one of the main window's: it stays usable whenever the main window
        // waits disabled behind the intro or a unit conversion.
        overview = new analysen(state, *main, *messages, errors);
        overview->printOverview = [this] {
            showPrintDialog({state, printer, errors, nullptr, overview}, print_overview, overview);
        };
        QRect placed = overview->frameGeometry();
        placed.moveCenter(main->frameGeometry().center());
        overview->move(placed.topLeft());
    }
    overview->show();
    overview->raise();
    overview->activateWindow();
    // Not every desktop reports the activation of a window (one without a window manager never does).
    overview->Form_Activate();
}
