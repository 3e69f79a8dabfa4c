#pragma once
// The painter's bench sheet: 1,000 labelled components (half of them relays, a tenth of the
// contacts finding none), 2,000 wires of two segments, their 4,000 ports and 1,000 T-junctions,
// about 12,000 objects with the grid on. The knowledge base and sheet table are set up first.
#include <string>

#include "kb/kb_command.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "view/component_state.h"

namespace painter_sheet {

constexpr int U = 1024;
constexpr int kColumns = 40, kRows = 25;  // components
constexpr int kPitch = 60 * U;
constexpr int kSheetWidth = kColumns * kPitch, kSheetHeight = kRows * kPitch;

inline void Command(const std::string& line) { ExecuteKbCommand(line.c_str()); }

inline KbObject* Place(int sheet_row, const std::string& name, const char* cls, int x1, int y1,
                       int x2, int y2, int draw_type) {
  Command("OCI(" + name + " [" + cls + "])");
  Command("OSV(" + name + " " + PredefinedSymbol(names::kSymDrawType) + " INT " +
          std::to_string(draw_type) + ")");
  KbObject* o = FindObject(name.c_str());
  o->sheet_row = sheet_row;
  o->box[0] = x1;
  o->box[1] = y1;
  o->box[2] = x2;
  o->box[3] = y2;
  return o;
}

// Makes sheet row `sheet_row` (the rows below it stay empty) a circuit sheet and fills it.
inline void FillSheet(int sheet_row) {
  GetSheetTable().rows.resize(sheet_row + 1);
  SheetRow& row = GetSheetTable().rows[sheet_row];
  row.type = kSheetCircuit;
  row.name = "bench";
  row.view_options[kGridVisible] = 1;
  row.view_options[kGridCoarse] = 1;
  row.view_options[kGridDots] = 1;
  const char* designation = names::StringTableText(names::kStrDesignationSlot);
  for (const char* c : {"rechteck", "Connection", "Triconnection", "Leitung", "PLine"}) {
    Command(std::string("OCO(") + c + " [])");
  }
  for (int kind : {3, 7, 15}) Command(std::string("OCO(") + DrawKindClass(kind) + " [rechteck])");
  int n = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c, ++n) {
      const int x = c * kPitch, y = r * kPitch;
      const std::string name = "v" + std::to_string(n);
      const char* cls = n % 2 ? DrawKindClass(15) : DrawKindClass(7);
      Place(sheet_row, name, cls, x + 10 * U, y + 10 * U, x + 40 * U, y + 30 * U, 5);
      const std::string label =
          "K" + std::to_string(n % 2 ? (n % 20 == 1 ? 100000 + n : n - 1) : n);
      Command("OSV(" + name + " " + designation + " STRING " + label + ")");
      for (int p = 0; p < 4; ++p) {
        Place(sheet_row, name + "p" + std::to_string(p), "Connection", x + 10 * U + p * 10 * U,
              y + 30 * U, x + 12 * U + p * 10 * U, y + 32 * U, 5);
      }
      for (int w = 0; w < 2; ++w) {
        const std::string wire = name + "w" + std::to_string(w);
        Place(sheet_row, wire, "PLine", 0, 0, 0, 0, 0);
        Place(sheet_row, wire + "a", "Leitung", x + 11 * U + w * 20 * U, y + 31 * U,
              x + 11 * U + w * 20 * U, y + 50 * U, 2);
        Place(sheet_row, wire + "b", "Leitung", x + 11 * U + w * 20 * U, y + 50 * U, x + 71 * U,
              y + 50 * U, 2);
      }
      Place(sheet_row, name + "t", "Triconnection", x + 45 * U, y + 45 * U, x + 55 * U, y + 55 * U,
            5);
    }
  }
}

}  // namespace painter_sheet
