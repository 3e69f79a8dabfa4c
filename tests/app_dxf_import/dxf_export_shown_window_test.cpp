// The DXF export of the demo as the sheet shows it, in the real program started in-process on
// the offscreen platform and exported through File > DXF export. ezdxf reads the file as it
// stands and draws it (its drawing add-on, kept as a PNG beside the program's grab); every
// symbol lies on the component the sheet draws it for, within 3 units, where its wires end;
// no two labels overlap, as none do on screen; each wire is a polyline without repeated points.
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/file_commands/file_commands.h"
#include "app/program/sheet_view.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "tests/app_dxf_import/dxf_export_through_menu.h"
#include "tests/app_dxf_import/ezdxf_sheet_geometry.h"
#include "tests/view/ezdxf_audit_run.h"
#include "view/dxf_export.h"
#include "view/shown_symbol.h"

namespace {

namespace fs = std::filesystem;

using DxfExportShownWindowTest = program_window_test::ProgramWindowTest;
using ezdxf_sheet::Box;
using ezdxf_sheet::Drawing;
using ezdxf_sheet::ReadWithEzdxf;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;

constexpr double kNear = 3.0;  // DXF units

TEST_F(DxfExportShownWindowTest, TheDemoIsExportedAsTheSheetDrawsIt) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  ASSERT_NE(ShownView(frame, row), nullptr);

  const std::string exported = (scratch_ / "work" / "demo.dxf").string();
  Drawing d;
  ExportThroughMenuAndRead(frame, dialogs, exported, "demo", &d);
  SetFileCommandServices(program);
  if (HasFatalFailure()) return;

  // The sheet's frame in DXF units, as the wires are written: y turned over the rounded extent.
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  ASSERT_TRUE(GetSheetExtents(row, &xmin, &ymin, &xmax, &ymax, MeasureExportTextWidth, false, false,
                              false));
  RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
  const double flip = static_cast<double>(ymin) + ymax;
  auto in_dxf = [&](const int* b) {
    return Box{(b[0] - 10240.0) / 4096, (flip - b[3] + 10240) / 4096, (b[2] - 10240.0) / 4096,
               (flip - b[1] + 10240) / 4096};
  };

  // Each component's symbol, by the name it shows, lies on the component's box.
  int symbols = 0;
  std::vector<Box> components;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || !IsFramedObject(o)) continue;
    const char* shown = view::ShownSymbolName(o, row);
    if (!shown) continue;
    ++symbols;
    const Box expected = in_dxf(o->box);
    components.push_back(expected);
    const auto [first, last] = d.inserts.equal_range(shown);
    std::string found;
    bool on_it = false;
    for (auto it = first; it != last && !on_it; ++it) {
      on_it = it->second.Within(expected, kNear);
      found += " (" + std::to_string(it->second.x1) + " " + std::to_string(it->second.y1) + ")";
    }
    EXPECT_TRUE(on_it) << shown << " drawn at (" << expected.x1 << " " << expected.y1
                       << "), inserted at" << found;
  }
  EXPECT_GE(symbols, 9);

  // Every wire runs from a symbol to a symbol, without a point written twice in a row.
  ASSERT_EQ(d.wires.size(), 6u) << "the demo's six wires";
  for (const auto& wire : d.wires) {
    ASSERT_GE(wire.size(), 2u);
    for (std::size_t k = 1; k < wire.size(); ++k) EXPECT_NE(wire[k], wire[k - 1]);
    for (const auto& end : {wire.front(), wire.back()}) {
      double nearest = 1e9;
      for (const Box& c : components)
        nearest = std::min(nearest, c.DistanceTo(end.first, end.second));
      EXPECT_LE(nearest, kNear) << "a wire ends at (" << end.first << " " << end.second << ")";
    }
  }

  // Every block holds something: an object that draws nothing of its own gets none.
  for (const auto& [name, entities] : d.blocks) EXPECT_GT(entities, 0) << "empty block " << name;
  EXPECT_GE(d.blocks.size(), 8u);

  // The cylinder's designation, which the sheet does not show, is not written beside S2.
  for (const auto& [text, box] : d.texts) EXPECT_NE(text, "1A");

  // No two labels overlap: on screen none do.
  ASSERT_GE(d.texts.size(), 8u);
  for (std::size_t a = 0; a < d.texts.size(); ++a) {
    for (std::size_t b = a + 1; b < d.texts.size(); ++b) {
      EXPECT_FALSE(d.texts[a].second.Overlaps(d.texts[b].second))
          << d.texts[a].first << " overlaps " << d.texts[b].first;
    }
  }
}

}  // namespace
