#pragma once
// The painter's services of a program not yet installed: no connection pass, no parts lists,
// nothing suppressed, no sounds; the animation follows the process clock. It stands in before
// the program installs its own, and test services derive from it to answer only what they
// look at.
#include "platform/clock.h"
#include "view/sheet_painter_services.h"

class InertSheetPainterServices : public SheetPainterServices {
 public:
  void UpdateConnections(int sheet_row, bool force) override {
    (void)sheet_row;
    (void)force;
  }
  PartsListContent BuildPartsList(KbObject* list) override {
    (void)list;
    return {};
  }
  bool PaintingSuppressed() override { return false; }
  bool RecoveringFromOutOfMemory() override { return false; }
  bool ListFormatMode() override { return false; }
  long long AnimationStep() override { return ClockMilliseconds() * 2 / 1000; }
  long long ClockMilliseconds() override { return platform::NowMs(); }
  bool SoundsOn() override { return false; }
};
