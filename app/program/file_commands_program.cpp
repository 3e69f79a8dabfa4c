#include "app/program/file_commands_program.h"

#include <QApplication>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/command_switch/command_switch.h"
#include "app/command_switch/sheet_commands.h"
#include "app/file_commands/dxf_import_command.h"
#include "app/session/settings_files.h"
#include "app/services/settings_file.h"
#include "app/session/shell_settings.h"
#include "core/message_texts.h"
#include "kb/circuit_host.h"
#include "platform/code_page.h"
#include "names/string_table.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "view/qt/picture_file_dialog.h"

namespace {

// Message text `number` in UTF-8; empty for kNoTitleText.
std::string MessageUtf8(int number, int code_page) {
  const char* text = number >= 0 ? GetMessageText(number) : nullptr;
  return platform::CodePageToUtf8(text ? text : "", code_page);
}

// The ';'-separated patterns of a filter.
std::vector<std::string> Patterns(const std::string& filter) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  while (start <= filter.size()) {
    const std::size_t end = std::min(filter.find(';', start), filter.size());
    if (end > start) patterns.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  return patterns;
}

// True when every pattern of `wanted` is one of `filter`'s ("*.gif" in the picture filter).
bool HoldsEveryPattern(const std::string& filter, const std::string& wanted) {
  const std::vector<std::string> held = Patterns(filter), asked = Patterns(wanted);
  return !asked.empty() && std::all_of(asked.begin(), asked.end(), [&](const std::string& p) {
    return std::find(held.begin(), held.end(), p) != held.end();
  });
}

// "Circuit files (*.ct)|*.ct|" for each named filter, the one holding the request's own filter
// first; a request's filter that no text names is offered by its patterns alone.
std::string FilterText(const FileDialogRequest& request, int code_page) {
  std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
  for (const FileFilter& filter : request.filters) {
    std::string shown = filter.pattern;
    std::replace(shown.begin(), shown.end(), ';', ' ');
    std::pair entry{MessageUtf8(filter.text, code_page) + " (" + shown + ")", filter.pattern};
    if (HoldsEveryPattern(filter.pattern, request.filter))
      filters.insert(filters.begin(), std::move(entry));
    else
      filters.push_back(std::move(entry));
  }
  // A remembered filter of one picture kind ("*.gif") is shown as the named filter that holds
  // it, not as a nameless filter of its own.
  const bool own_named = std::any_of(filters.begin(), filters.end(), [&](const auto& f) {
    return HoldsEveryPattern(f.second, request.filter);
  });
  if (!request.filter.empty() && !own_named)
    filters.insert(filters.begin(), {request.filter, request.filter});
  std::string text;
  for (const auto& [description, pattern] : filters) text += description + "|" + pattern + "|";
  return text;
}

}  // namespace

bool ProgramFileCommandServices::AskFileName(const FileDialogRequest& request,
                                             std::string* chosen) {
  // The file dialog with the picture panel: a circuit shows its stored preview, a picture
  // itself. It starts at the proposed name in the request's folder, else in that folder.
  std::string start = request.proposed_name;
  if (!request.folder.empty())
    start = request.proposed_name.empty()
                ? (request.folder.back() == '/' ? request.folder : request.folder + "/")
                : platform::JoinPath(request.folder, request.proposed_name);
  // The commands ask about replacing a file themselves (message 90).
  if (OpenPictureFileDialog(QApplication::activeWindow(), &start, FilterText(request, code_page_),
                            !request.save, MessageUtf8(request.title_text, code_page_)) != 1 ||
      start.empty())
    return false;
  *chosen = start;  // file names keep the bytes the file system has
  return true;
}

std::optional<std::string> ProgramFileCommandServices::ReadIniValue(const std::string& section,
                                                                    const std::string& key) {
  if (ini_path_.empty()) return std::nullopt;
  // A marker no value holds tells a missing key from an empty value.
  static constexpr char kMissing[] = "\x01missing\x01";
  std::string value = platform::GetProfileString(section, key, kMissing, ini_path_);
  if (value == kMissing) return std::nullopt;
  return value;
}

void ProgramFileCommandServices::ShowStatusText(int number) {
  GetCircuitHost().ShowStatusText(number);
}

bool ProgramFileCommandServices::BackupCopiesEnabled() {
  return GetShellSettings().options.backup_copies != 0;
}

int ProgramFileCommandServices::WriteSettingsFile() { return ::WriteSettingsFile(0); }

int ProgramFileCommandServices::OpenProject(const std::string& path) {
  return OpenProjectFile(GetCommandSwitch().Handlers(), path) ? 1 : 0;
}

int ProgramFileCommandServices::ImportDxfIntoSheet(int row, const std::string& path) {
  return ImportDxfDrawing(
      row, path, start_folder_,
      ReadIniValue(kProgramSection, names::StringTableText(names::kStrExeDirKey)));
}
