/*
 * Registers a step that holds the script until a path exists or the time runs out, and goes on
 * either way.
 */
#include "app/test_hook/file_wait_hook_step.h"

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/test_hook/test_hook.h"

namespace {

constexpr int kFileWaitMs = 30000;

void RunFileWaitStep(CMainFrame*, const std::string& path, std::function<void()> go_on) {
  auto there = [path] {
    std::error_code error;
    // With an error_code this does not throw; a failed lookup counts as absent.
    return std::filesystem::exists(path, error);
  };
  WaitForTestHookCondition(there, kFileWaitMs, [go_on](bool) { go_on(); });
}

}  // namespace

void AddFileWaitHookStep() { AddTestHookWaitingStep("wait_file", &RunFileWaitStep); }
