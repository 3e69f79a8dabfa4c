// Reads arbitrary bytes as a workspace file: every line either is no line of the file or
// comes back with its placement and scale within their limits, its name as written (the name
// survives a write and a read), and a picture-file line opens only pictures.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/session/session_lines.h"
#include "app/session/workspace_file.h"
#include "names/string_table.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_app_workspace_file: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const char* type = names::StringTableText(names::kStrWorkspaceFileType);
  session::SessionFileText text = session::ParseSessionFile(bytes, type);
  if (text.status != session::ReadStatus::kRead)
    text = session::ParseSessionFile(session::HeaderLines(type) + std::string(bytes), type);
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
    const std::string path = session::WorkspaceNamePath(line.name, "/base");
    if (line.kind == session::WorkspaceLineKind::kPictureFile && session::IsPictureFileName(path)) {
      const std::size_t dot = path.rfind('.');
      Check(dot != std::string::npos && path.find('/', dot) == std::string::npos, "picture name");
    }
  }
  return 0;
}
