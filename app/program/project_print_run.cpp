/*
 * Walks a project's members in order and prints the circuits and pictures among them through the
 * caller's callbacks.
 */
#include "app/program/project_print_run.h"

#include "app/session/workspace_file.h"
#include "sheets/project_files.h"

bool IsPrintedProjectMember(const std::string& member) {
  const ProjectMemberKind kind = GetProjectMemberKind(member);
  if (kind == ProjectMemberKind::kLibraryFolder) return false;
  return kind == ProjectMemberKind::kCircuit || session::IsPictureFileName(member);
}

int PrintOtherProjectFiles(const std::vector<std::string>& members,
                           const std::string& printed_first,
                           const ProjectPrintRunServices& services) {
  int printed = 0;
  for (const std::string& member : members) {
    if (member == printed_first || !IsPrintedProjectMember(member)) continue;
    if (services.goes_on && !services.goes_on()) break;
    int row = services.find_open(member);
    // Only a sheet opened here is closed below, so windows that were already open stay.
    const bool opened_here = row == 0;
    if (opened_here) row = services.open(member);
    if (row == 0) break;  // the open reported why
    const int result = services.print(row);
    // Closing comes before the result is tested, so a failed print leaves no extra window; if the
    // second of three fails, 1 is returned.
    if (opened_here) services.close(row);
    if (result == 0) break;
    ++printed;
  }
  return printed;
}
