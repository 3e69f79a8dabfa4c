// Test main for the programs that start the real program in-process. The program starts once
// per process (its model and windows are process-wide, as in the shipped program), so when a
// run selects several tests, each runs in a process of its own: the same program started again
// with a filter naming that test alone. A run of one test (as CTest starts each) stays in this
// process, on the offscreen platform when there is no display.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Shell-style match of `text` against `pattern` with '*' and '?', as test filters read.
bool GlobMatches(const char* pattern, const char* text) {
  if (*pattern == '\0') return *text == '\0';
  if (*pattern == '*')
    return GlobMatches(pattern + 1, text) || (*text && GlobMatches(pattern, text + 1));
  if (*text == '\0') return false;
  return (*pattern == '?' || *pattern == *text) && GlobMatches(pattern + 1, text + 1);
}

bool AnyPatternMatches(const std::string& patterns, const std::string& name) {
  size_t start = 0;
  while (start <= patterns.size()) {
    const size_t end = std::min(patterns.find(':', start), patterns.size());
    if (GlobMatches(patterns.substr(start, end - start).c_str(), name.c_str())) return true;
    start = end + 1;
  }
  return false;
}

// Whether the filter ("positive[-negative]", ':'-separated patterns) selects `name`.
bool FilterSelects(const std::string& filter, const std::string& name) {
  const size_t dash = filter.find('-');
  std::string positive = filter.substr(0, dash);
  if (positive.empty()) positive = "*";
  if (!AnyPatternMatches(positive, name)) return false;
  return dash == std::string::npos || !AnyPatternMatches(filter.substr(dash + 1), name);
}

std::vector<std::string> SelectedTests() {
  const std::string filter = GTEST_FLAG_GET(filter);
  const bool disabled_too = GTEST_FLAG_GET(also_run_disabled_tests);
  std::vector<std::string> selected;
  const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < tests.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(t);
      const std::string name = std::string(info.test_suite_name()) + "." + info.name();
      const bool disabled = std::strncmp(info.test_suite_name(), "DISABLED_", 9) == 0 ||
                            std::strncmp(info.name(), "DISABLED_", 9) == 0;
      if ((disabled_too || !disabled) && FilterSelects(filter, name)) selected.push_back(name);
    }
  }
  return selected;
}

// Runs `name` alone in a new process of this program, with the arguments this run was given
// that are left once the test flags are read; its exit status.
int RunAlone(const std::string& name, const std::vector<std::string>& arguments) {
  std::vector<std::string> child{"/proc/self/exe", "--gtest_filter=" + name};
  if (GTEST_FLAG_GET(also_run_disabled_tests)) child.push_back("--gtest_also_run_disabled_tests");
  child.insert(child.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : child) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  ::testing::InitGoogleTest(&argc, argv);
  const std::vector<std::string> selected = SelectedTests();
  if (selected.size() > 1 && !GTEST_FLAG_GET(list_tests)) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::vector<std::string> failed;
    for (const std::string& name : selected)
      if (RunAlone(name, arguments) != 0) failed.push_back(name);
    std::printf("[==========] %zu tests, each in a process of its own: %zu failed\n",
                selected.size(), failed.size());
    for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
    return failed.empty() ? 0 : 1;
  }
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
