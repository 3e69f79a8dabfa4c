/*
 * Builds a throwaway folder tree on disk for one test and removes it again. The constructor lays
 * out three folders under a base named after the process and a tag. The writers then fill the
 * symbol folder, making parent folders as needed, and two of them also set a fixed file time.
 * Settings passes the same folders to the library index, so the index works on what the test has
 * written.
 */
#include "tests/sheets/library/library_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "names/string_table.h"
#include "tests/sheets/file_readers/circuit_file_builder.h"

namespace fs = std::filesystem;

LibraryTree::LibraryTree(const std::string& tag) {
  base_ = (fs::temp_directory_path() / ("kestrane_library_" + std::to_string(getpid()) + "_" + tag))
              .string();
  // Clears what an earlier process with the same number and tag may have left.
  fs::remove_all(base_);
  fs::create_directories(sym());
  fs::create_directories(misc());
  fs::create_directories(bin());
  // This folder is a stamp folder in Settings, so its time must not depend on when the test runs.
  SetTime(bin(), 0);
}

LibraryTree::~LibraryTree() {
  std::error_code ignored;
  // A test may have taken the rights on this folder away, and its contents could then not be
  // deleted. Errors go into a variable because a destructor must not throw.
  fs::permissions(misc(), fs::perms::owner_all, ignored);
  fs::remove_all(base_, ignored);
}

LibraryIndexSettings LibraryTree::Settings(long language) const {
  LibraryIndexSettings settings;
  settings.symbol_folder = sym();
  settings.base_folder = base_;
  settings.misc_folder = misc();
  settings.stamp_folders = {bin()};
  settings.language = language;
  return settings;
}

void LibraryTree::PlainFile(const std::string& relative, std::size_t size, std::time_t when) {
  const std::string path = sym() + "/" + relative;
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
  // The time comes last: the temporary stream is closed at the end of the line above, and a later
  // write would renew it.
  SetTime(path, when);
}

void LibraryTree::SymbolFile(const std::string& relative, const std::string& name,
                             std::time_t when) {
  const std::string path = sym() + "/" + relative;
  fs::create_directories(fs::path(path).parent_path());
  CircuitFileParts parts;
  parts.type_word = names::StringTableText(names::kStrCircuitTypeWord);
  parts.enciphered = false;
  parts.compressed = false;
  parts.preview = false;
  if (!name.empty()) parts.header_lines = {"DESCR1 " + name};
  WriteCircuitFileByHand(path, parts);
  SetTime(path, when);
}

void LibraryTree::Folder(const std::string& relative) {
  fs::create_directories(sym() + "/" + relative);
}

void LibraryTree::Text(const std::string& relative, const std::string& text) {
  const std::string path = sym() + "/" + relative;
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Sets access and modification time alike, in whole seconds.
void LibraryTree::SetTime(const std::string& path, std::time_t when) {
  timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A missing file reads as an empty string, the same as an empty file.
std::string LibraryTree::Read(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
