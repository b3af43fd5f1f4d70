/*
 * Runs the registered benchmarks and then releases the kept inputs.
 */
#include "support/GuiBenchmarkMain.h"
#include "support/KeptInput.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

int RunInGuiApplication(int argc, char** argv)
{
    // Must come before the application, which picks its platform while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}

int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ReleaseKeptInputs();
    benchmark::Shutdown();
    return 0;
}
