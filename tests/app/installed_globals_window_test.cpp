// The program's start-up installs every service the model, the views and the shell reach
// through a global: none is left at its do-nothing default once the program shows its window.
#include <QApplication>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/program/installed_globals.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

using InstalledGlobalsWindowTest = program_window_test::ProgramWindowTest;

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(InstalledGlobalsWindowTest, StartUpInstallsEveryGlobal) {
  std::map<std::string, const void*> defaults;
  for (const InstalledGlobal& global : InstalledGlobals()) defaults[global.name] = global.current();
  ASSERT_GE(defaults.size(), 15u);

  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  for (const InstalledGlobal& global : InstalledGlobals())
    EXPECT_NE(global.current(), defaults[global.name]) << global.name << " left at its default";

  CMainFrame& frame = *app_->MainFrame();
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
