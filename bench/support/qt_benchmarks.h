#pragma once
// The main of a benchmark program that draws through Qt: an application object (offscreen when
// no display is set), then every registered benchmark.
#include <functional>

// Runs the registered benchmarks; SET_UP runs once the application object exists.
int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& set_up = {});
