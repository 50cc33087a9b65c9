// Start-up cost: the program's own start-up, offscreen, until the first frame of the main window with
// the intro window, against two floors that end after their first frame too (startup_baseline): the
// same controls and texts built in the plainest way, and one empty window of the same size. Each run is
// a process of its own, started the same way, so that loading the libraries and the platform plugin
// counts on every side; the three take turns run by run, so that a busy machine slows them alike.
// The program is to stay within 1.3 times the plain controls; the exit code says whether it does.
#include "median_ratio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {
struct Side {
    const char* name;
    QString program;
    QStringList arguments;
    std::vector<double> times; // milliseconds
};

std::vector<Side> sides;

bool runOnce(Side& side, benchmark::State& state) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTRONA_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(side.program, side.arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        state.SkipWithError(("the start-up run of " + std::string(side.name) +
                             " failed: " + child.readAllStandardError().toStdString())
                                .c_str());
        return false;
    }
    side.times.push_back(clock.nsecsElapsed() / 1e6);
    return true;
}

void StartUpInTurns(benchmark::State& state) {
    for (auto _ : state) {
        double total = 0;
        for (Side& side : sides) {
            if (!runOnce(side, state)) return;
            total += side.times.back();
        }
        state.SetIterationTime(total / 1e3);
    }
}
BENCHMARK(StartUpInTurns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath() + u'/';
    sides = {{"program", dir + QStringLiteral("startup_program"), {}, {}},
             {"plain controls", dir + QStringLiteral("startup_baseline"), {QStringLiteral("controls")}, {}},
             {"empty window", dir + QStringLiteral("startup_baseline"), {QStringLiteral("window")}, {}}};
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter(MedianReporter::Clock::real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::optional<double> median[3];
    for (std::size_t i = 0; i < sides.size(); ++i)
        if (!sides[i].times.empty() && sides[i].times.size() == sides[0].times.size()) {
            median[i] = MedianReporter::medianOf(sides[i].times);
            std::printf("%-15s %6.1f ms (median of %zu runs)\n", sides[i].name, *median[i],
                        sides[i].times.size());
        }
    printRatio("program against the empty window", median[0], median[2], std::nullopt);
    return printRatio("program against the plain controls", median[0], median[1], 1.3) ? 0 : 1;
}
