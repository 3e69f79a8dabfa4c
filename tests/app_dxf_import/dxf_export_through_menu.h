#pragma once
// A sheet exported the way a user exports it, File > DXF Export with the file dialog answered,
// and read back by ezdxf: the file, the window's grab and ezdxf's own drawing of the file stay
// in the test output for a look.
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/file_commands/file_commands.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "tests/app_dxf_import/ezdxf_sheet_geometry.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/view/ezdxf_audit_run.h"

// Exports the active sheet to `exported` and reads it into `drawing`; `name` names what is
// kept ("dxf_<name>_export.dxf", "dxf_<name>_screen.png", "dxf_<name>_ezdxf.png"). Fails the
// test (fatally) where the export or ezdxf's reading fails.
inline void ExportThroughMenuAndRead(CMainFrame& frame,
                                     program_window_test::ScriptedDialogs& dialogs,
                                     const std::string& exported, const std::string& name,
                                     ezdxf_sheet::Drawing* drawing) {
  namespace fs = std::filesystem;
  dialogs.names = {exported};
  ASSERT_TRUE(program_window_test::Click(frame, names::kCmdDxfExport));
  WAIT_UNTIL(fs::is_regular_file(exported) && fs::file_size(exported) > 0);
  const std::string kept = std::string(KESTRANE_TEST_OUTPUT) + "/dxf_" + name;
  fs::copy_file(exported, kept + "_export.dxf", fs::copy_options::overwrite_existing);
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(kept + "_screen.png")));
  *drawing = ezdxf_sheet::ReadWithEzdxf(exported);
  ASSERT_TRUE(drawing->errors.empty()) << drawing->errors.front();
  const EzdxfAudit drawn =
      RunReader("/usr/bin/python3 " KESTRANE_EZDXF_DRAW " " + exported + " " + kept + "_ezdxf.png");
  EXPECT_EQ(drawn.status, 0) << drawn.text;
}
