#pragma once
// Filling a new base folder from the start folder the build laid out. Only missing files are
// copied, so a user's own files stay; each copy is written under a temporary name and renamed
// into place once complete, so a full disk never leaves a cut file behind.

#include <string>

// Copies `source` to `target` in 32,760-byte blocks, replacing `target` only once the copy is
// whole. 0 when a name is empty, both name the same file, or reading, writing or the final
// rename fails; else 1.
int CopyDataFile(const std::string& source, const std::string& target);

// Creates `target_folder` and copies every file of `source_folder` that the target lacks
// (existing targets are kept); sub-folders too when `recurse` is set. Each failed copy is named
// to the user (ReportFileError). 1 when nothing failed, else 0.
int CopyFolderFiles(const std::string& source_folder, const std::string& target_folder,
                    bool recurse);

// The two files of misc that a new base folder needs.
inline constexpr const char* kBaseMiscFiles[] = {"groupsym.txt", "Pelvane.ini"};

// Copies what a base folder lacks from the alternative data folder: aq with its sub-folders,
// the two files of misc, sym with its sub-folders and the files of lib, lib2, lib3 and snd. Source
// folders and files that do not exist are passed over. 0 without an alternative folder or
// when any copy failed (each named to the user), else 1.
int CopyBaseFiles(const std::string& alternative_folder, const std::string& base_folder);
