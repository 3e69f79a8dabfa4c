#include "app/file_commands/dxf_export_command.h"

#include <optional>

#include "app/file_commands/file_commands.h"
#include "kb/message_boxes.h"
#include "names/string_table.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "sheets/sheet_table.h"
#include "view/dxf_export.h"

namespace {

// The proposed name: the sheet's file part with its extension replaced.
std::string ProposedName(int row) {
  const char* name = GetSheetName(row);
  std::string file = platform::FileName(name ? name : "");
  const std::size_t dot = file.rfind('.');
  if (dot != std::string::npos) file.erase(dot);
  return file + "." + names::StringTableText(names::kStrDxfExtension);
}

}  // namespace

int WriteSheetAsDxf(int row, const std::string& path) {
  const std::optional<std::string> text = FormatDxfExport(row);
  if (!text) return 0;  // nothing on the sheet: nothing written
  // The old file is replaced only once the whole new one is on disk.
  if (platform::WriteFileAtomically(path, *text)) return 1;
  ShowMessageById(kMessageDxfNotWritten, row, platform::kMbError);
  return 0;
}

int ExportSheetAsDxf(int row) {
  FileDialogRequest request;
  request.save = true;
  request.filter = "*." + std::string(names::StringTableText(names::kStrDxfExtension));
  request.filters = {{kTextDxfFiles, "*.dxf"}, {kTextAllFiles, "*"}};
  request.title_text = kTextSaveAsTitle;
  request.proposed_name = ProposedName(row);
  std::string path;
  if (!GetFileCommandServices().AskFileName(request, &path) || path.empty()) return 0;
  return WriteSheetAsDxf(row, path);
}
