// Reads arbitrary bytes as a workspace file, twice: line by line, where every line either is no
// line of the file or comes back with its placement and scale within their limits and its name
// as written; and whole, restored through doubles that check what opens: a picture-file line
// opens only pictures and drawings, a component picture only an object that exists, nothing
// loads a knowledge base it may not, and the sheet table is left as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/session/session_host.h"
#include "app/session/testing/session_host_defaults.h"
#include "app/session/session_lines.h"
#include "app/session/shell_settings.h"
#include "app/session/workspace_file.h"
#include "kb/objects.h"
#include "names/string_table.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "support/circuit_sheet_harness.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_app_workspace_file: %s\n", what);
    std::abort();
  }
}

// Windows for any row the restore opens: the first free row, as the program's layer gives it.
class AnyWindows final : public SheetWindowLayer {
 public:
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    for (int row = 1; row < kMaxSheetRows; ++row) {
      const SheetRow* r = GetSheetRow(row);
      if (r == nullptr || r->type == kSheetFree) {
        info.sheet = row;
        return true;
      }
    }
    return false;
  }
};

class CheckingHost final : public session::testing::SessionHostDefaults {
 public:
  int ShowMessage(int, const std::string&, int) override { return session::kAnswerOk; }
  void ReportFileError(const std::string&) override {}
  void ReadUnitSettings() override {}
  int CloseSheetWindow(int row) override {
    CloseSheet(row);
    return 1;
  }
  int OpenAnyFile(const std::string& name, int, int, int, int, double scale) override {
    Check(session::IsWorkspaceFileName(name), "a picture-file line opened no picture or drawing");
    Check(scale >= kSmallestScale && scale <= kLargestScale, "picture scale");
    return -1;
  }
  int OpenLibraryWindow(int) override { return 0; }
  void ShowComponentPicture(KbObject* object, int, int, int, int, double scale) override {
    Check(object != nullptr && IsValidObject(object), "a picture of no object");
    Check(scale >= kSmallestScale && scale <= kLargestScale, "object picture scale");
  }
  bool KnowledgeBaseLoaded() override { return true; }
  bool LoadKnowledgeBase(const std::string&) override {
    Check(false, "a loaded knowledge base was loaded again");
    return false;
  }
  void AddRecentFile(const std::string&, bool) override {}
};

struct Harness {
  Harness() {
    platform::SetMessageBoxService(&boxes);
    SetCircuitHost(&circuit_host);
    InitKnowledgeBase();
    ResetSheetTable(&windows);
    char pattern[] = "/tmp/kestrane-fuzz-workspace-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    base = pattern;
    SetSessionFolders(base, "");
    session::SetSessionHost(&host);
  }
  fuzz_support::QuietMessageBox boxes;
  fuzz_support::FreeingHost circuit_host;
  AnyWindows windows;
  CheckingHost host;
  std::string base;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const char* type = names::StringTableText(names::kStrWorkspaceFileType);
  session::SessionFileText text = session::ParseSessionFile(bytes, type);
  const std::string whole = text.status == session::ReadStatus::kRead
                                ? std::string(bytes)
                                : session::HeaderLines(type) + std::string(bytes);
  text = session::ParseSessionFile(whole, type);
  for (const std::string& raw : text.lines) {
    session::WorkspaceLine line;
    if (!session::ParseWorkspaceLine(raw, &line)) continue;
    Check(!line.name.empty(), "empty name");
    const bool default_place = line.left == -1 && line.top == -1 && line.width == -1 &&
                               line.height == -1 && line.scale == 1.0;
    Check(default_place || (line.scale >= kSmallestScale && line.scale <= kLargestScale &&
                            line.left >= -kLargestWorkspacePlacement &&
                            line.left <= kLargestWorkspacePlacement && line.width >= -1 &&
                            line.width <= kLargestWorkspacePlacement),
          "placement");
    session::WorkspaceLine back;
    Check(session::ParseWorkspaceLine(session::FormatWorkspaceLine(line), &back), "write and read");
    Check(back.name == line.name && back.kind == line.kind, "name kept");
  }

  // The whole file restored through the doubles.
  const std::filesystem::path misc = std::filesystem::path(harness.base) / "misc";
  std::error_code error;
  std::filesystem::remove_all(misc, error);
  std::filesystem::create_directories(misc, error);
  std::ofstream(misc / "Pelvane.wsp", std::ios::binary) << whole;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  Check(OpenWorkspace(nullptr, SessionBaseName().c_str(), 1) == 0, "a knowledge base loaded");
  Check(std::filesystem::current_path(error) == folder, "the current folder came back");
  for (int row = 1; row < SheetRowCount(); ++row) {
    const SheetRow* r = GetSheetRow(row);
    Check(r == nullptr || r->type == kSheetFree, "a window stayed open that nothing could fill");
  }
  return 0;
}
