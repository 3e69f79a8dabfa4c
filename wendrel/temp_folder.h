#pragma once
// The folder of the editor's undo snapshots and scratch copy. Beside the program's folder
// when that can be written ("<base>/tmp/" for a program in "<base>/bin"); the shared system
// folder only through a private folder of our own, removed when the editor closes; the
// program's folder itself as the last resort.

#include <string>

namespace wendrel {

class TempFolder {
 public:
  explicit TempFolder(const std::string& program_dir);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Ends with '/'; file names are formed by appending to it.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string private_folder_;  // ours to remove; empty when the folder is not ours
};

// True when a file can be created and removed in `folder` (which ends with its separator).
bool canWriteIn(const std::string& folder);

}  // namespace wendrel
