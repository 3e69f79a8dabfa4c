#pragma once
// What the tests of the one-call libraries share: a scratch folder with a bin/ to install the
// stand-in libraries in, the stand-ins' paths, and what the process has mapped.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace plugin_test {

// The stand-in catalogue's path: "fake_catalogue", or the export a build leaves out.
inline std::string FakeCatalogue(const std::string& which = "fake_catalogue") {
  std::map<std::string, std::string> paths;
  std::stringstream list(KESTRANE_FAKE_CATALOGUES);
  for (std::string entry; std::getline(list, entry, ',');) {
    const auto equals = entry.find('=');
    paths[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return paths.at(which);
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-plugins-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
    path_ = pattern;
    std::filesystem::create_directories(path_ / "bin");
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string bin() const { return (path_ / "bin").string(); }
  // Copies `library` into bin/ as `name`; the installed path.
  std::string Install(const std::string& library, const std::string& name) const {
    const auto target = path_ / "bin" / name;
    std::filesystem::copy_file(library, target, std::filesystem::copy_options::overwrite_existing);
    return target.string();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::ifstream in(path_ / name, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path path_;
};

// The lines of /proc/self/maps that name `path`.
inline int MappingsOf(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);)
    if (line.find(path) != std::string::npos) ++count;
  return count;
}

// Sets an environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
};

}  // namespace plugin_test
