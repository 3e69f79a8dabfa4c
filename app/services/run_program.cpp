/*
 * Launches an outside program with posix_spawnp and hands its process id to a detached thread that
 * waits for it, so the caller goes on at once.
 */
#include "app/services/run_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

int RunProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) return 0;
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp reads the list up to this null.
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return kProgramNotStarted;
  }
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return kProgramStarted;
}
