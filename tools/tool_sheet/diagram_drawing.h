#pragma once
// A circuit file the function-diagram editor wrote, read onto a tool's sheet as the program
// reads the editor's answer back: the drawing that carries its function diagram.
#include <cstdio>
#include <string>

#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "sheets/circuit_file.h"

namespace tool_sheet {

inline constexpr int kFramedDrawType = 5;
inline constexpr int kDrawingsLayer = 4;

// False with *error naming `path` when it cannot be read or is no circuit file the program
// reads.
inline bool ReadDiagramDrawing(const std::string& path, int row, std::string* error) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    *error = path + ": cannot read the file";
    return false;
  }
  const bool ok = ReadCircuitFileHeader(
                      in, nullptr, names::StringTableText(names::kStrCircuitTypeWord), 0) == 1 &&
                  ReadCircuitFileBody(row, in, 1, 1, -1) == 1;
  std::fclose(in);
  if (!ok) {
    *error = path + ": not a circuit file the program reads";
    return false;
  }
  // The editor's file carries the drawing's lists alone; the circuit holding it gives the
  // drawing its frame, as any object placed on it, on the drawings' layer.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (object == nullptr || object->sheet_row != row ||
        GetSlotValueCount(object, kb_slot::kDiagramLines) <= 0)
      continue;
    kb::SetSlot(object, circuit_slots::Sym(names::kSymDrawType), kFramedDrawType);
    kb::SetSlot(object, circuit_slots::Sym(names::kSymLayer), kDrawingsLayer);
  }
  return true;
}

}  // namespace tool_sheet
