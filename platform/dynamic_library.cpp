/*
 * Wraps dlopen, dlsym and dlclose in an owning handle, and finds library files near the program. A
 * caller can look up a path, open it and then ask for symbols; a failure shows as a null handle or
 * pointer, with the reason kept as text. Addresses taken from a library must not be used once it
 * is closed, moved over or destroyed.
 */
#include "platform/dynamic_library.h"

#include <climits>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/paths.h"

namespace platform {
namespace {

// dlerror hands out its text once and then returns null, and a std::string must not be built from
// null, hence the fallback.
std::string TakeLoaderError(const char* fallback) {
  const char* text = dlerror();
  return text != nullptr ? text : fallback;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

DynamicLibrary::~DynamicLibrary() { Close(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  // On self-assignment Close() would drop the very handle that is to be kept.
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

DynamicLibrary DynamicLibrary::Open(const std::string& path_or_name) {
  DynamicLibrary library;
  dlerror();  // clear a stale error
  // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
  // keeps the symbols out of the lookup for libraries loaded later.
  library.handle_ = dlopen(path_or_name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle_ == nullptr) library.error_ = TakeLoaderError("cannot load library");
  return library;
}

void* DynamicLibrary::RawSymbol(const char* name) {
  if (handle_ == nullptr) {
    error_ = "library is not open";
    return nullptr;
  }
  dlerror();
  void* address = dlsym(handle_, name);
  // dlsym may legitimately return null for a symbol; dlerror tells the two apart.
  if (const char* text = dlerror(); text != nullptr) {
    error_ = text;
    return nullptr;
  }
  if (address == nullptr)
    error_ = std::string("symbol is null: ") + name;
  else
    error_.clear();
  return address;
}

void DynamicLibrary::Close() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  // readlink writes no terminating NUL, so the text is bounded by the returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return DirectoryName(std::string_view(buffer, static_cast<size_t>(length)));
}

std::optional<std::string> FindLibraryBesideProgram(std::string_view name,
                                                    const std::vector<std::string>& extra_dirs) {
  if (name.empty()) return std::nullopt;
  std::vector<std::string> file_names;
  if (EndsWith(name, ".so")) {
    file_names.emplace_back(name);
  } else {
    file_names.push_back("lib" + std::string(name) + ".so");
    file_names.push_back(std::string(name) + ".so");
  }
  std::vector<std::string> folders;
  if (std::string own = ProgramDirectory(); !own.empty()) folders.push_back(std::move(own));
  folders.insert(folders.end(), extra_dirs.begin(), extra_dirs.end());

  for (const std::string& folder : folders) {
    for (const std::string& file_name : file_names) {
      // A folder that bears the library's name is passed over and the search goes on.
      if (auto found = ResolveCaseInsensitive(JoinPath(folder, file_name));
          found && IsRegularFile(*found)) {
        return found;
      }
    }
  }
  return std::nullopt;
}

}  // namespace platform
