#pragma once
// The host and the one window the benchmarks that edit with undo recording install: a
// circuit sheet in row 1, options at their defaults.
#include "kb/circuit_host.h"
#include "sheets/sheet_window.h"
#include "kb/testing/circuit_host_defaults.h"
#include "sheets/undo_host.h"

namespace bench_support {

class BenchHost : public UndoRecordingHost<kb::testing::CircuitHostDefaults> {
 public:
  const CircuitOptions& Options() override { return options_; }
  int GetSheetType(int) override { return kHostSheetCircuit; }

 private:
  CircuitOptions options_;
};

inline BenchHost& Host() {
  static BenchHost host;
  return host;
}

// One window: the history's sheet.
class BenchWindows : public SheetWindowLayer {
 public:
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    info.sheet = 1;
    window_ = info;
    return true;
  }
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    return sheet == 1 ? &window_ : nullptr;
  }
  int ApplySheetWindowInfo(SheetWindowInfo*) override { return 1; }

 private:
  SheetWindowInfo window_;
};

inline BenchWindows& Windows() {
  static BenchWindows windows;
  return windows;
}

}  // namespace bench_support
