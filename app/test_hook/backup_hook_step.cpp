/*
 * Reports on circuit backups and on the open sheet windows. One step waits until the active
 * sheet's backup and its info file both exist, then writes a marker that an outside script can
 * poll for. The other writes one line for each sheet window straight away.
 */
#include "app/test_hook/backup_hook_step.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>

#include "app/shell/main_frame.h"
#include "app/session/autosave_files.h"
#include "app/program/sheet_view.h"
#include "app/test_hook/test_hook.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBackupWaitMs = 30000;

// Written under another name and renamed, so that a script polling for the marker never
// reads half of it.
void WriteWhole(const std::string& path, const std::string& text) {
  const std::string part = path + ".part";
  {
    // The inner block closes the stream before the rename, so the text has left the stream's
    // buffer when the file gets its final name.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::error_code error;
  fs::rename(part, path, error);
  if (error) std::fprintf(stderr, "kestrane: test hook cannot write %s\n", path.c_str());
}

void RunBackupReadyStep(CMainFrame*, const std::string& marker, std::function<void()> go_on) {
  // The sheet is picked once, at the start: activating another window during the wait does not
  // change which files are awaited.
  const int row = GetSheetTable().windows->GetActiveSheet();
  const std::string backup = session::BackupFilePath(row);
  const std::string info = session::BackupInfoPath(row);
  auto both = [backup, info] {
    // With an error code, a file that is not there yet gives false instead of an exception.
    std::error_code error;
    return fs::is_regular_file(backup, error) && fs::is_regular_file(info, error);
  };
  // The callback holds copies, since it may run after this function has returned.
  WaitForTestHookCondition(both, kBackupWaitMs, [=](bool met) {
    std::ostringstream out;
    if (met) {
      std::error_code error;
      out << "backup=" << backup << '\n'
          << "backup_size=" << fs::file_size(backup, error) << '\n'
          << "info=" << info << '\n';
    } else {
      // The marker is written on a timeout as well, so a polling script gets an answer either way.
      out << "backup=missing\n";
    }
    WriteWhole(marker, out.str());
    go_on();
  });
}

void RunSheetStateStep(CMainFrame* frame, const std::string& report) {
  std::ofstream out(report);
  for (QMdiSubWindow* child : frame->MdiArea()->subWindowList()) {
    auto* view = qobject_cast<SheetView*>(child->widget());
    // Child windows that hold something other than a sheet view are left out of the report.
    if (view == nullptr) continue;
    const int row = view->SheetNumber();
    const SheetRow* r = GetSheetRow(row);
    if (r == nullptr) continue;
    // The name comes last because it may hold blanks; a line reads like "sheet=3 modified=1
    // objects=12 name=my circuit".
    out << "sheet=" << row << " modified=" << ((r->flags & kSheetModified) != 0 ? 1 : 0)
        << " objects=" << CountPlacedObjects(row) << " name=" << r->name.value_or(std::string())
        << '\n';
  }
}

}  // namespace

void AddBackupHookSteps() {
  AddTestHookWaitingStep("backup_ready", &RunBackupReadyStep);
  AddTestHookStep("sheet_state", &RunSheetStateStep);
}
