// Reads arbitrary bytes as the session's settings file, its options file and the misc
// folder's view file, and its first line as a name found in the tmp folder: whatever they
// hold, the lists stay within their limits, the forced options hold, what the writer writes
// reads back the same, and a name is only a backup when it is exactly one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/session/autosave_files.h"
#include "app/session/session_lines.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "names/string_table.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_app_settings_file: %s\n", what);
    std::abort();
  }
}

int ReadLine(char* buffer, int size, void* handle) {
  auto* source = static_cast<std::pair<const std::vector<std::string>*, std::size_t>*>(handle);
  if (source->second >= source->first->size()) return 0;
  const std::string& line = (*source->first)[source->second++];
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", line.c_str());
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const char* settings_type = names::StringTableText(names::kStrSettingsFileType);
  const char* options_type = names::StringTableText(names::kStrOptionsFileType);

  // Settings: as the file says, and as a file of the right kind holding the same lines.
  ShellSettings settings;
  std::string project;
  session::SessionFileText text = session::ParseSessionFile(bytes, settings_type);
  std::vector<std::string> lines = text.lines;
  if (text.status != session::ReadStatus::kRead) {
    text = session::ParseSessionFile(session::HeaderLines(settings_type) + std::string(bytes),
                                     settings_type);
    lines = text.lines;
  }
  for (const std::string& line : lines) Check(line.size() <= session::kLongestSessionLine, "long line");
  session::ApplySettingsLines(lines, &settings, &project);
  Check(settings.recent_files.size() <= kKeptRecentFiles, "recent files");
  Check(settings.last_inserted.size() <= kMaxLastInserted, "last inserted");
  for (std::int32_t flag : {settings.workspace_switch, settings.toolbar_shown, settings.status_bar_shown})
    Check(flag == 0 || flag == 1, "switch");

  // What the writer makes of it reads back the same.
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (!session::IsKnownSettingsLine(line)) kept.push_back(line);
  const std::vector<std::string> written = session::SettingsLines(settings, kept, project);
  ShellSettings again;
  std::string project_again;
  session::ApplySettingsLines(written, &again, &project_again);
  // A recent file with a line end cannot be written; every other one comes back in order.
  std::vector<std::string> writable;
  for (const std::string& path : settings.recent_files)
    if (!path.empty() && path.find_first_of("\r\n") == std::string::npos) writable.push_back(path);
  Check(again.recent_files == writable, "recent files read back");
  Check(again.x == settings.x && again.y == settings.y && again.width == settings.width &&
            again.height == settings.height,
        "placement read back");
  Check(again.last_inserted.size() <= settings.last_inserted.size(), "inserted read back");
  std::vector<std::string> kept_again;
  for (const std::string& line : written)
    if (!session::IsKnownSettingsLine(line)) kept_again.push_back(line);
  Check(kept_again == kept, "unknown lines kept in order");

  // Options through the file-service library, then the forced limits.
  const session::SessionFileText options =
      session::ParseSessionFile(session::HeaderLines(options_type) + std::string(bytes), options_type);
  ShellSettings with_options;
  with_options.options = DefaultOptionValues();
  OptionPointers pointers{};
  pointers.max_window_number = &with_options.options.max_window_number;
  pointers.max_object_number = &with_options.options.max_object_number;
  pointers.dde_service = with_options.dde_service;
  pointers.dde_topic = with_options.dde_topic;
  char command[kOptionTextSize + 1] = {};
  char start[kOptionTextSize + 1] = {};
  std::pair<const std::vector<std::string>*, std::size_t> source{&options.lines, 0};
  DLLReadOptions(&source, &ReadLine, command, start, nullptr, &pointers);
  session::ForceOptionLimits(&with_options);
  Check(with_options.options.max_window_number >= 1 &&
            with_options.options.max_window_number <= kMaxWindowNumber,
        "window number");
  Check(with_options.options.max_object_number == kForcedMaxObjectNumber, "object number");

  // The view file's lines.
  session::ApplyViewLines(lines, &settings);
  Check(settings.view_switch == 0 || settings.view_switch == 1, "view switch");

  // A name of the tmp folder.
  const std::string leaf(bytes.substr(0, bytes.find('\n')));
  if (session::IsBackupFileName(leaf)) {
    Check(leaf.size() == 10, "backup name length");
    Check(session::IsBackupInfoFileName(session::InfoPathOfBackup(leaf)), "info of a backup");
  }
  return 0;
}
