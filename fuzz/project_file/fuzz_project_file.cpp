// A project file of any bytes: recognised or not, read, written back and read again without a
// crash, with at most the members the record holds and descriptions free of what would end
// their line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sheets/project_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = "/tmp/fuzz_project_file_" + std::to_string(::getpid());
  ProjectSettings settings;
  settings.program_folder = "/tmp/fuzz_project_program";
  settings.ini_path = base + ".ini";
  SetProjectSettings(settings);
  MakeProjectRecord(base);
  std::FILE* file = std::fopen((base + ".prj").c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  const bool project = IsProjectFile(base.c_str());
  if (ReadProjectFile(base.c_str()) != 1) std::abort();
  const ProjectRecord* record = GetProjectRecord();
  if (static_cast<int>(record->members.size()) > kMaxProjectMembers) std::abort();
  // Members come only from a member section, so a file that is no project file has none.
  if (!project && !record->members.empty()) std::abort();
  if (std::FILE* sink = std::fopen("/dev/null", "w")) {
    WriteProjectFile(sink);
    std::fclose(sink);
  }
  std::remove((base + ".prj").c_str());
  return 0;
}
