#pragma once
// Projects: a group of circuit files, component-library folders and other files with three
// description lines, kept in the project file "<base>.prj" and, when packing is switched on,
// in the archive "<base>.cta" (project_archive.h).
//
// Stored names: a member below the program folder is stored relative to it, beginning with
// "\"; reading puts the program folder back in front. '\' is read as a separator.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kMaxProjectMembers = 1023;
inline constexpr int kFirstProjectMenuId = 9510;
inline constexpr int kLastProjectMenuId = 9899;
inline constexpr int kProjectKeywordLength = 13;

struct ProjectRecord {
  std::string base_name;             // project path without its 4-character extension
  std::vector<std::string> members;  // full paths, in file order
  std::optional<std::string> descriptions[3];
  int reset_word = -1;            // -1 after every read or write of the member list
  int current_member = -1;        // the member the event hub last opened
  bool member_highlight = false;  // the event hub highlights members of the project
};

// Where project files live and what they read.
struct ProjectSettings {
  std::string program_folder = ".";  // members below it are stored relative
  std::string ini_path;              // the program's settings file
  std::string ini_section = "Kestrane";
  // Absolute stored names are unpacked below this folder ("/" in the program).
  std::string archive_root = "/";
};

void SetProjectSettings(const ProjectSettings& settings);
const ProjectSettings& GetProjectSettings();

// The open project; null while none was ever made.
ProjectRecord* GetProjectRecord();
// The shell's new-project command: the record (kept when one exists) gets the base name and
// no members or descriptions.
ProjectRecord& MakeProjectRecord(const std::string& base_name);
// Drops the record: for tests.
void ResetProjectRecord();

// On only when the ini value reads as the integer 1 ("01" counts, "yes" does not).
bool IsProjectOptionOn(const char* key);
inline constexpr char kCompactProjectKey[] = "COMPACT_PROJECT";
inline constexpr char kRemoveProjectFilesKey[] = "REMOVE_PROJECT_FILES";

enum class ProjectMemberKind { kCircuit, kLibraryFolder, kOtherFile };
ProjectMemberKind GetProjectMemberKind(const std::string& member);
// The name as the project file stores it, and the full path of a stored name.
std::string StoredMemberName(const std::string& member);
std::string MemberPathOfStoredName(const std::string& stored);

// Writes descriptions and members of the project; 0 without file or project, or when a write
// fell short.
int WriteProjectFile(std::FILE* stream);
// The same, replacing "<base>.prj" whole or not at all; 0 when it could not be saved.
int SaveProjectFile();
// Writes the open sheets as the member sections and makes them the project's members.
int WriteProjectMemberList(std::FILE* stream);
// Reads "<base>.prj" of the base name into the project: 1 when read; 0 without project record
// or file (the members stay cleared).
int ReadProjectFile(const char* base_name);
// Whether "<base>.prj" of the base name reads and holds at least one section keyword: every
// project file written holds them, so a file without any is no project file (or a damaged one).
bool IsProjectFile(const char* base_name);
// One menu entry per member (at most the ids up to kLastProjectMenuId): folders in the folder
// menu under their library title, files in the file menu under their first description.
void AddProjectMenuItems(int file_menu, int folder_menu);
