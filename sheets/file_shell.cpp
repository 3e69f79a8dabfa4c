/*
 * Supplies the plain answers used while no shell is installed, and the switch between that default
 * and an installed shell. The popup factory and the cache clearer are kept apart from the shell
 * pointer, so they survive a change of shell and serve each shell that does not override the
 * methods calling them.
 */
#include "sheets/file_shell.h"

#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "sheets/library_index.h"

namespace {
FileShell g_default_shell;
FileShell* g_shell = nullptr;
std::function<PreviewPopup*()>& PopupFactory() {
  static std::function<PreviewPopup*()> factory;
  return factory;
}
std::function<void()>& CacheClearer() {
  static std::function<void()> clearer;
  return clearer;
}
}  // namespace

void FileShell::ClearPartsFileCache() {
  if (CacheClearer()) CacheClearer()();
}

void SetPartsFileCacheClearer(std::function<void()> clearer) {
  CacheClearer() = std::move(clearer);
}

bool FileShell::LibraryIndexEntryPath(int entry, std::string* path) {
  const LibraryIndexEntry* row = LibraryIndexRow(entry);
  if (!row) return false;
  *path = row->path;
  return true;
}

PreviewPopup* FileShell::NewPreviewPopup() { return PopupFactory() ? PopupFactory()() : nullptr; }

void SetPreviewPopupFactory(std::function<PreviewPopup*()> factory) {
  PopupFactory() = std::move(factory);
}

std::string FileShell::FormatLocalDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  // strftime returns 0 when the text does not fit, and the buffer is then unspecified, so an empty
  // text is returned.
  return std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local) ? text : "";
}

bool FileShell::CreatePathDirectories(const std::string& path) {
  const std::string folder = platform::DirectoryName(platform::NormalizeSeparators(path));
  if (folder.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The folder itself is tested because create_directories also returns false when it already
  // exists.
  return std::filesystem::is_directory(folder, error);
}

FileShell& GetFileShell() { return g_shell ? *g_shell : g_default_shell; }

FileShell* SetFileShell(FileShell* shell) {
  FileShell* previous = g_shell;
  g_shell = shell;
  return previous;
}
