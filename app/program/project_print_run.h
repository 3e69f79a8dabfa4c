#pragma once
// A project print run: after the active sheet, each other circuit or picture of the open
// project is printed, the print dialog confirming itself by the kept mode. A member already
// open prints from its window; another is opened for it and closed again unchanged. Cancel or
// a failure ends the run.

#include <functional>
#include <string>
#include <vector>

struct ProjectPrintRunServices {
  std::function<int(const std::string& path)> find_open;  // the open sheet's row, else 0
  std::function<int(const std::string& path)> open;       // the row opened, 0 when none
  std::function<int(int row)> print;                      // 1 when printed
  std::function<void(int row)> close;
  std::function<bool()> goes_on;  // false once the user unchecked the run in a later dialog
};

// Whether the run prints `member`: circuits and pictures, not library folders.
bool IsPrintedProjectMember(const std::string& member);

// Prints the members other than `printed_first`, in order; the number printed.
int PrintOtherProjectFiles(const std::vector<std::string>& members,
                           const std::string& printed_first,
                           const ProjectPrintRunServices& services);
