/*
 * Ties message boxes to the main frame: a sheet without a title gives an empty string, and the
 * busy calls do nothing while no frame exists.
 */
#include "app/program/frame_message_box_host.h"

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "sheets/sheet_table.h"

std::string FrameMessageBoxHost::SheetTitle(int sheet) {
  const char* title = GetSheetTitle(sheet);
  return title != nullptr ? title : std::string();
}

void FrameMessageBoxHost::RaiseBusy() {
  if (app_.MainFrame() != nullptr) app_.MainFrame()->RaiseBusy();
}

void FrameMessageBoxHost::LowerBusy() {
  if (app_.MainFrame() != nullptr) app_.MainFrame()->LowerBusy();
}
