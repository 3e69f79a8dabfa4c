// The DXF export of the demo turned a quarter at a time through Edit > Rotate, in the real
// program started in-process on the offscreen platform and exported through File > DXF export,
// read by ezdxf: every component drawn from a table symbol is inserted where the sheet draws it
// (its block's origin on the painter's drawing origin, turned by the component's angle, at the
// sheet's scale) within half a drawing unit, and every wire ends on the middle of a port.
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/symbol_frame.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "tests/app_dxf_import/ezdxf_sheet_geometry.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/component_state.h"
#include "view/dxf_export.h"
#include "view/shown_symbol.h"
#include "view/table_symbol.h"

namespace {

namespace fs = std::filesystem;

using DxfExportTurnedWindowTest = program_window_test::ProgramWindowTest;
using ezdxf_sheet::Drawing;
using ezdxf_sheet::ReadWithEzdxf;
using program_window_test::Click;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;

constexpr double kOnIt = 0.5;  // DXF units

TEST_F(DxfExportTurnedWindowTest, TurnedComponentsAreInsertedWhereTheSheetDrawsThem) {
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

  for (int turn = 90; turn <= 360; turn += 90) {
    SCOPED_TRACE("turned " + std::to_string(turn));
    ASSERT_TRUE(Click(frame, names::kCmdSelectAll));
    ASSERT_TRUE(Click(frame, names::kCmdRotate90));
    const std::string exported =
        (scratch_ / "work" / ("turned_" + std::to_string(turn) + ".dxf")).string();
    dialogs.names = {exported};
    ASSERT_TRUE(Click(frame, names::kCmdDxfExport));
    WAIT_UNTIL(fs::is_regular_file(exported) && fs::file_size(exported) > 0);
    fs::copy_file(exported, KESTRANE_TEST_OUTPUT "/dxf_turned_" + std::to_string(turn) + ".dxf",
                  fs::copy_options::overwrite_existing);
    const Drawing d = ReadWithEzdxf(exported);
    ASSERT_TRUE(d.errors.empty()) << d.errors.front();

    // Sheet units to DXF units as the wires are written: y turned over the rounded extent.
    int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    ASSERT_TRUE(GetSheetExtents(row, &xmin, &ymin, &xmax, &ymax, MeasureExportTextWidth, false,
                                false, false));
    RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
    const double flip = static_cast<double>(ymin) + ymax;
    auto dxf_x = [](double x) { return (x - 10240) / 4096; };
    auto dxf_y = [&](double y) { return (flip - y + 10240) / 4096; };

    int checked = 0;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (!o || o->sheet_row != row || !IsFramedObject(o) || SymbolFrameObject(o)) continue;
      const char* shown = view::ShownSymbolName(o, row);
      const SymbolPortRecord* record = shown ? FindSymbolPortEntry(shown) : nullptr;
      if (!record || !d.placements.count(record->name)) continue;
      ComponentFrame f;
      f.object = o;
      f.x = o->box[0];
      f.y = o->box[1];
      f.half_width = (o->box[2] - o->box[0]) / 2;
      f.half_height = (o->box[3] - o->box[1]) / 2;
      f.angle = kb::ReadSlot<int>(o, PredefinedSymbol(names::kSymAngle)).value_or(0);
      ASSERT_EQ(f.angle % 360, turn % 360) << o->name;
      const platform::Point origin = view::SymbolOrigin(f, *record, 100);
      const double x = dxf_x(origin.x), y = dxf_y(origin.y);
      ++checked;
      const auto [first, last] = d.placements.equal_range(record->name);
      std::string found;
      bool on_it = false;
      for (auto it = first; it != last && !on_it; ++it) {
        const Drawing::Placement& p = it->second;
        on_it = std::hypot(p.x - x, p.y - y) <= kOnIt &&
                std::fmod(p.rotation + 360, 360) == turn % 360 && p.xscale == 1 && p.yscale == 1;
        found += " (" + std::to_string(p.x) + " " + std::to_string(p.y) + " at " +
                 std::to_string(p.rotation) + ")";
      }
      EXPECT_TRUE(on_it) << o->name << ": " << record->name << " drawn from (" << x << " " << y
                         << "), inserted at" << found;
    }
    EXPECT_GE(checked, 7);

    // Each wire ends on the middle of a port the sheet draws.
    std::vector<std::pair<double, double>> ports;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (!o || o->sheet_row != row || !IsFramedObject(o)) continue;
      for (KbObject* port :
           kb::ReadSlotElements<KbObject*>(o, PredefinedSymbol(names::kSymPortList))) {
        if (!port) continue;
        ports.emplace_back(dxf_x((static_cast<double>(port->box[0]) + port->box[2]) / 2),
                           dxf_y((static_cast<double>(port->box[1]) + port->box[3]) / 2));
      }
    }
    ASSERT_EQ(d.wires.size(), 6u);
    for (const auto& wire : d.wires) {
      for (const auto& end : {wire.front(), wire.back()}) {
        double nearest = 1e9;
        for (const auto& [px, py] : ports)
          nearest = std::min(nearest, std::hypot(px - end.first, py - end.second));
        EXPECT_LE(nearest, kOnIt) << "a wire ends at (" << end.first << " " << end.second << ")";
      }
    }
  }
  SetFileCommandServices(program);
}

}  // namespace
