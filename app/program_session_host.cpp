#include "app/program_session_host.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/app_settings.h"
#include "app/main_frame.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "core/message_texts.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/qt/kestrane_view.h"

namespace {
// A circuit's window at the frame's choice of place, and the grid step of its sheet.
constexpr int kChildWidth = 640, kChildHeight = 480;
constexpr int kGridStep = 5;
}  // namespace

void CopyPlacementToSession(const AppSettings& from, ShellSettings* to) {
  to->x = from.x;
  to->y = from.y;
  to->width = from.width;
  to->height = from.height;
  to->show_state = from.normalState;
  to->toolbar_shown = from.toolbarShown;
  to->status_bar_shown = from.statusBarShown;
}

void CopyPlacementFromSession(const ShellSettings& from, AppSettings* to) {
  to->x = from.x;
  to->y = from.y;
  to->width = from.width;
  to->height = from.height;
  to->toolbarShown = from.toolbar_shown;
  to->statusBarShown = from.status_bar_shown;
}

void ProgramSessionHost::SaveMainWindowPlacement(ShellSettings* settings) {
  if (frame_ != nullptr && settings_ != nullptr) frame_->SaveMainWindowPlacement(settings_);
  if (settings_ != nullptr) CopyPlacementToSession(*settings_, settings);
}

int ProgramSessionHost::OpenAnyFile(const std::string& name, int left, int top, int width,
                                    int height, double scale) {
  std::FILE* probe = std::fopen(name.c_str(), "rb");
  if (probe == nullptr) {
    ReportFileError(name);
    return -1;
  }
  std::fclose(probe);
  const bool placed = width > 0 && height > 0;
  const int row = OpenSheet(name.c_str(), kSheetCircuit, placed ? left : -1, placed ? top : -1,
                            placed ? width : kChildWidth, placed ? height : kChildHeight,
                            kGridStep, kGridStep, scale > 0 ? scale : 1.0, 0, 0, 0);
  if (row <= 0) return -1;  // no room, or the sheet is open already
  if (LoadCircuitFile(row, name.c_str(), 0, 0, -1) == 0) {
    // The reader has said why; the empty window goes again.
    CloseSheet(row);
    return -1;
  }
  if (!placed) ZoomSheetToFit(row);
  AddRecentFile(name, false);
  return row;
}

int ProgramSessionHost::NewSheet() {
  for (int n = 1; n <= 999; ++n) {
    const std::string name = SessionPath("ct", "circuit" + std::to_string(n) + ".ct");
    std::error_code error;
    if (FindSheetByName(name.c_str()) > 0 || std::filesystem::exists(name, error)) continue;
    const int row = OpenSheet(name.c_str(), kSheetCircuit, -1, -1, kChildWidth, kChildHeight,
                              kGridStep, kGridStep, 1.0, 0, 0, 0);
    return row > 0 ? row : -1;
  }
  return -1;
}

void ProgramSessionHost::AddRecentFile(const std::string& path, bool write_settings) {
  std::vector<std::string>& recent = GetShellSettings().recent_files;
  recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
  recent.insert(recent.begin(), path);
  if (static_cast<int>(recent.size()) > kMaxRecentFiles) recent.resize(kMaxRecentFiles);
  if (write_settings) WriteSettingsFile(0);
}

void ProgramSessionHost::RequestApplicationExit() {
  if (frame_ != nullptr) frame_->RequestApplicationExit();
}

void ProgramSessionHost::ShowStatusText(int number) {
  if (frame_ == nullptr) return;
  const char* text = number > 0 ? GetMessageText(number) : nullptr;
  frame_->SetPaneText(0, text != nullptr ? text : "");
}

void ProgramSessionHost::RedrawSheet(int row) { GetSheetTable().windows->RedrawSheetViews(row, false); }

void ProgramSessionHost::UpdateAllSheetViews() {
  for (CKestraneView* view : AllSheetViews()) view->viewport()->update();
}
