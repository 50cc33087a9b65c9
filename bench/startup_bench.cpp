// Start-up cost: the program's own start-up, offscreen, until the first frame of the main window with
// the intro window, against a bare Qt program that shows one empty window of the same size until its
// first frame. Each iteration runs one of them as a process of its own (this program with --run=...),
// so that loading the libraries and the platform plugin is measured too. startup_ratio.sh prints the
// ratio of the two medians.
#include "platform/platform.h"
#include "ui/main/program.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>

namespace {
const char kRunProgram[] = "--run=program";
const char kRunBare[] = "--run=bare";

// Quits once every window that `shown` names has been painted; the quit is queued, so the frame being
// painted is finished and flushed first.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<QList<QWidget*>()> shown) : shown_(std::move(shown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) painted_.insert(w);
            const QList<QWidget*> windows = shown_();
            bool all = !windows.isEmpty();
            for (QWidget* window : windows)
                all = all && window && painted_.contains(window);
            if (all) {
                done_ = true;
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return false;
    }

private:
    std::function<QList<QWidget*>()> shown_;
    QSet<QWidget*> painted_;
    bool done_ = false;
};

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    Program program;
    FirstFrame frame([&program]() -> QList<QWidget*> {
        if (!program.main || !program.main->intro()) return {};
        return {program.main.get(), program.main->intro()};
    });
    app.installEventFilter(&frame);
    program.start();
    return app.exec();
}

int runBare(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    FirstFrame frame([&window]() -> QList<QWidget*> { return {&window}; });
    app.installEventFilter(&frame);
    window.resize(platform::twipsToPixels(15000), platform::twipsToPixels(10900));
    window.show();
    return app.exec();
}

QString self;

void runChild(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        QProcess child;
        child.start(self, {QString::fromLatin1(mode)});
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            state.SkipWithError(
                ("the start-up run failed: " + child.readAllStandardError().toStdString()).c_str());
            break;
        }
    }
}
BENCHMARK_CAPTURE(runChild, program, kRunProgram)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runChild, bare_window, kRunBare)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], kRunProgram) == 0 || std::strcmp(argv[1], kRunBare) == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const bool program = std::strcmp(argv[1], kRunProgram) == 0;
        return program ? runProgram(argc, argv) : runBare(argc, argv);
    }
    QCoreApplication app(argc, argv);
    self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
