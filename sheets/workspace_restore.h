#pragma once
// Restoring the last workspace at start-up: the open project's, else the program's own.
#include <functional>
#include <string>
#include <vector>

// The program's own workspace file, below the base folder.
inline constexpr const char* kMiscWorkspace = "misc/Pelvane";

// Restores a workspace by name with the command-line files; 1 when restored.
using OpenWorkspaceFunction = std::function<int(const std::vector<std::string>& files,
                                                const std::string& workspace, int flag)>;

// Sets the knowledge-base mode, then restores the open project's workspace (named by its base
// name) and, when there is no project or that failed, the program's own below `base_folder`.
// 1 when a workspace was restored.
int OpenWorkspaceFromMisc(const std::vector<std::string>& files, int flag,
                          const std::string& base_folder,
                          const OpenWorkspaceFunction& open_workspace);
