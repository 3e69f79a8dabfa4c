#pragma once
// The workspace file: the session's open windows (knowledge base, circuits, library windows,
// component pictures and picture files) with their placement and zoom, restored at the next
// start or when a project opens; and the files a start, or a second start's hand-over, names.
#include <string>
#include <string_view>
#include <vector>
#include "commands/command_ids.h"

inline constexpr int kMessageCircuitUnreadable = 129;
inline constexpr int kStatusReadingLibrary = 212;
inline constexpr int kMaxCommandLineTokens = 1024;
// The argument that runs the opened circuits (run mode 1).
inline constexpr char kRunArgument[] = "--run";

// The default knowledge-base line when row 0 holds none.
inline constexpr int kDefaultKbWidth = 307200, kDefaultKbHeight = 409600;
// Placement and zoom a workspace line may ask for; outside them a window opens where the frame
// puts it, at scale 1.
inline constexpr double kSmallestScale = 1.0 / 64, kLargestScale = 1024.0;
inline constexpr long kLargestWorkspacePlacement = 1'000'000;

// Writes the workspace file of `baseName`, then the options and settings files. 1 when all
// were written.
int WriteWorkspace(const char* baseName);

// Restores the workspace of `baseName` (unless `arguments` is given with a null baseName and
// readAll set: a second start's hand-over), then opens each file of `arguments` (null: none).
// With readAll 0 reading stops after the knowledge-base line. 1 when this call loaded the
// knowledge base.
int OpenWorkspace(const std::vector<std::string>* arguments, const char* baseName, int readAll);

namespace session {

enum class WorkspaceLineKind { kWindow, kLibrary, kComponentPicture, kPictureFile };

struct WorkspaceLine {
  WorkspaceLineKind kind = WorkspaceLineKind::kWindow;
  std::string name;  // decoded; a leading '\' still marks a name below the base folder
  int left = -1, top = -1, width = -1, height = -1;
  double scale = 1.0;
};

// One line of the file, or false for a line of no kind. Placement and scale outside their
// limits come back as -1 and 1.0.
bool ParseWorkspaceLine(std::string_view line, WorkspaceLine* out);
std::string FormatWorkspaceLine(const WorkspaceLine& line);
// A name as the file stores it: below `base_folder` it begins with '\' and the rest.
std::string StoredWorkspaceName(const std::string& name, const std::string& base_folder);
// The file name of a stored name.
std::string WorkspaceNamePath(const std::string& stored, const std::string& base_folder);
// Whether a picture-file line names a picture the workspace may open.
bool IsPictureFileName(const std::string& name);
// Whether a picture-file line names a file the workspace opens: a picture, or a DXF drawing
// (imported into a new circuit as File > Open does), never a media file for a player.
bool IsWorkspaceFileName(const std::string& name);
// The older class names kept available after the knowledge base loads, in their order.
struct OldClassName {
  const char* old_name;
  const char* new_class;
};
const std::vector<OldClassName>& OldClassNames();

}  // namespace session
