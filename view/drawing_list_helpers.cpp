/*
 * Copies texts for drawing records, frees whole record lists and gathers connection points in one
 * buffer shared by all callers. Points pile up in call order until ClearPendingConnectionPoints
 * sets the count back to 0.
 */
#include "view/drawing_list_helpers.h"

#include <cstdlib>
#include <cstring>

#include "core/error_report.h"
#include "kb/record_pool.h"

namespace {

PendingConnectionPoints g_pending;

void AddPendingEntry(int x, int y) {
  g_pending.x[g_pending.count] = x;
  g_pending.y[g_pending.count] = y;
  ++g_pending.count;
}

}  // namespace

char* DupString(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t length = std::strlen(text);
  // No exception here: the DXF converter calls this across its C boundary.
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy) std::memcpy(copy, text, length + 1);
  return copy;
}

int AddConnectionPoint(int x, int y, int t_junction) {
  // At 119 entries a T-junction still passes and fills 119 to 121; at 120 even a plain point is
  // dropped, with the same result 0.
  if (g_pending.count >= kPendingPointLimit) return 0;
  AddPendingEntry(x, y);
  if (t_junction) {
    AddPendingEntry(x, y);
    AddPendingEntry(x, y);
  }
  return 0;
}

void FreeDxfPrimitiveList(DxfPrimitive* list) {
  while (list != nullptr) {
    if (!IsDxfPrimitiveType(list->type)) {
      ReportErrorCode(kErrorBadDrawingRecord, kKbModuleA, kKbModuleB);
      return;
    }
    if (list->type == kDxfPrimitiveText) {
      auto* text = static_cast<DxfTextPrimitive*>(list);
      std::free(text->text);
      text->text = nullptr;
    }
    // The link must be read before FreeBlock, as the record is gone afterwards.
    DxfPrimitive* next = list->next;
    list->next = nullptr;
    FreeBlock(list);
    list = next;
  }
}

const PendingConnectionPoints& GetPendingConnectionPoints() { return g_pending; }

void ClearPendingConnectionPoints() { g_pending.count = 0; }
