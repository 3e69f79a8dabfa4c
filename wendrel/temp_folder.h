#pragma once
// The folder of the editor's undo snapshots and scratch copy: "tmp/" of the base folder the
// program uses, so that two base folders never share one undo ring; the shared system folder
// only through a private folder of our own, removed when the editor closes; the program's
// folder itself as the last resort.

#include <string>

namespace wendrel {

class TempFolder {
 public:
  // `base_dir` is the program's base folder (baseFolderPath()); empty for none.
  TempFolder(const std::string& program_dir, const std::string& base_dir);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Ends with '/'; file names are formed by appending to it.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string private_folder_;  // ours to remove; empty when the folder is not ours
};

// The base folder the program uses, found as the program finds it: $KESTRANE_HOME, else
// $XDG_DATA_HOME/kestrane, else ~/.local/share/kestrane.
std::string baseFolderPath();

// True when a file can be created and removed in `folder` (which ends with its separator).
bool canWriteIn(const std::string& folder);

}  // namespace wendrel
