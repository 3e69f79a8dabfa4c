/*
 * Finds the cipher library, keeps it open in one process-wide handle and publishes its decipher
 * entry in the editor state. Binding starts by unbinding, so the published pointer belongs to the
 * library currently open or is null.
 */
#include "wendrel/cipher_binding.h"

#include <dlfcn.h>

#include <optional>
#include <vector>

#include "platform/dynamic_library.h"
#include "platform/paths.h"
#include "wendrel/editor_state.h"

namespace wendrel {

namespace {

platform::DynamicLibrary& library() {
  static platform::DynamicLibrary handle;
  return handle;
}

// Asks the loader which file contains a function of this module, which gives the plug-in's own
// folder rather than the host program's. Empty when the path is unknown or has no slash.
std::string folderOfThisModule() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&bindCipherLibrary), &info) == 0 || info.dli_fname == nullptr)
    return {};
  const std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool bindCipherLibrary(const std::string& extra_folder) {
  return bindCipherLibraryNamed("valdris", extra_folder);
}

bool bindCipherLibraryNamed(const std::string& name, const std::string& extra_folder) {
  unbindCipherLibrary();
  // By its bare name first: the program has it loaded already.
  library() = platform::DynamicLibrary::Open("lib" + name + ".so");
  if (!library().is_open()) {
    std::vector<std::string> folders{folderOfThisModule()};
    if (!extra_folder.empty()) folders.push_back(extra_folder);
    const std::optional<std::string> path = platform::FindLibraryBesideProgram(name, folders);
    if (!path) return false;
    library() = platform::DynamicLibrary::Open(*path);
    if (!library().is_open()) return false;
  }
  // This entry is looked up only for the result; just the decipher entry is stored.
  auto encipher = library().Symbol<DecipherFunction>("DLLEncryptStr2");
  auto decipher = library().Symbol<DecipherFunction>("DLLDecryptStr2");
  // A missing entry stays null; the other one is still used.
  editorState().decipher = decipher;
  return encipher != nullptr && decipher != nullptr;
}

void unbindCipherLibrary() {
  // Cleared before closing, so the state does not keep a pointer into an unloaded library.
  editorState().decipher = nullptr;
  library().Close();
}

}  // namespace wendrel
