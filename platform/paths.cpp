/*
 * Splits and joins path text, and finds files on disk when the case of their names is uncertain.
 * The text functions work on the string alone: LastSeparator finds the cut for DirectoryName and
 * FileName, and Extension, Stem and ReplaceExtension build on FileName. ResolveCaseInsensitive
 * tries the whole path as written, then has ResolveFrom walk it component by component, with
 * CaseVariants listing a folder when the exact name leads nowhere. SettingsFilePath reads the
 * environment and joins names without checking that the file exists.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include "platform/ascii_case.h"

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

size_t LastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Names in `folder` that differ from `name` only in ASCII case, the exact name excluded.
std::vector<std::string> CaseVariants(const std::string& folder, const std::string& name) {
  std::vector<std::string> found;
  // An empty prefix stands for the current folder, which opendir needs spelled out.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  // A prefix that cannot be opened as a folder has no variants, so the search backs out of it
  // instead of failing.
  if (dir == nullptr) return found;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (candidate != name && EqualsIgnoringAsciiCase(candidate, name))
      found.emplace_back(candidate);
  }
  closedir(dir);
  // readdir promises no order; sorting lets the same spelling win on every run.
  std::sort(found.begin(), found.end());
  return found;
}

// Depth-first over the spellings, so a folder "Data" beside a file "data" still leads on.
std::optional<std::string> ResolveFrom(const std::string& prefix,
                                       const std::vector<std::string>& components, size_t index) {
  if (index == components.size()) return prefix;
  const std::string& component = components[index];
  const auto join = [&](const std::string& name) {
    if (prefix.empty()) return name;
    return prefix.back() == '/' ? prefix + name : prefix + "/" + name;
  };
  // These parts are not names to look up. An empty one, from a doubled or trailing '/', makes join
  // append a '/' that the next join sees and does not repeat: "a//b" comes out as "a/b".
  if (component.empty() || component == "." || component == "..")
    return ResolveFrom(join(component), components, index + 1);
  if (const std::string exact = join(component); Exists(exact)) {
    if (auto resolved = ResolveFrom(exact, components, index + 1)) return resolved;
  }
  for (const std::string& variant : CaseVariants(prefix, component)) {
    if (auto resolved = ResolveFrom(join(variant), components, index + 1)) return resolved;
  }
  return std::nullopt;
}

}  // namespace

std::string NormalizeSeparators(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string JoinPath(std::string_view base, std::string_view name) {
  if (base.empty()) return std::string(name);
  if (name.empty()) return std::string(base);
  if (IsSeparator(name.front())) return std::string(name);
  std::string out(base);
  if (!IsSeparator(out.back())) out += '/';
  out += name;
  return out;
}

std::string DirectoryName(std::string_view path) {
  const size_t slash = LastSeparator(path);
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return std::string(path.substr(0, 1));
  return std::string(path.substr(0, slash));
}

std::string FileName(std::string_view path) {
  const size_t slash = LastSeparator(path);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Extension(std::string_view path) {
  const std::string name = FileName(path);
  const size_t dot = name.rfind('.');
  // A name whose only dot comes first is all extension: ".ini" gives ".ini", and its Stem is
  // empty.
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string Stem(std::string_view path) {
  const std::string name = FileName(path);
  return name.substr(0, name.size() - Extension(name).size());
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  // The extension is the tail of the path, so cutting its length is enough: "a/b.tar.gz" with
  // ".txt" gives "a/b.tar.txt".
  std::string out(path.substr(0, path.size() - Extension(path).size()));
  out += extension;
  return out;
}

std::optional<std::string> ResolveCaseInsensitive(std::string_view path) {
  const std::string normalized = NormalizeSeparators(path);
  if (normalized.empty()) return std::nullopt;
  if (Exists(normalized)) return normalized;

  std::vector<std::string> components;
  size_t start = normalized.front() == '/' ? 1 : 0;
  // The bound includes the size itself so that a trailing '/' yields an empty last component: "a/"
  // gives "a" and "", and the result keeps its slash.
  while (start <= normalized.size()) {
    size_t end = normalized.find('/', start);
    if (end == std::string::npos) end = normalized.size();
    components.push_back(normalized.substr(start, end - start));
    start = end + 1;
  }
  return ResolveFrom(normalized.front() == '/' ? "/" : "", components, 0);
}

std::string SettingsFilePath() {
  std::string folder;
  // A variable that is set but empty counts as unset.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = JoinPath(home != nullptr && *home != '\0' ? home : ".", ".config");
  }
  return JoinPath(JoinPath(folder, "kestrane"), "halvard.ini");
}

}  // namespace platform
