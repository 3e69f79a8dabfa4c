#pragma once
// What the fuzz targets that read circuit files into a sheet share: boxes that answer at once,
// a host that frees the drawing lists the reader hands back, and a window layer with one window
// for the sheet row the target reads into.
#include <cstdlib>
#include <cstring>
#include <string>

#include "kb/circuit_host.h"
#include "kb/testing/circuit_host_defaults.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "platform/message_box.h"
#include "sheets/circuit_file_names.h"
#include "sheets/drawing_list_services.h"
#include "sheets/dxf_primitive.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace fuzz_support {

class QuietMessageBox final : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned flags) override {
    return platform::FirstButtonAnswer(flags);
  }
};

inline void FreeDrawingList(void* list) {
  auto* p = static_cast<DxfPrimitive*>(list);
  while (p) {
    DxfPrimitive* next = p->next;
    if (p->type == kDxfPrimitiveText) std::free(static_cast<DxfTextPrimitive*>(p)->text);
    GetDrawingListServices().FreeBlock(p);
    p = next;
  }
}

// Drawings and diagram lines are plain words in the store: an object's are freed, and their
// slots deleted, before the object or the store goes.
inline void FreeFileDataSlots(KbObject* o) {
  for (int s = o->slot_count - 1; s >= 0; --s) {
    const char* name = o->slots[s]->name;
    if (o->slots[s]->facets[0]->type != kKbNone) continue;
    if (std::strncmp(name, circuit_file::DrawingSlot(), 13) == 0) {
      if (KbValue list = GetSlotValue(o, name)) FreeDrawingList(kb::PointerOf<void>(list));
    } else if (std::strcmp(name, circuit_file::DiagramLinesSlot()) == 0) {
      const int n = GetSlotValueCount(o, name);
      for (int k = 0; k < n; ++k)
        if (KbValue b = GetSlotListValue(o, name, k)) FreeBlock(kb::PointerOf<void>(b));
    } else {
      continue;
    }
    DeleteSlot(o, s);
  }
}

// Empties sheet row `row` between runs: its objects go, with the drawings and diagram lines
// they hold, and so do its descriptions and layers.
inline void EmptySheetRow(int row) {
  for (int i = ObjectTableCount() - 1; i >= 2; --i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || o->child_count != -1) continue;
    FreeFileDataSlots(o);
    DeleteObject(o);
  }
  SheetRow* sheet = GetSheetRow(row);
  sheet->descriptions = {};
  sheet->layers.reset();
}

class FreeingHost final : public kb::testing::CircuitHostDefaults {
 public:
  void FreeDrawingList(void* list) override { fuzz_support::FreeDrawingList(list); }
};

class OneWindow final : public SheetWindowLayer {
 public:
  explicit OneWindow(int row) : row_(row) {}
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    info.sheet = row_;
    window_ = info;
    return true;
  }
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    return sheet == row_ ? &window_ : nullptr;
  }
  int ApplySheetWindowInfo(SheetWindowInfo*) override { return 1; }

 private:
  int row_;
  SheetWindowInfo window_;
};

}  // namespace fuzz_support
