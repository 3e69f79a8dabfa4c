#pragma once
// Loading shared libraries at run time (dlopen), for the libraries the program loads by name
// and frees after use, and for outside libraries that may be missing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An open library; closes it on destruction. Movable, not copyable.
class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary();
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // `path_or_name` with a '/' is opened as that file; a bare name is searched the way the
  // dynamic loader searches. Check is_open() and error() afterwards.
  static DynamicLibrary Open(const std::string& path_or_name);

  bool is_open() const { return handle_ != nullptr; }
  // The loader's text for the last failure of Open() or Symbol(); empty after success.
  const std::string& error() const { return error_; }

  // The exported function or object `name` as type T (a function or object pointer type),
  // nullptr when missing.
  template <typename T>
  T Symbol(const char* name) {
    return reinterpret_cast<T>(RawSymbol(name));
  }
  void* RawSymbol(const char* name);

  void Close();

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// The folder of the running program, from /proc/self/exe; empty when it cannot be read.
std::string ProgramDirectory();

// Looks for the library `name` in the program's folder, then in `extra_dirs` in order, as
// "lib<name>.so", then "<name>.so" (a name already ending in ".so" is looked for as it is).
// File names match without regard to ASCII case. Returns the path of the first found.
std::optional<std::string> FindLibraryBesideProgram(
    std::string_view name, const std::vector<std::string>& extra_dirs = {});

}  // namespace platform
