// The sheet painter on a few objects made from the input: each object takes its class, box,
// layer, mark and slot values (angles, sizes, states, designations, parts-list rows) from the
// bytes, and the sheet is painted in every mode onto a recording device.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kb/kb_command.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "view/component_state.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"
#include "view/symbol_paint_options.h"

namespace {

constexpr int kRow = 2;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  int Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Int() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint32_t>(Byte());
    return static_cast<int>(v);
  }
  std::string Text() {
    std::string s;
    for (int n = Byte() % 24; n > 0; --n) {
      const int c = Byte();
      s.push_back(c == 0 || c == ')' || c == '\n' ? 'x' : static_cast<char>(c));
    }
    return s.empty() ? "t" : s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void Command(const std::string& line) { ExecuteKbCommand(line.c_str()); }

const char* Str(int index) { return names::StringTableText(index); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  platform::testing::ScriptedMessageBox boxes;
  platform::MessageBoxService* previous = platform::SetMessageBoxService(&boxes);
  InitKnowledgeBase();
  ResetSheetTable();
  GetSheetTable().rows.resize(4);
  Input in(data, size);
  SheetRow& row = GetSheetTable().rows[kRow];
  row.name = "fuzz";
  row.type = in.Byte() % 11;
  row.run_state = in.Byte() % 3 == 0 ? kRunRunning : 0;
  row.flags = in.Byte();
  for (int& option : row.view_options) option = in.Byte() % 2 ? in.Int() : 0;
  row.paper_format = in.Byte() % 8;
  row.page_value = in.Byte() % 2;
  row.page_third = in.Byte() % 2;
  row.paper_width_mm = in.Int();
  row.paper_height_mm = in.Int();
  row.last_use_clock = in.Int();
  row.warnings_shown = in.Byte() % 2;

  const char* classes[] = {
      "rechteck",        "Leitung",         "Connection",      "Triconnection",   "TEXT",
      "CAD_RECT",        "CAD_ELLIPSE",     "PART_LIST",       "DIAGRAM",         DrawKindClass(2),
      DrawKindClass(3),  DrawKindClass(9),  DrawKindClass(15), DrawKindClass(22), DrawKindClass(25),
      DrawKindClass(28), DrawKindClass(31), DrawKindClass(7)};
  for (const char* c : classes) Command(std::string("OCO(") + c + " [])");
  for (int n = 0; n < 8 && !in.empty(); ++n) {
    const std::string name = "o" + std::to_string(n);
    Command("OCI(" + name + " [" + classes[in.Byte() % (sizeof classes / sizeof *classes)] + "])");
    KbObject* o = FindObject(name.c_str());
    if (!o) continue;
    o->sheet_row = kRow;
    for (int& b : o->box) b = in.Int();
    o->mark = in.Byte() % 5;
    o->circuit_word_b = in.Byte() % 40;
    char line[256];
    std::snprintf(line, sizeof line, "OSV(%s %s INT %d)", name.c_str(),
                  PredefinedSymbol(names::kSymDrawType), in.Byte() % 6);
    Command(line);
    for (int k = in.Byte() % 8; k > 0; --k) {
      const int which = in.Byte() % 10;
      const int slots[] = {names::kStrStartAngleSlot, names::kStrEndAngleSlot,
                           names::kStrTextSizeSlot,   names::kStrValueSlot,
                           names::kStrCounterSlot,    names::kStrDisplayValueSlot,
                           names::kStrWarningSlot,    names::kStrColourSlot,
                           names::kStrPartsRowsSlot,  names::kStrDesignationSlot};
      const char* slot = Str(slots[which]);
      if (which >= 8) {
        Command("OSV(" + name + " " + slot + " STRING " + in.Text() + ")");
      } else if (in.Byte() % 2) {
        std::snprintf(line, sizeof line, "OSV(%s %s FLOAT %.17g)", name.c_str(), slot,
                      static_cast<double>(in.Int()) * (in.Byte() % 2 ? 1e-6 : 1e6));
        Command(line);
      } else {
        std::snprintf(line, sizeof line, "OSV(%s %s INT %d)", name.c_str(), slot, in.Int());
        Command(line);
      }
    }
  }

  platform::testing::RecordingCanvas canvas;
  ResetGdiCaches();
  ResetPaintState();
  ResetSymbolPaintOptions();
  for (int mode = 0; mode <= 4; ++mode) {
    SetDrawTarget(mode == 3 || mode == 4 ? kDrawTargetMarkedCopy : kDrawTargetScreen);
    GetPaintState().drawing = &canvas;
    GetPaintState().units_per_pixel = 1024;
    PaintSheetLayers(kRow, -100000, -100000, 100000, 100000, mode, {});
    RestoreSavedObjects();
    ResetPaintState();
    canvas.calls.clear();
  }
  SetDrawTarget(kDrawTargetScreen);
  ResetSheetTable();
  ShutdownKnowledgeBase();
  platform::SetMessageBoxService(previous);
  return 0;
}
