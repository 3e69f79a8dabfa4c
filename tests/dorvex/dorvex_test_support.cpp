/*
 * Gives the tests private surroundings and reads their results back. ScopedDorvexIni points an
 * environment variable at its own folder, puts an ini there or deletes it, and has the library
 * reload its settings, while TempFolder holds a folder for written files. The environment and the
 * library's settings belong to the whole process, so a test must call UseIni before it relies on
 * them; the constructor alone reloads nothing.
 */
#include "tests/dorvex/dorvex_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dorvex/dorvex.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "dorvex_test_XXXXXX").string();
  // mkdtemp fills in the six X in pattern itself. On failure path_ stays empty, which the
  // destructor takes as nothing to remove.
  path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified, and tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

ScopedDorvexIni::ScopedDorvexIni() {
  if (const char* saved = std::getenv("XDG_CONFIG_HOME")) {
    // Copied at once, as a later setenv may invalidate getenv's pointer.
    saved_ = saved;
    had_saved_ = true;
  }
  std::string pattern = (fs::temp_directory_path() / "dorvex_ini_XXXXXX").string();
  folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
  setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
}

ScopedDorvexIni::~ScopedDorvexIni() {
  // Must run before the variable is restored, or the reload would read the user's own ini.
  UseIni("");
  if (had_saved_)
    setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void ScopedDorvexIni::UseIni(const std::string& text) {
  const fs::path folder = fs::path(folder_) / "kestrane";
  std::error_code ignored;
  // Removing the whole folder keeps settings of an earlier call from surviving an empty text.
  fs::remove_all(folder, ignored);
  if (!text.empty()) {
    fs::create_directories(folder);
    WriteWholeFile((folder / "halvard.ini").string(), text);
  }
  char buffer[1000];
  DLLDXFHeader(buffer, sizeof buffer, 0, 0, 0, 0);  // reads the settings
}

std::size_t CountOf(const std::string& text, const std::string& piece) {
  // Matches don't overlap. The piece must not be empty: the search would never advance.
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + piece.size()))
    ++count;
  return count;
}

std::vector<std::string> LayerEntries(const std::string& tables) {
  std::vector<std::string> entries;
  // The leading group 0 picks out entries, not the table's own "  2\nLAYER" name. An entry "1",
  // 70, 0, 62, 7 becomes "1:7".
  const std::string head = "  0\nLAYER\n  2\n";
  for (std::size_t at = tables.find(head); at != std::string::npos;
       at = tables.find(head, at + 1)) {
    std::istringstream in(tables.substr(at + head.size()));
    std::string name, code70, flags, code62, colour;
    std::getline(in, name);
    std::getline(in, code70);
    std::getline(in, flags);
    std::getline(in, code62);
    std::getline(in, colour);
    entries.push_back(name + ":" + colour);
  }
  return entries;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}
