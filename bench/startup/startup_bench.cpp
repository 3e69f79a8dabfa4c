// How long the program takes to start. In-process: start-up once with every kernel call timed,
// reported as counters in milliseconds; the store and the libraries' tables are built once a
// process, so each repetition runs in a process of its own (this program again, with
// --startup-phases-to=<file>). As a process: exec of the program on the demo circuit until its
// test hook closes it after the first paint (timed to that paint, when the hook writes its
// frame report), first on a fresh base folder (the base files are copied), then on the filled
// one. Goal: under half a second on two cores (taskset -c 0,1),
// so that the start feels immediate.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_kernel.h"
#include "app/program/program_startup_services.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kBuild = KESTRANE_BUILD_ROOT;

// The real kernel with every call's time added up by name.
class TimingKernel final : public ProgramKernel {
 public:
  explicit TimingKernel(ProgramKernel& inner) : inner_(inner) {}
  std::map<std::string, double> milliseconds;

  void InstallServices(const std::string& b, const std::string& s, CMainFrame* f) override {
    Time("services", [&] { inner_.InstallServices(b, s, f); });
  }
  void InitLanguage(int language) override {
    Time("language", [&] { inner_.InitLanguage(language); });
  }
  const char* MessageText(int number) override { return inner_.MessageText(number); }
  void InitSymbolTexts(const std::string& path) override {
    Time("symbol_texts", [&] { inner_.InitSymbolTexts(path); });
  }
  bool InitKnowledgeBase() override {
    bool ok = false;
    Time("store", [&] { ok = inner_.InitKnowledgeBase(); });
    return ok;
  }
  void ExecuteKbCommand(const char* line) override {
    Time("kb_commands", [&] { inner_.ExecuteKbCommand(line); });
  }
  int SeedKnowledgeBase() override {
    int result = 0;
    Time("seeding", [&] { result = inner_.SeedKnowledgeBase(); });
    return result;
  }
  int LoadSymbolPortTable() override {
    int result = 0;
    Time("port_table", [&] { result = inner_.LoadSymbolPortTable(); });
    return result;
  }
  int ClearExchangeData() override { return inner_.ClearExchangeData(); }
  void OpenWorkspaceFromMisc(const std::vector<std::string>& files, int open_files,
                             CMainFrame* frame) override {
    Time("workspace", [&] { inner_.OpenWorkspaceFromMisc(files, open_files, frame); });
  }
  void OpenWorkspace(const std::vector<std::string>& files, CMainFrame* frame) override {
    inner_.OpenWorkspace(files, frame);
  }
  void ShutDown() override { inner_.ShutDown(); }

 private:
  template <class F>
  void Time(const char* name, F&& call) {
    const auto start = Clock::now();
    call();
    milliseconds[name] += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  ProgramKernel& inner_;
};

std::string Scratch() {
  std::string pattern = (fs::temp_directory_path() / "kestrane-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The child's part: start-up once, each phase's milliseconds written to `out` as name and value
// lines; false when the start failed.
bool RunStartupPhases(const std::string& out) {
  const std::string scratch = Scratch();
  setenv("KESTRANE_HOME", (scratch + "/base").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
  const fs::path saved = fs::current_path();
  bool started = false;
  {
    ProgramStartupServices services;
    auto real = MakeProgramKernel();
    TimingKernel kernel(*real);
    CKestraneApp app(services, kernel);
    const auto start = Clock::now();
    started = app.InitInstance({kBuild + "/ct/demo.ct"}, kBuild + "/bin/kestrane");
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::ofstream file(out);
    for (const auto& [name, ms] : kernel.milliseconds) file << name << "_ms " << ms << "\n";
    file << "init_instance_ms " << total << "\n";
    app.MainFrame()->RequestApplicationExit();
    app.MainFrame()->close();
    app.ExitInstance();
  }
  fs::current_path(saved);
  fs::remove_all(scratch);
  return started;
}

// Runs `argv` with the environment of this process; true when it ended with status 0.
bool Spawn(std::vector<std::string> args, char** env) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupPhasesInProcess(benchmark::State& state) {
  const std::string scratch = Scratch();
  const std::string out = scratch + "/phases";
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (auto _ : state) {
    fs::remove(out);
    if (!Spawn({self, "--startup-phases-to=" + out}, environ)) {
      state.SkipWithError("start-up failed");
      break;
    }
    std::ifstream file(out);
    std::string name;
    double ms = 0.0;
    while (file >> name >> ms) {
      state.counters[name] = ms;
      if (name == "init_instance_ms") state.SetIterationTime(ms / 1000.0);
    }
  }
  fs::remove_all(scratch);
}
// Once a process: each repetition starts a process of its own.
BENCHMARK(BM_StartupPhasesInProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Milliseconds from the exec to the first paint (the test hook writes its frame report then)
// and to the end of the process; negative when the program did not paint or end with 0.
struct ProgramRun {
  double painted_ms = -1.0;
  double ended_ms = -1.0;
};

// Runs the program on the demo with the hook reporting and closing it after the first paint.
ProgramRun RunProgramOnce(const std::string& scratch) {
  ProgramRun run;
  const std::string hook = scratch + "/steps";
  const std::string painted = "painted";
  fs::remove(scratch + "/" + painted);
  std::ofstream(hook) << "report " << scratch << "/" << painted << "\nclose\n";
  std::vector<std::string> env_strings = {
      "KESTRANE_HOME=" + scratch + "/base", "XDG_CONFIG_HOME=" + scratch + "/config",
      "XDG_RUNTIME_DIR=" + scratch,         "HOME=" + scratch,
      "QT_QPA_PLATFORM=offscreen",          "KESTRANE_TEST_HOOK=" + hook};
  if (const char* path = std::getenv("PATH")) env_strings.push_back(std::string("PATH=") + path);
  std::vector<char*> env;
  for (std::string& entry : env_strings) env.push_back(entry.data());
  env.push_back(nullptr);
  // The report's file is seen the moment it is written, without polling the folder.
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, scratch.c_str(), IN_CLOSE_WRITE) < 0) {
    if (watch >= 0) close(watch);
    return run;
  }
  std::string program = kBuild + "/bin/kestrane";
  std::string demo = kBuild + "/ct/demo.ct";
  char* argv[] = {program.data(), demo.data(), nullptr};
  const auto start = Clock::now();
  auto since = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data()) != 0) {
    close(watch);
    return run;
  }
  double painted_ms = -1.0;
  int status = 0;
  bool ended = false;
  while (!ended) {
    pollfd fd{watch, POLLIN, 0};
    if (poll(&fd, 1, 100) > 0) {
      alignas(inotify_event) char buffer[4096];
      const ssize_t length = read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && painted == event->name && painted_ms < 0) painted_ms = since();
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  run.ended_ms = since();
  close(watch);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) run.painted_ms = painted_ms;
  return run;
}

// The time is the exec to the first paint; the process's end (after the close writes the
// settings) is a counter.
void BM_ExecToFirstPaint(benchmark::State& state) {
  const bool fresh_base = state.range(0) == 0;
  const std::string scratch = Scratch();
  if (!fresh_base && RunProgramOnce(scratch).painted_ms < 0)
    state.SkipWithError("the program failed");
  double ended_ms = 0.0;
  for (auto _ : state) {
    if (fresh_base) fs::remove_all(scratch + "/base");
    const ProgramRun run = RunProgramOnce(scratch);
    if (run.painted_ms < 0) {
      state.SkipWithError("the program failed");
      break;
    }
    state.SetIterationTime(run.painted_ms / 1000.0);
    ended_ms += run.ended_ms;
  }
  state.counters["to_exit_ms"] = benchmark::Counter(ended_ms, benchmark::Counter::kAvgIterations);
  fs::remove_all(scratch);
}
BENCHMARK(BM_ExecToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string child_flag = "--startup-phases-to=";
  if (argc == 2 && std::string(argv[1]).rfind(child_flag, 0) == 0) {
    QApplication app(argc, argv);
    return RunStartupPhases(std::string(argv[1]).substr(child_flag.size())) ? 0 : 1;
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
