#pragma once
// The message box's ties to the main frame: no timer work while a box is open, and a sheet's
// window title before a message about that sheet.
#include <string>

#include "core/show_message.h"

class CKestraneApp;

class FrameMessageBoxHost final : public MessageBoxHost {
 public:
  explicit FrameMessageBoxHost(CKestraneApp& app) : app_(app) {}
  std::string SheetTitle(int sheet) override;
  void RaiseBusy() override;
  void LowerBusy() override;

 private:
  CKestraneApp& app_;
};
