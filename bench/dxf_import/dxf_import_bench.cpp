// File > DXF Import as a user runs it, in the real program started once in-process on the
// offscreen platform: the timed span runs from the menu command to the first paint of the new
// window that shows the drawing. The file dialog and the import dialog are answered at once
// (name given, OK on the offered values), so the span is the program's own work. Two drawings
// written here, a small one (about 8 KB) and a large one (about 800 KB): the small one's time is
// what an import costs whatever the file, the difference what grows with the file. After each
// import its window is closed unsaved, outside the timed span. Goal: the large one under half
// a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/file_commands/file_commands.h"
#include "app/file_commands/testing/file_command_services_defaults.h"
#include "app/program/program_startup_services.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_kernel.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_runner.h"
#include "platform/message_box.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWaitMs = 60000;

// A drawing of `lines` LINE entities on a few layers, with the extents in its header.
std::string WriteDrawing(const fs::path& path, int lines) {
  std::ofstream out(path);
  out << "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0.0\n20\n0.0\n9\n$EXTMAX\n10\n200.0\n20\n150.0\n"
         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < lines; ++i) {
    const double x = (i % 100) * 2.0, y = (i / 100 % 75) * 2.0;
    out << "0\nLINE\n8\nL" << i % 4 << "\n10\n"
        << x << "\n20\n"
        << y << "\n11\n"
        << x + 1.5 << "\n21\n"
        << y + 1.5 << "\n";
  }
  out << "0\nENDSEC\n0\nEOF\n";
  return path.string();
}

// The program's file services with the file dialog answering the drawing's name.
class NamedFile final : public file_commands::testing::FileCommandServicesDefaults {
 public:
  explicit NamedFile(FileCommandServices* program) : program_(program) {}
  bool AskFileName(const FileDialogRequest&, std::string* chosen) override {
    *chosen = name;
    return true;
  }
  int AskMessage(int number, const std::string& file, int sheet, unsigned flags) override {
    return program_->AskMessage(number, file, sheet, flags);
  }
  std::string BaseFolder() override { return program_->BaseFolder(); }
  bool BackupCopiesEnabled() override { return program_->BackupCopiesEnabled(); }
  std::optional<std::string> ReadIniValue(const std::string& section,
                                          const std::string& key) override {
    return program_->ReadIniValue(section, key);
  }
  PictureReading MeasurePicture(const std::string& path, PictureKind kind, int* width,
                                int* height) override {
    return program_->MeasurePicture(path, kind, width, height);
  }
  void SetPictureKind(int row, int kind) override { program_->SetPictureKind(row, kind); }
  int ImportDxfIntoSheet(int row, const std::string& path) override {
    return program_->ImportDxfIntoSheet(row, path);
  }
  int StartProgram(const std::vector<std::string>& arguments) override {
    return program_->StartProgram(arguments);
  }
  void ShowStatusText(int number) override { program_->ShowStatusText(number); }
  int WriteSettingsFile() override { return program_->WriteSettingsFile(); }
  void ReportFileError(const std::string& file) override { program_->ReportFileError(file); }
  std::string name;

 private:
  FileCommandServices* program_;
};

// Every box answered No: the close of an imported, unsaved drawing saves nothing.
class AnswerNo final : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned flags) override {
    return (flags & platform::kMbNo) != 0 ? platform::kIdNo : platform::FirstButtonAnswer(flags);
  }
};

// Runs the event loop until `done` holds; false after the wait.
template <class Done>
bool Until(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > kWaitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

struct Program {
  fs::path scratch;
  std::string small, large;
  ProgramStartupServices services;
  std::unique_ptr<ProgramKernel> kernel;
  std::unique_ptr<CKestraneApp> app;
  std::unique_ptr<NamedFile> files;
  AnswerNo no;
  bool started = false;

  Program() {
    std::string pattern = (fs::temp_directory_path() / "kestrane-dxf-import-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    scratch = pattern;
    for (const char* sub : {"base", "config", "runtime", "home", "work"})
      fs::create_directories(scratch / sub);
    fs::permissions(scratch / "runtime", fs::perms::owner_all);
    setenv("KESTRANE_HOME", (scratch / "base").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
    setenv("HOME", (scratch / "home").c_str(), 1);
    small = WriteDrawing(scratch / "work" / "small.dxf", 200);
    large = WriteDrawing(scratch / "work" / "large.dxf", 20000);
    // The import needs a circuit window to start from: the demo's.
    const fs::path demo = scratch / "work" / "demo.ct";
    fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/demo.ct", demo);
    kernel = MakeProgramKernel();
    app = std::make_unique<CKestraneApp>(services, *kernel);
    started =
        app->InitInstance({demo.string()}, std::string(KESTRANE_BUILD_ROOT) + "/bin/kestrane") &&
        Until([this] { return Windows() == 1; });
    if (!started) return;
    files = std::make_unique<NamedFile>(&GetFileCommandServices());
    SetFileCommandServices(files.get());
    platform::SetMessageBoxService(&no);
    // The import dialog confirmed on the values it offers.
    SetDialogRunner([](DialogLogic&) { return 1; });
  }
  ~Program() {
    if (app) {
      app->MainFrame()->RequestApplicationExit();
      app->MainFrame()->close();
      app->ExitInstance();
    }
    app.reset();
    kernel.reset();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  }
  int Windows() const {
    return static_cast<int>(app->MainFrame()->MdiArea()->subWindowList().size());
  }
};

// Made in main, after the application object and before the benchmarks.
Program* g_program = nullptr;

void BM_DxfImportToFirstPaint(benchmark::State& state) {
  Program& program = *g_program;
  if (!program.started) {
    state.SkipWithError("the program did not start");
    return;
  }
  CMainFrame& frame = *program.app->MainFrame();
  program.files->name = state.range(0) == 0 ? program.small : program.large;
  for (auto _ : state) {
    const int before = program.Windows();
    const auto start = Clock::now();
    // As a click on File > DXF Import hands it to the frame.
    frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdDxfImport);
    SheetView* view = nullptr;
    const bool painted = Until([&] {
      if (program.Windows() <= before) return false;
      QMdiSubWindow* window = frame.MdiArea()->subWindowList().back();
      view = qobject_cast<SheetView*>(window->widget());
      return view != nullptr && view->Painted();
    });
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!painted) {
      state.SkipWithError("the imported drawing was not painted");
      return;
    }
    frame.MdiArea()->subWindowList().back()->close();
    if (!Until([&] { return program.Windows() == before; })) {
      state.SkipWithError("the imported drawing's window did not close");
      return;
    }
  }
  state.counters["file_kb"] = static_cast<double>(fs::file_size(program.files->name)) / 1024.0;
}
// Arg 0: the small drawing; 1: the large one.
BENCHMARK(BM_DxfImportToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  {
    Program program;
    g_program = &program;
    benchmark::RunSpecifiedBenchmarks();
    g_program = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
