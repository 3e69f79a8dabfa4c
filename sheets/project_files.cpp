// The project record and the project file.
#include "sheets/project_files.h"

#include <cstring>
#include <memory>

#include "kb/circuit_host.h"
#include "names/string_table.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "sheets/file_header_readers.h"
#include "sheets/file_shell.h"
#include "sheets/sheet_table.h"

namespace {

// An ini value is read into a 4-character buffer: three characters and the NUL.
constexpr std::size_t kOptionValueLength = 3;

// A null record means no project is open. The settings sit beside it by value, so dropping the
// record leaves them as they were.
struct ProjectState {
  ProjectSettings settings;
  std::unique_ptr<ProjectRecord> record;
};
// The state is built on the first call, so code that runs during static initialisation can already
// use it.
ProjectState& State() {
  static ProjectState state;
  return state;
}

const char* Str(int entry) { return names::StringTableText(entry); }

// The first snprintf only measures; the second fills a buffer one character longer for its NUL,
// which the resize then drops. A formatting error gives an empty path.
std::string ProjectFilePath(const std::string& base_name) {
  const char* format = Str(names::kStrProjectFileFormat);
  const int length = std::snprintf(nullptr, 0, format, base_name.c_str());
  std::string path(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  std::snprintf(path.data(), path.size(), format, base_name.c_str());
  path.resize(path.size() - 1);
  return path;
}

// A stored name must come back as one quoted text on one line.
bool IsQuotable(const std::string& name) {
  return name.find_first_of("\"\r\n") == std::string::npos;
}

// Descriptions keep their text; what would end the quoted text or the line becomes a blank.
std::string QuotableDescription(std::string text) {
  for (char& c : text)
    if (c == '"' || c == '\t' || c == '\r' || c == '\n') c = ' ';
  return text;
}

// An unquotable name is reported and dropped, while the caller goes on with its other members. The
// caller's return value does not show the loss.
void PutMember(std::string& out, const std::string& name) {
  if (!IsQuotable(name)) {
    GetCircuitHost().ReportFileError(name);
    return;
  }
  out += '"';
  out += name;
  out += "\"\n";
}

std::string ProjectFileText(const ProjectRecord& record) {
  std::string out;
  out += std::string(Str(names::kStrProjectDescriptionsKeyword)) + "\n";
  // A missing description is still written as an empty pair of quotes, because the reader tells
  // descriptions apart only by their position.
  for (const auto& description : record.descriptions) {
    out += '"';
    out += QuotableDescription(description.value_or(""));
    out += "\"\n";
  }
  const struct {
    int keyword;
    ProjectMemberKind kind;
  } sections[] = {{names::kStrProjectCircuitsKeyword, ProjectMemberKind::kCircuit},
                  {names::kStrProjectLibrariesKeyword, ProjectMemberKind::kLibraryFolder},
                  {names::kStrProjectOtherFilesKeyword, ProjectMemberKind::kOtherFile}};
  // The member list is walked once per section, so members come back grouped by kind, with their
  // order kept inside each group. A heading is written even when no member falls under it.
  for (const auto& section : sections) {
    out += std::string(Str(section.keyword)) + "\n";
    for (const std::string& member : record.members)
      if (GetProjectMemberKind(member) == section.kind) PutMember(out, StoredMemberName(member));
  }
  return out;
}

bool WriteAll(std::FILE* stream, const std::string& text) {
  // A full fwrite count only shows that the stream took the bytes; the flush brings out errors
  // that would otherwise appear after success was returned.
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0 && !std::ferror(stream);
}

// The text of a quoted line: after the first double quote, up to the next, a tab or the end.
bool QuotedText(const std::string& line, std::string* text) {
  const std::size_t open = line.find('"');
  if (open == std::string::npos) return false;
  // With the line "a b" x the quotes stand at 0 and 4, so three characters from position 1 are
  // taken: a b. Without a closing character the rest of the line counts as the text.
  const std::size_t close = line.find_first_of("\"\t\r\n", open + 1);
  *text = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  return true;
}

bool IsSectionLine(const std::string& line, int keyword) {
  // Only the first kProjectKeywordLength characters are compared, and case matters; whatever
  // follows them on the line is ignored.
  return std::strncmp(line.c_str(), Str(keyword), kProjectKeywordLength) == 0;
}

bool IsMemberSectionLine(const std::string& line) {
  return IsSectionLine(line, names::kStrProjectCircuitsKeyword) ||
         IsSectionLine(line, names::kStrProjectLibrariesKeyword) ||
         IsSectionLine(line, names::kStrProjectOtherFilesKeyword);
}

// The next line without its line end, however long: paths may pass 255 characters. False at
// the end of the file.
bool ReadWholeLine(std::FILE* stream, std::string* line) {
  line->clear();
  // An int, so that a 0xFF byte in a path is not taken for EOF.
  int c = 0;
  while ((c = std::fgetc(stream)) != EOF && c != '\n') line->push_back(static_cast<char>(c));
  // A last line without a line end is still returned. A blank line gives true with empty text, so
  // callers must not take empty text for the end.
  if (c == EOF && line->empty()) return false;
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

}  // namespace

void SetProjectSettings(const ProjectSettings& settings) { State().settings = settings; }
const ProjectSettings& GetProjectSettings() { return State().settings; }

// The pointer stays valid until ResetProjectRecord; MakeProjectRecord refills the same object
// instead of replacing it.
ProjectRecord* GetProjectRecord() { return State().record.get(); }

ProjectRecord& MakeProjectRecord(const std::string& base_name) {
  std::unique_ptr<ProjectRecord>& record = State().record;
  if (!record) record = std::make_unique<ProjectRecord>();
  record->base_name = base_name;
  record->members.clear();
  for (auto& description : record->descriptions) description.reset();
  return *record;
}

void ResetProjectRecord() { State().record.reset(); }

// The shell's layer may answer for itself; by default the open project's members.
std::vector<std::string> SheetWindowLayer::OpenProjectMembers() {
  const ProjectRecord* record = GetProjectRecord();
  return record ? record->members : std::vector<std::string>();
}

bool IsProjectOptionOn(const char* key) {
  const ProjectSettings& settings = GetProjectSettings();
  std::string value = platform::GetProfileString(settings.ini_section, key, "0", settings.ini_path);
  // The cut comes before the number is read, so digits past the third do not count: "1000" becomes
  // "100" and "0001" becomes "000", and both leave the option off.
  value.resize(std::min(value.size(), kOptionValueLength));
  const std::optional<long> number = platform::ParseLeadingInt(value);
  return number && *number == 1;
}

ProjectMemberKind GetProjectMemberKind(const std::string& member) {
  // The folder test comes first, so a folder whose path contains the marker still counts as a
  // library. The marker is looked for in the whole path, not just the file name.
  if (IsFolder(member.c_str())) return ProjectMemberKind::kLibraryFolder;
  if (member.find(Str(names::kStrProjectOtherFileMarker)) != std::string::npos)
    return ProjectMemberKind::kOtherFile;
  return ProjectMemberKind::kCircuit;
}

std::string StoredMemberName(const std::string& member) {
  // Cut only at a folder boundary: "/opt/k2/a" is not below "/opt/k".
  std::string folder = platform::NormalizeSeparators(GetProjectSettings().program_folder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string path = platform::NormalizeSeparators(member);
  // The length test also turns away the program folder itself, with or without a trailing slash,
  // since nothing would be left to store.
  if (folder.empty() || folder == "/" || path.size() <= folder.size() + 1 ||
      path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/')
    return member;
  std::string stored = "\\";
  // With the folder "/opt/k", the member "/opt/k/lib/a" is taken from position 7 and stored as
  // "\lib/a". The position is measured on normalised text but used on the member as given, so both
  // must have the same length.
  stored.append(member, folder.size() + 1, std::string::npos);
  return stored;
}

// Reverses StoredMemberName: the leading backslash marks a name below the program folder. Other
// names only have their separators normalised.
std::string MemberPathOfStoredName(const std::string& stored) {
  if (stored.empty() || stored[0] != '\\') return platform::NormalizeSeparators(stored);
  return platform::JoinPath(platform::NormalizeSeparators(GetProjectSettings().program_folder),
                            platform::NormalizeSeparators(stored.substr(1)));
}

int WriteProjectFile(std::FILE* stream) {
  const ProjectRecord* record = GetProjectRecord();
  if (!stream || !record) return 0;
  return WriteAll(stream, ProjectFileText(*record)) ? 1 : 0;
}

int SaveProjectFile() {
  const ProjectRecord* record = GetProjectRecord();
  if (!record) return 0;
  const std::string path = ProjectFilePath(record->base_name);
  // The whole text is built before the write starts, and the project file is replaced in a single
  // step.
  if (!platform::WriteFileAtomically(path, ProjectFileText(*record))) {
    GetCircuitHost().ReportFileError(path);
    return 0;
  }
  return 1;
}

// Rebuilds the record's members from the sheet table while writing them, so the previous list is
// gone even when the write then fails.
int WriteProjectMemberList(std::FILE* stream) {
  ProjectRecord* record = GetProjectRecord();
  if (!stream || !record) return 0;
  record->members.clear();
  std::string out;
  const struct {
    int keyword;
    int sheet_type;
  } sections[] = {{names::kStrProjectCircuitsKeyword, kSheetCircuit},
                  {names::kStrProjectLibrariesKeyword, kSheetLibrary},
                  {names::kStrProjectOtherFilesKeyword, kSheetPage}};
  for (const auto& section : sections) {
    out += std::string(Str(section.keyword)) + "\n";
    for (int row = 1; row < SheetRowCount(); ++row) {
      const SheetRow* r = GetSheetRow(row);
      if (!r || r->type != section.sheet_type || !r->name || r->name->empty()) continue;
      // Checked here as well as in PutMember, so that a name left out of the text does not enter
      // the record either.
      if (!IsQuotable(*r->name)) {
        GetCircuitHost().ReportFileError(*r->name);
        continue;
      }
      // This leaves only the current section; the headings of the later ones are still written.
      if (static_cast<int>(record->members.size()) >= kMaxProjectMembers) break;
      record->members.push_back(*r->name);
      PutMember(out, *r->name);
    }
  }
  GetFileShell().ClearPartsFileCache();
  record->reset_word = -1;
  return WriteAll(stream, out) ? 1 : 0;
}

// Needs a record from MakeProjectRecord. The record is emptied before the file is opened, so a
// file that cannot be opened gives 0 and leaves no old members behind. The record's base_name is
// not changed.
int ReadProjectFile(const char* base_name) {
  ProjectRecord* record = GetProjectRecord();
  if (!record || !base_name) return 0;
  record->members.clear();
  for (auto& description : record->descriptions) description.reset();
  std::FILE* stream = std::fopen(ProjectFilePath(base_name).c_str(), "rb");
  if (!stream) return 0;
  // Quoted lines before the first heading are skipped. The three member headings share one state,
  // because a member's kind is worked out again from its path when needed.
  enum { kNone, kDescriptions, kMembers } state = kNone;
  int description_index = 0;
  std::string line;
  while (ReadWholeLine(stream, &line)) {
    if (IsSectionLine(line, names::kStrProjectDescriptionsKeyword)) {
      state = kDescriptions;
      continue;
    }
    if (IsMemberSectionLine(line)) {
      state = kMembers;
      continue;
    }
    std::string text;
    if (state == kNone || !QuotedText(line, &text)) continue;
    if (state == kDescriptions) {
      // A fourth description is ignored; an empty pair of quotes stores nothing.
      if (description_index < 3 && !text.empty()) record->descriptions[description_index] = text;
      // Empty pairs are counted too: after "" and then "B", the text B lands in descriptions[1].
      ++description_index;
      continue;
    }
    // Members past the limit are dropped, but reading goes on, so a descriptions section further
    // down is still taken in.
    if (text.empty() || static_cast<int>(record->members.size()) >= kMaxProjectMembers) continue;
    std::string path = MemberPathOfStoredName(text);
    GetSheetTable().windows->NormalizePathCase(path);
    record->members.push_back(path);
  }
  std::fclose(stream);
  GetFileShell().ClearPartsFileCache();
  record->reset_word = -1;
  return 1;
}

// One heading anywhere in the file is enough. No project has to be open, and the current record is
// not touched.
bool IsProjectFile(const char* base_name) {
  if (!base_name) return false;
  std::FILE* stream = std::fopen(ProjectFilePath(base_name).c_str(), "rb");
  if (!stream) return false;
  std::string line;
  bool sections = false;
  while (!sections && ReadWholeLine(stream, &line))
    sections =
        IsSectionLine(line, names::kStrProjectDescriptionsKeyword) || IsMemberSectionLine(line);
  std::fclose(stream);
  return sections;
}

void AddProjectMenuItems(int file_menu, int folder_menu) {
  const ProjectRecord* record = GetProjectRecord();
  if (!record) return;
  FileShell& shell = GetFileShell();
  int id = kFirstProjectMenuId;
  for (const std::string& member : record->members) {
    // Members beyond the id range get no menu entry.
    if (id > kLastProjectMenuId) break;
    if (IsFolder(member.c_str())) {
      std::string title;
      if (!GetSheetTable().windows->ReadLibraryTitle(member, &title)) title = member;
      shell.AddMenuCommand(folder_menu, id, title);
    } else {
      // A file without a header description, like a folder without a title, appears under its
      // path.
      const char* description = ReadFileHeaderValue(member.c_str());
      shell.AddMenuCommand(file_menu, id, description ? description : member);
    }
    // Both menus share one run of ids, so an id minus kFirstProjectMenuId is the member's index in
    // the record. For a file, a folder and a file, the file menu gets offsets 0 and 2 and the
    // folder menu gets 1. Skipping a member without counting it would break this.
    ++id;
  }
}
