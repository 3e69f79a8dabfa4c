// The real program started as "kestrane --run FILE": the workspace's command-line part opens
// the file through Open and sets run mode 1 on its window through the command switch; the
// options file's grid reaches the circuit model.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_kernel.h"
#include "app/program/program_startup_services.h"
#include "app/session/session_lines.h"
#include "kb/circuit_host.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/line_cipher.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/valdris_bindings.h"

namespace {

namespace fs = std::filesystem;

const std::string kBuild = KESTRANE_BUILD_ROOT;

TEST(ProgramRunStart, TheRunSwitchSetsRunModeOneOnTheOpenedFile) {
  std::string pattern = (fs::temp_directory_path() / "kestrane-run-start-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path scratch = pattern;
  for (const char* sub : {"base", "config", "runtime"}) fs::create_directories(scratch / sub);
  fs::permissions(scratch / "runtime", fs::perms::owner_all);
  setenv("KESTRANE_HOME", (scratch / "base").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
  const fs::path saved_folder = fs::current_path();
  // A name holding "/x" is only a name.
  fs::create_directories(scratch / "x");
  fs::copy_file(kBuild + "/ct/demo.ct", scratch / "x/demo.ct");

  // The user's options: a grid of 8 units that moves snap to.
  {
    const LineCipher previous = SetLineCipher(ValdrisLineCipher());
    fs::create_directories(scratch / "base/misc");
    std::ofstream(scratch / "base/misc/Pelvane.opt", std::ios::binary)
        << session::HeaderLines("Optionen") << session::EncipherLine("Optionen/Raster 8 8 1 1");
    SetLineCipher(previous);
  }

  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService scoped(&boxes);
  ProgramStartupServices services;
  auto kernel = MakeProgramKernel();
  CKestraneApp app(services, *kernel);
  ASSERT_TRUE(
      app.InitInstance({"--run", (scratch / "x/demo.ct").string()}, kBuild + "/bin/kestrane"));
  ASSERT_EQ(app.MainFrame()->MdiArea()->subWindowList().size(), 1);
  const int row = FindSheetByName((scratch / "x/demo.ct").c_str());
  ASSERT_GT(row, 0);
  EXPECT_EQ(GetSheetRow(row)->run_word, 1);
  EXPECT_TRUE(boxes.asked().empty());
  EXPECT_EQ(GetCircuitHost().Options().grid_step_x, 8);
  EXPECT_TRUE(GetCircuitHost().Options().grid_snap);
  EXPECT_EQ(GetCircuitHost().Options().max_object_number, 16000);

  app.MainFrame()->RequestApplicationExit();
  app.MainFrame()->close();
  app.ExitInstance();
  fs::current_path(saved_folder);
  fs::remove_all(scratch);
}

}  // namespace
