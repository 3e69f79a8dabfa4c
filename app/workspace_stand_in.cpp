#include "app/workspace_stand_in.h"

#include <cstdio>

#include "core/error_report.h"
#include "kb/circuit_geometry_context.h"
#include "names/string_table.h"
#include "platform/paths.h"
#include "sheets/circuit_file.h"
#include "sheets/kb_file.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

bool g_base_file_loaded = false;

// A window at the frame's choice of place; the grid step of a new circuit.
constexpr int kChildLeft = -1, kChildTop = -1, kChildWidth = 640, kChildHeight = 480;
constexpr int kGridStep = 5;

struct FileCloser {
  std::FILE* file;
  ~FileCloser() {
    if (file != nullptr) std::fclose(file);
  }
};

}  // namespace

bool LoadBaseKnowledgeBaseFile(const std::string& base_folder) {
  if (g_base_file_loaded) return true;
  g_base_file_loaded = true;
  const std::string path = platform::JoinPath(platform::JoinPath(base_folder, "aq"),
                                              names::StringTableText(names::kStrBaseKbFileName));
  FileCloser in{std::fopen(path.c_str(), "rb")};
  if (in.file == nullptr) {
    ReportFileError(path);
    return false;
  }
  if (OpenSheet(path.c_str(), kSheetKnowledgeBase, 0, 0, 0, 0, 1, 1, 1.0, 0, 0, 0) != 0) {
    ReportFileError(path);
    return false;
  }
  // While the load flag is on, copies go through the command language and marks stay.
  SetKbFileMode(1);
  SetKbLoadFlag(true);
  const int loaded = LoadKbCommandFile(0, in.file);
  SetKbLoadFlag(false);
  SetKbFileMode(0);
  return loaded == 1;
}

void ForgetBaseKnowledgeBaseFile() { g_base_file_loaded = false; }

int OpenCircuitFiles(const std::vector<std::string>& files) {
  int opened = 0;
  for (const std::string& name : files) {
    FileCloser in{std::fopen(name.c_str(), "rb")};
    if (in.file == nullptr) {
      ReportFileError(name);
      continue;
    }
    const int row = OpenSheet(name.c_str(), kSheetCircuit, kChildLeft, kChildTop, kChildWidth,
                              kChildHeight, kGridStep, kGridStep, 1.0, 0, 0, 0);
    if (row <= 0) continue;  // no room, or the sheet is open already
    int stamp[6] = {};
    const char* type_word = names::StringTableText(names::kStrCircuitTypeWord);
    if (ReadCircuitFileHeader(in.file, stamp, type_word, 1) == 0 ||
        ReadCircuitFileBody(row, in.file, 0, 0, -1) == 0) {
      // The reader has said why; the empty window goes again.
      CloseSheet(row);
      continue;
    }
    ZoomSheetToFit(row);
    ++opened;
  }
  return opened;
}
