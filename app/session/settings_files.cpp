/*
 * Carries the shell's settings and options between one shared ShellSettings object and files named
 * from a base name. Reading matches settings lines by key word, while option lines go one at a
 * time to a library reader through a callback. Writing builds the complete enciphered text in
 * memory before one atomic write. The settings writer first reads the old file again, so that
 * lines of unknown kinds survive. ReadSettingsFile goes through settings, options, limits, project
 * and view file in that order, and WriteOptionsFile ends by writing the settings file too.
 */
#include "app/session/settings_files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/session/session_host.h"
#include "app/session/session_lines.h"
#include "names/string_table.h"
#include "platform/atomic_file.h"
#include "sheets/project_files.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

using session::GetSessionHost;

constexpr std::string_view kLastFileKeyword = "LASTFILE";
constexpr std::string_view kLastInsertedKeyword = "LASTINS";
// Placements beyond this many pixels would not fit the 1/1024-pixel fields.
constexpr long long kLargestPlacement = 2'000'000LL * 1024;

const char* Str(int index) { return names::StringTableText(index); }

// The key word of a line format: its text up to the first blank.
std::string_view Keyword(int format_index) {
  const std::string_view format = Str(format_index);
  return format.substr(0, format.find(' '));
}

std::string FormatName(int format_index, const std::string& base_name) {
  char name[4096];
  std::snprintf(name, sizeof name, Str(format_index), base_name.c_str());
  return name;
}

// The folder of a file about to be written.
void CreateParentFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
}

// Reduces a whole number to 0 or 1: "0" gives 0, "-3" and "7" give 1. A word that is no 32-bit
// integer leaves *value as it was, so a damaged line keeps the current switch.
bool ParseSwitch(std::string_view word, std::int32_t* value) {
  long long v = 0;
  if (!session::ParseInt(word, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), &v))
    return false;
  *value = v != 0 ? 1 : 0;
  return true;
}

// Needs the key word and exactly four numbers. The limit is 2,000,000 * 1024 = 2,048,000,000,
// below the 32-bit maximum of 2,147,483,647, so the casts lose nothing. Storing waits until the
// four have parsed, so a bad third number leaves out unchanged.
bool ParsePlacement(const std::vector<std::string_view>& words, std::int32_t out[4]) {
  if (words.size() != 5) return false;
  long long values[4];
  for (int i = 0; i < 4; ++i)
    if (!session::ParseInt(words[static_cast<size_t>(i) + 1], -kLargestPlacement, kLargestPlacement,
                           &values[i]))
      return false;
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::int32_t>(values[i]);
  return true;
}

void ReportSkippedLines(const session::SessionFileText& text, const std::string& path) {
  if (text.skipped_long_lines > 0)
    GetSessionHost().ShowMessage(session::kMessageLineSkipped, path, 1);
}

void ReportDamaged(const std::string& path) {
  const std::string kept = session::KeepDamagedFile(path);
  GetSessionHost().ShowMessage(session::kMessageFileKeptAsDamaged,
                               kept.empty() ? path : path + "|" + kept, 1);
}

// The options reader's line source: the file's lines after the header.
struct OptionLineSource {
  const std::vector<std::string>* lines;
  std::size_t next = 0;
};

// Returns 0 at the end of the lines or when the buffer has no room even for the terminator. A
// longer line is cut and its tail is not offered again, since next has moved on: with size 8,
// "ABCDEFGHIJ" arrives as "ABCDEFG".
int ReadOptionLine(char* buffer, int size, void* handle) {
  auto* source = static_cast<OptionLineSource*>(handle);
  if (source->next >= source->lines->size() || size < 1) return 0;
  const std::string& line = (*source->lines)[source->next++];
  const std::size_t n = std::min(line.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, line.data(), n);
  buffer[n] = '\0';
  return 1;
}

// The handle is the std::string collecting the file's bytes. Line feeds at the end come off
// because EncipherLine adds its own.
int WriteOptionLine(const char* line, void* handle) {
  std::string text(line);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  *static_cast<std::string*>(handle) += session::EncipherLine(text);
  return 1;
}

// Gives the option reader the addresses of the live fields, not of a copy: a value stored through
// them changes s at once, and a field it does not store to keeps what s held. A pointer not set
// here stays null through p{}.
OptionPointers PointersInto(ShellSettings& s) {
  OptionValues& v = s.options;
  OptionPointers p{};
  p.accuracy_absolute = &s.accuracy_absolute;
  p.accuracy_relative = &s.accuracy_relative;
  p.accuracy = &s.accuracy;
  p.make_preview = &v.make_preview;
  p.preview = &v.preview;
  p.backup_copies = &v.backup_copies;
  p.file_server_dir = &v.file_server_dir;
  p.large_cursor = &v.large_cursor;
  p.protect_text = &v.protect_text;
  for (int i = 0; i < 4; ++i) p.raster[i] = &v.raster[i];
  p.values_mask = &v.values_mask;
  p.flow_direction = &v.flow_direction;
  p.grid_coarse = &v.grid_coarse;
  p.grid_medium = &v.grid_medium;
  p.grid_fine = &v.grid_fine;
  p.grid_dots = &v.grid_dots;
  p.grid_crosses = &v.grid_crosses;
  p.grid_lines = &v.grid_lines;
  p.grid_visible = &v.grid_visible;
  p.port_labels = &v.port_labels;
  p.sound_switch = &v.sound_switch;
  p.sound_relay = &v.sound_relay;
  p.sound_valve = &v.sound_valve;
  p.sound_horn = &v.sound_horn;
  p.required_lisp_memory = &v.required_lisp_memory;
  p.communication_timer = &v.communication_timer;
  p.interval = &v.interval;
  p.real_time_proportional = &v.real_time_proportional;
  p.time_factor = &v.time_factor;
  p.priority = &v.priority;
  p.ani_speed = &v.ani_speed;
  p.ani_pause = &v.ani_pause;
  p.show_auto = &v.show_auto;
  p.ani_loop = &v.ani_loop;
  p.max_undo_level = &v.max_undo_level;
  p.max_object_number = &v.max_object_number;
  p.max_job_cache_size = &v.max_job_cache_size;
  p.max_window_number = &v.max_window_number;
  p.part_list_update = &v.part_list_update;
  p.dde_vrn_mode = &v.dde_vrn_mode;
  p.permit_dde = &v.permit_dde;
  p.dde_service = s.dde_service;
  p.dde_topic = s.dde_topic;
  p.sim_color_p1 = &v.sim_color_p1;
  p.sim_color_p2 = &v.sim_color_p2;
  p.sim_color_h1 = &v.sim_color_h1;
  p.sim_color_h2 = &v.sim_color_h2;
  p.sim_color_e = &v.sim_color_e;
  p.mark_me = &v.mark_me;
  p.mark_el = &v.mark_el;
  p.mark_display_case = &v.mark_display_case;
  p.mark_case_sens = &v.mark_case_sens;
  return p;
}

std::string OpenProjectName() {
  const ProjectRecord* project = GetProjectRecord();
  return project != nullptr ? project->base_name : std::string();
}

}  // namespace

std::string SettingsFileName(const std::string& base_name) {
  return FormatName(names::kStrSettingsFileFormat, base_name);
}
std::string OptionsFileName(const std::string& base_name) {
  return FormatName(names::kStrOptionsFileFormat, base_name);
}
std::string WorkspaceFileName(const std::string& base_name) {
  return FormatName(names::kStrWorkspaceFileFormat, base_name);
}

namespace session {

// Tells WriteSettingsFile which old lines to drop because SettingsLines writes them anew. The two
// must agree: a kind written there but missing here would be kept as unknown and gain another copy
// with each write. The key word alone decides, so a known line with a bad value is dropped too.
bool IsKnownSettingsLine(std::string_view line) {
  const auto words = SplitWords(line, 1);
  if (words.empty()) return false;
  const std::string_view word = words[0];
  for (int format : {names::kStrSettingsWindowFormat, names::kStrSettingsWorkspaceFormat,
                     names::kStrSettingsToolbarFormat, names::kStrSettingsStatusBarFormat,
                     names::kStrSettingsTextFormat, names::kStrSettingsProjectFormat})
    if (word == Keyword(format)) return true;
  return word == kLastFileKeyword || word == kLastInsertedKeyword;
}

// Both lists start empty, so a second reading replaces them instead of adding to them. The other
// fields change only on a well-formed line, and the last such line of a kind wins.
void ApplySettingsLines(const std::vector<std::string>& lines, ShellSettings* s,
                        std::string* project) {
  s->recent_files.clear();
  s->last_inserted.clear();
  for (const std::string& line : lines) {
    // Six is one more than a window line needs, so a surplus word shows in the count and
    // ParsePlacement refuses the line.
    const auto words = SplitWords(line, 6);
    if (words.empty()) continue;
    const std::string_view key = words[0];
    // In "LASTFILE my plan.x" the key word takes 8 characters, so index 8 must be the blank and
    // the path starts at index 9. A tab there, or nothing after the blank, skips the line.
    if (key == kLastFileKeyword) {
      // The path is the rest of the line after the key word and one blank, blanks and all.
      if (line.size() <= kLastFileKeyword.size() + 1 || line[kLastFileKeyword.size()] != ' ')
        continue;
      if (static_cast<int>(s->recent_files.size()) < kKeptRecentFiles)
        s->recent_files.push_back(line.substr(kLastFileKeyword.size() + 1));
    } else if (key == kLastInsertedKeyword) {
      // The third part keeps its blanks: "LASTINS a b c" gives name "a" and rest "b c".
      const auto parts = SplitWords(line, 3, true);
      if (parts.size() == 3 && static_cast<int>(s->last_inserted.size()) < kMaxLastInserted)
        s->last_inserted.push_back({std::string(parts[1]), std::string(parts[2])});
    } else if (key == Keyword(names::kStrSettingsWindowFormat)) {
      std::int32_t values[4];
      if (ParsePlacement(words, values)) {
        s->x = values[0];
        s->y = values[1];
        s->width = values[2];
        s->height = values[3];
      }
    } else if (words.size() == 2) {
      if (key == Keyword(names::kStrSettingsWorkspaceFormat)) {
        ParseSwitch(words[1], &s->workspace_switch);
      } else if (key == Keyword(names::kStrSettingsToolbarFormat)) {
        ParseSwitch(words[1], &s->toolbar_shown);
      } else if (key == Keyword(names::kStrSettingsStatusBarFormat)) {
        ParseSwitch(words[1], &s->status_bar_shown);
      } else if (key == Keyword(names::kStrSettingsTextFormat)) {
        s->kept_text = DecodeNameWord(words[1]);
      } else if (key == Keyword(names::kStrSettingsProjectFormat) && project != nullptr) {
        *project = DecodeNameWord(words[1]);
      }
    }
  }
}

std::vector<std::string> SettingsLines(const ShellSettings& s, const std::vector<std::string>& kept,
                                       const std::string& project) {
  std::vector<std::string> out(kept);
  char line[512];
  std::snprintf(line, sizeof line, Str(names::kStrSettingsWindowFormat), static_cast<long>(s.x),
                static_cast<long>(s.y), static_cast<long>(s.width), static_cast<long>(s.height));
  out.emplace_back(line);
  std::snprintf(line, sizeof line, Str(names::kStrSettingsToolbarFormat),
                static_cast<long>(s.toolbar_shown));
  out.emplace_back(line);
  std::snprintf(line, sizeof line, Str(names::kStrSettingsStatusBarFormat),
                static_cast<long>(s.status_bar_shown));
  out.emplace_back(line);
  std::snprintf(line, sizeof line, Str(names::kStrSettingsWorkspaceFormat),
                static_cast<long>(s.workspace_switch));
  out.emplace_back(line);
  // Builds the line from the format's key word instead of printing into line, so a long name is
  // not bound by the 512 bytes. Encoding keeps it to the two words the reader expects.
  auto word_line = [&](int format, const std::string& text) {
    const std::string word = EncodeNameWord(text);
    const std::string_view key = Keyword(format);
    out.push_back(std::string(key) + " " + word);
  };
  if (!s.kept_text.empty()) word_line(names::kStrSettingsTextFormat, s.kept_text);
  if (!project.empty()) word_line(names::kStrSettingsProjectFormat, project);
  // Counts the paths written, not those looked at, so a skipped path takes no place. The loop
  // stops at the first valid path after kKeptRecentFiles lines are out.
  int recent = 0;
  for (const std::string& path : s.recent_files) {
    // A name with a line end cannot be a line of its own; it is not kept.
    if (path.empty() || path.find_first_of("\r\n") != std::string::npos) continue;
    if (recent++ == kKeptRecentFiles) break;
    out.push_back(std::string(kLastFileKeyword) + " " + path);
  }
  int inserted = 0;
  for (const LastInsertedEntry& entry : s.last_inserted) {
    // A blank in the name would shift the border between the two parts: name "a b" with rest "c"
    // would be read back as name "a" with rest "b c". The rest runs to the line's end and may hold
    // blanks.
    if (entry.name.empty() || entry.rest.empty()) continue;
    if (entry.name.find_first_of(" \t\r\n") != std::string::npos ||
        entry.rest.find_first_of("\r\n") != std::string::npos)
      continue;
    if (inserted++ == kMaxLastInserted) break;
    out.push_back(std::string(kLastInsertedKeyword) + " " + entry.name + " " + entry.rest);
  }
  return out;
}

// The object limit is overwritten whatever it was. A window limit outside 1 to kMaxWindowNumber
// goes to the maximum, so 0 gives kMaxWindowNumber, not 1.
void ForceOptionLimits(ShellSettings* s) {
  s->options.max_object_number = kForcedMaxObjectNumber;
  if (s->options.max_window_number < 1 || s->options.max_window_number > kMaxWindowNumber)
    s->options.max_window_number = kMaxWindowNumber;
}

// Repeated lines are treated differently: the last valid "1 n" line decides the switch, but the
// first "3 word" line decides the text. The switch is stored inverted, so "1 0" gives 1 and "1 5"
// gives 0.
void ApplyViewLines(const std::vector<std::string>& lines, ShellSettings* s) {
  bool text_taken = false;
  for (const std::string& line : lines) {
    const auto words = SplitWords(line, 3);
    if (words.size() < 2) continue;
    long long first = 0, second = 0;
    if (!ParseInt(words[0], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                  &first))
      continue;
    if (first == 1 && ParseInt(words[1], std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max(), &second)) {
      s->view_switch = second == 0 ? 1 : 0;
    } else if (first == 3 && !text_taken) {
      s->view_text = std::string(words[1]);
      text_taken = true;
    }
  }
}

}  // namespace session

int WriteSettingsFile(int toggleWorkspace) {
  ShellSettings& s = GetShellSettings();
  const std::string path = SettingsFileName(SessionBaseName());
  const char* type = Str(names::kStrSettingsFileType);
  std::vector<std::string> kept;
  const session::SessionFileText old = session::ReadSessionFile(path, type);
  switch (old.status) {
    // Returns before the switch is toggled, so a refused write leaves the settings in memory
    // untouched.
    case session::ReadStatus::kUnreadable:
      // What cannot be read cannot be kept: the file stays as it is.
      GetSessionHost().ReportFileError(path);
      return 0;
    case session::ReadStatus::kWrongType:
      ReportDamaged(path);
      break;
    case session::ReadStatus::kRead:
      ReportSkippedLines(old, path);
      for (const std::string& line : old.lines)
        if (!session::IsKnownSettingsLine(line)) kept.push_back(line);
      break;
    case session::ReadStatus::kMissing:
      break;
  }
  if (toggleWorkspace != 0) s.workspace_switch = s.workspace_switch != 0 ? 0 : 1;
  // The host gets the settings by pointer and may change them, so this call has to come before
  // SettingsLines turns them into text.
  GetSessionHost().BeforeSettingsWrite(&s);
  std::string bytes = session::HeaderLines(type);
  for (const std::string& line : session::SettingsLines(s, kept, OpenProjectName()))
    bytes += session::EncipherLine(line);
  CreateParentFolder(path);
  if (!platform::WriteFileAtomically(path, bytes)) {
    GetSessionHost().ReportFileError(path);
    return 0;
  }
  return 1;
}

void ReadSettingsFile(const char* baseName, int readSettings) {
  session::SessionHost& host = GetSessionHost();
  ShellSettings& s = GetShellSettings();
  // Copied once, before a project is opened below: SessionBaseName can give another answer
  // afterwards, and both files must belong to the same base.
  const std::string base = baseName != nullptr ? baseName : SessionBaseName();
  host.ReadUnitSettings();
  // Set before the files are read, so these values stand when there is no options file to replace
  // them.
  s.options.values_mask = 0;
  s.command_text = Str(names::kStrCommandBufferPreset);
  s.start_text = Str(names::kStrStartBufferPreset);

  if (readSettings != 0) {
    const std::string path = SettingsFileName(base);
    const session::SessionFileText text =
        session::ReadSessionFile(path, Str(names::kStrSettingsFileType));
    if (text.status == session::ReadStatus::kWrongType) {
      ReportDamaged(path);
      return;
    }
    if (text.status == session::ReadStatus::kRead) {
      // An overlong line is reported by the next write, which is where it is dropped.
      std::string project;
      session::ApplySettingsLines(text.lines, &s, &project);
      host.AfterSettingsRead(s);
      if (!project.empty()) host.OpenProject(project);
    }
  }

  const std::string options_path = OptionsFileName(base);
  const session::SessionFileText options =
      session::ReadSessionFile(options_path, Str(names::kStrOptionsFileType));
  if (options.status == session::ReadStatus::kWrongType) {
    ReportDamaged(options_path);
    return;
  }
  if (options.status == session::ReadStatus::kRead) {
    ReportSkippedLines(options, options_path);
    // The library works on plain char buffers. They go in holding the present texts, so one that
    // the reader leaves alone comes back as it was, cut to kOptionTextSize characters if longer.
    char command[kOptionTextSize + 1] = {};
    char start[kOptionTextSize + 1] = {};
    std::snprintf(command, sizeof command, "%s", s.command_text.c_str());
    std::snprintf(start, sizeof start, "%s", s.start_text.c_str());
    OptionLineSource source{&options.lines};
    const OptionPointers pointers = PointersInto(s);
    const std::string& alternative = AlternativeDataFolder();
    DLLReadOptions(&source, &ReadOptionLine, command, start,
                   alternative.empty() ? nullptr : alternative.c_str(), &pointers);
    s.command_text = command;
    s.start_text = start;
    s.dde_service[DORVEX_DDE_TEXT_SIZE - 1] = '\0';
    s.dde_topic[DORVEX_DDE_TEXT_SIZE - 1] = '\0';
    s.animation_switch = s.options.show_auto != 0 ? 0 : 1;
    s.options.priority = kForcedPriority;
  }

  // Stands outside the block above, so the limits also hold when the options file is missing or
  // unreadable.
  session::ForceOptionLimits(&s);
  // Windows opened from now on take the large cursor as the options say.
  GetSheetTable().options.display_override = s.options.large_cursor != 0;
  if (const ProjectRecord* project = GetProjectRecord())
    if (!project->base_name.empty()) host.ReadProjectFile(project->base_name);
  ReadViewFile();
}

// Changes the settings in memory; the file gets them with the next WriteOptionsFile. That call
// replaces these same fields from the active sheet when it is a circuit, and then takes flow
// direction, marks and port labels as well.
void KeepDefaultViewOptions() {
  const SheetViewOptions& v = GetSheetTable().options.view_options;
  OptionValues& o = GetShellSettings().options;
  o.values_mask = v[kViewValues];
  o.grid_coarse = v[kGridCoarse];
  o.grid_medium = v[kGridMedium];
  o.grid_fine = v[kGridFine];
  o.grid_dots = v[kGridDots];
  o.grid_crosses = v[kGridCrosses];
  o.grid_lines = v[kGridLines];
  o.grid_visible = v[kGridVisible];
}

int WriteOptionsFile(const char* baseName) {
  ShellSettings& s = GetShellSettings();
  const std::string path = OptionsFileName(baseName != nullptr ? baseName : SessionBaseName());
  // The active circuit's own display and grid words become the defaults of new windows.
  SheetTable& table = GetSheetTable();
  const int active = table.windows != nullptr ? table.windows->GetActiveSheet() : 0;
  if (const SheetRow* row = GetSheetRow(active); row != nullptr && row->type == kSheetCircuit) {
    const SheetViewOptions& v = row->view_options;
    s.options.values_mask = v[kViewValues];
    s.options.flow_direction = v[kViewFlowDirection];
    s.options.mark_me = v[kViewMarkMechanical];
    s.options.mark_el = v[kViewMarkElectrical];
    s.options.grid_coarse = v[kGridCoarse];
    s.options.grid_medium = v[kGridMedium];
    s.options.grid_fine = v[kGridFine];
    s.options.grid_dots = v[kGridDots];
    s.options.grid_crosses = v[kGridCrosses];
    s.options.grid_lines = v[kGridLines];
    s.options.grid_visible = v[kGridVisible];
    s.options.port_labels = v[kViewPortLabels];
  }
  // Works on a copy, because the fields set next are meant for the save call alone. The two text
  // pointers lead into s itself, which outlives the call; an empty text is passed as null.
  OptionValues values = s.options;
  values.not_written = 0;
  values.dde_service = s.dde_service[0] != '\0' ? s.dde_service : nullptr;
  values.dde_topic = s.dde_topic[0] != '\0' ? s.dde_topic : nullptr;
  std::string bytes = session::HeaderLines(Str(names::kStrOptionsFileType));
  DLLSaveOptions(&bytes, &WriteOptionLine, &values);
  CreateParentFolder(path);
  if (!platform::WriteFileAtomically(path, bytes)) {
    GetSessionHost().ReportFileError(path);
    return 0;
  }
  // Gets s by pointer ahead of the settings write, so what it changes there is already in the file
  // written next.
  GetSessionHost().SaveMainWindowPlacement(&s);
  return WriteSettingsFile(0);
}

// This file has no header and is not deciphered, so it is split here and not by ParseSessionFile.
// When it cannot be read, the view fields keep their values.
void ReadViewFile() {
  ShellSettings& s = GetShellSettings();
  std::string bytes;
  if (!session::ReadWholeFile(SessionPath("misc", Str(names::kStrViewFileName)), &bytes)) return;
  std::vector<std::string> lines;
  // The last line needs no line feed. In "1 0\r\n3 ab", 9 bytes long, the first line ends at index
  // 4 and loses its '\r'; the second runs from 5 to 9, and start becomes 10, which ends the loop.
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    // A longer line is cut here, not skipped. As start still moves past its real end, the
    // remainder does not turn up as another line.
    std::string line = bytes.substr(start, std::min(end - start, session::kLongestSessionLine));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  session::ApplyViewLines(lines, &s);
}
