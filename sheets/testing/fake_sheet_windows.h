#pragma once
// A window layer for tests: every sheet window is a record in a map, numbered from 1 as the
// sheets open, so tests read back what the model asked of its windows.
#include <map>

#include "sheets/sheet_window.h"

namespace sheets::testing {

class FakeSheetWindows : public SheetWindowLayer {
 public:
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    info.sheet = next++;
    windows[info.sheet] = info;
    return true;
  }
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    auto it = windows.find(sheet);
    return it == windows.end() ? nullptr : &it->second;
  }
  int ApplySheetWindowInfo(SheetWindowInfo*) override { return 1; }
  int CloseSheetWindows(int sheet) override { return windows.erase(sheet) ? 1 : 0; }

  std::map<int, SheetWindowInfo> windows;
  int next = 1;
};

}  // namespace sheets::testing
