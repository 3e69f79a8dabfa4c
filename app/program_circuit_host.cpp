#include "app/program_circuit_host.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

bool ProgramCircuitHost::LocateDataFile(const std::string& relative, std::string* path) {
  const std::string candidate = platform::JoinPath(start_folder_, relative);
  std::error_code error;
  if (!std::filesystem::is_regular_file(candidate, error)) return false;
  *path = candidate;
  return true;
}

void ProgramCircuitHost::ReportFileError(const std::string& file_name) {
  std::fprintf(stderr, "kestrane: cannot read %s\n", file_name.c_str());
}
