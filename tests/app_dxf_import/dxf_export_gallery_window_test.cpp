// The gallery of component states exported from the real program started in-process on the
// offscreen platform through File > DXF export, read by ezdxf: each cylinder's piston, rod and
// spring drawn inside it as the sheet draws them, and no designation the sheet does not show.
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "platform/testing/scripted_message_box.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "tests/app_dxf_import/dxf_export_through_menu.h"
#include "tests/app_dxf_import/ezdxf_sheet_geometry.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/view/ezdxf_audit_run.h"
#include "view/component_state.h"
#include "view/dxf_export.h"

namespace {

namespace fs = std::filesystem;

using DxfExportGalleryWindowTest = program_window_test::ProgramWindowTest;
using ezdxf_sheet::Drawing;
using ezdxf_sheet::ReadWithEzdxf;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;

TEST_F(DxfExportGalleryWindowTest, CylindersKeepTheirPistonsAndOnlyShownNamesAreWritten) {
  const std::string gallery = (scratch_ / "work" / "gallery.ct").string();
  fs::copy_file(std::string(KESTRANE_BUILD_ROOT) + "/ct/gallery.ct", gallery);
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({gallery}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(gallery.c_str());
  ASSERT_GT(row, 0);
  ASSERT_NE(ShownView(frame, row), nullptr);
  const std::string exported = (scratch_ / "work" / "gallery.dxf").string();
  Drawing d;
  ExportThroughMenuAndRead(frame, dialogs, exported, "gallery", &d);
  SetFileCommandServices(program);
  if (HasFatalFailure()) return;

  // The sheet shows no designation of a switched position, a cylinder or a gauge.
  for (const auto& [text, box] : d.texts)
    for (const char* unshown : {"1V2", "1V3", "1A", "2A", "3A", "4A", "0Z1"})
      EXPECT_NE(text, unshown) << "a designation the sheet does not show";

  // Each cylinder drawn from a table symbol moves a piston with its rod inside it, a spring
  // cylinder its spring too: lines of the drawing that lie on the cylinder, not its symbol's.
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  ASSERT_TRUE(GetSheetExtents(row, &xmin, &ymin, &xmax, &ymax, MeasureExportTextWidth, false, false,
                              false));
  RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
  const double flip = static_cast<double>(ymin) + ymax;
  int cylinders = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || ComponentDrawKind(o) != kDrawKindCylinder) continue;
    const int angle = kb::ReadSlot<int>(o, PredefinedSymbol(names::kSymAngle)).value_or(0);
    if (angle % 90 != 0) continue;  // a slanted box is no box to count in
    ++cylinders;
    // The cylinder's box and the rod's reach beyond it, in DXF units.
    const ezdxf_sheet::Box on{
        (o->box[0] - 10240.0) / 4096 - 5, (flip - o->box[3] + 10240) / 4096 - 5,
        (o->box[2] - 10240.0) / 4096 + 5, (flip - o->box[1] + 10240) / 4096 + 5};
    int lines = 0;
    for (const auto& [a, b] : d.lines)
      if (on.DistanceTo(a.first, a.second) == 0 && on.DistanceTo(b.first, b.second) == 0) ++lines;
    const bool spring = IsInstanceOf(o, "SpringCylinder") != 0;
    EXPECT_GE(lines, spring ? 10 : 3) << o->name << " at " << angle;
  }
  EXPECT_GE(cylinders, 7);
}

}  // namespace
