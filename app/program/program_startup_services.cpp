/*
 * Forwards start-up requests to the program's free functions, and settles over a local socket
 * whether this process carries on or leaves its files to a copy already running.
 */
#include "app/program/program_startup_services.h"

#include <cstdio>

#include "app/services/base_files.h"
#include "app/services/folders.h"
#include "core/error_report.h"
#include "core/message_texts.h"
#include "kb/message_boxes.h"

std::string ProgramStartupServices::BaseFolder() { return BaseFolderPath(); }

int ProgramStartupServices::CopyBaseFiles(const std::string& from, const std::string& base) {
  return ::CopyBaseFiles(from, base);
}

int ProgramStartupServices::ShowMessageById(int number, int flags) {
  return ::ShowMessageById(number, 0, static_cast<unsigned>(flags));
}

void ProgramStartupServices::ReportFailure(int number) {
  // A number without a text is still reported, as its decimal digits.
  const char* text = GetMessageText(number);
  ::ReportFailure(text != nullptr ? text : std::to_string(number));
}

// True only when a running copy took the files; a missing folder or a failed start returns false,
// like being first.
bool ProgramStartupServices::HandOverToRunningCopy(const std::vector<std::string>& files) {
  const auto socket = platform::InstanceSocketPath(BaseFolder());
  if (!socket) {
    std::fprintf(stderr, "kestrane: no private folder for the instance socket; running alone\n");
    return false;
  }
  platform::InstanceStart start = platform::StartSingleInstance(*socket, files);
  switch (start.role) {
    case platform::InstanceRole::kHandedOver:
      return true;
    case platform::InstanceRole::kFirst:
      // Kept in the member so the listener outlives this call; until then Listener() returns null.
      listener_ = std::move(start.listener);
      return false;
    case platform::InstanceRole::kFailed:
      std::fprintf(stderr, "kestrane: %s; running alone\n", start.error.c_str());
      return false;
  }
  return false;
}
