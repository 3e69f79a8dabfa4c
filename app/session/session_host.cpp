/*
 * Keeps the one session host in use and supplies the plain behaviour that hosts share. Callers
 * reach the host through GetSessionHost, which falls back on the inert host while none is
 * installed. The inert host forwards to the free functions here, so these must work on the sheets,
 * message and project modules directly; going back through GetSessionHost could recurse without
 * end.
 */
#include "app/session/session_host.h"

#include "app/session/inert_session_host.h"

#include <cstdio>

#include "core/checked_format.h"
#include "core/error_report.h"
#include "core/message_texts.h"
#include "core/show_message.h"
#include "kb/circuit_geometry_context.h"
#include "sheets/file_shell.h"
#include "sheets/kb_file.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "sheets/project_archive.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "units/unit_settings.h"

namespace session {
namespace {

InertSessionHost g_default_host;
SessionHost* g_host = nullptr;
}  // namespace

int ShowNumberedMessage(int number, const std::string& argument, int flags) {
  const char* text = GetMessageText(number);
  // A number without a text shows no box and counts as Cancel.
  if (text == nullptr) return kAnswerCancel;
  const std::string shown = argument.empty() ? std::string(text) : FormatChecked(text, {argument});
  return ::ShowMessage(shown, 0, static_cast<unsigned>(flags));
}

void ReportSessionFileError(const std::string& path) { ::ReportFileError(path); }

void ReadProgramUnitSettings() { ::ReadUnitSettings(); }

void OpenSettingsProject(const std::string& base_name) {
  MakeProjectRecord(base_name);
  UnpackProjectArchive(base_name.c_str());
}

void ReadSettingsProjectFile(const std::string& base_name) { ::ReadProjectFile(base_name.c_str()); }

int CloseAfterSaveQuestion(int row) {
  // Without the file commands a window closes after the sheet's own save question.
  if (ConfirmSaveSheet(row) != 0) return 0;
  CloseSheet(row);
  return 1;
}

void SetKbLoadingMode(bool on) { SetKbFileMode(on ? 1 : 0); }

// The row alone is not enough: it must have the knowledge base type and a file name.
bool KnowledgeBaseRowLoaded() {
  const SheetRow* row = GetSheetRow(0);
  return row != nullptr && row->type == kSheetKnowledgeBase && row->name.has_value();
}

// The file is probed first, so an unreadable path leaves row 0 untouched.
bool LoadKnowledgeBaseRow(const std::string& path) {
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  if (probe == nullptr) return false;
  std::fclose(probe);
  if (OpenSheet(path.c_str(), kSheetKnowledgeBase, 0, 0, 0, 0, 1, 1, 1.0, 0, 0, 0) != 0)
    return false;
  // While the load flag is on, copies go through the command language and marks stay.
  SetKbFileMode(1);
  SetKbLoadFlag(true);
  const int loaded = LoadCircuitFile(0, path.c_str(), 0, 0, -1);
  // Cleared before the result is tested, so it is off after a failed load too.
  SetKbLoadFlag(false);
  if (loaded == 0) {
    CloseSheet(0);
    return false;
  }
  return true;
}

std::string FormatFileDate(std::time_t when) { return GetFileShell().FormatLocalDate(when); }

SessionHost& GetSessionHost() { return g_host != nullptr ? *g_host : g_default_host; }

// The pointer is not owned: the host must outlive its installation. Passing the returned pointer
// back restores the earlier state, null included.
SessionHost* SetSessionHost(SessionHost* host) {
  SessionHost* previous = g_host;
  g_host = host;
  return previous;
}

}  // namespace session
