/*
 * Makes at most two attempts through the callback; the file mode is set even when that is empty.
 */
#include "sheets/workspace_restore.h"

#include "kb/circuit_geometry_context.h"
#include "sheets/project_files.h"

int OpenWorkspaceFromMisc(const std::vector<std::string>& files, int flag,
                          const std::string& base_folder,
                          const OpenWorkspaceFunction& open_workspace) {
  SetKbFileMode(1);
  if (!open_workspace) return 0;
  if (const ProjectRecord* project = GetProjectRecord())
    if (open_workspace(files, project->base_name, flag)) return 1;
  std::string path = base_folder;
  // Base folder "data" gives "data/misc/Pelvane"; an empty one leaves the path relative.
  if (!path.empty() && path.back() != '/') path += '/';
  return open_workspace(files, path + kMiscWorkspace, flag) ? 1 : 0;
}
