/*
 * Settles the platform environment before QGuiApplication reads it, then builds the application,
 * calls set_up and runs the benchmarks.
 */
#include "support/qt_benchmarks.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& set_up) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    // The final 0 keeps a platform that the environment already names.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  QGuiApplication app(argc, argv);
  if (set_up) set_up();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
