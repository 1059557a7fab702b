// Runs the benchmarks inside one QGuiApplication: drawing text (the
// force-chain scale's label, the tables) needs its fonts. No display is
// needed: the offscreen platform is used unless the caller chose another.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
