/*
 * Gives a holder its own copy of a value, or its own reference, and takes it back later.
 * AdoptValue and ReleaseValue switch on the same type codes, so a value must be released with the
 * type and holder it was adopted with.
 */
#include "kb/value_ownership.h"

#include <cstdlib>
#include <cstring>

#include "core/out_of_memory.h"
#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/symbols.h"

KbValue AdoptValue(KbObject* holder, int type, KbValue word) {
  switch (type) {
    case kKbString:
      return word ? kb::WordOf(CopyKbString(kb::PointerOf<const char>(word))) : 0;
    case kKbHeapString: {
      if (!word) return 0;
      char* copy = strdup(kb::PointerOf<const char>(word));
      if (!copy) HandleOutOfMemory();
      return kb::WordOf(copy);
    }
    case kKbFloat: {
      if (!word) return 0;
      double* record = AllocRealRecord();
      *record = *kb::PointerOf<const double>(word);
      return kb::WordOf(record);
    }
    case kKbSymbolValue:
      // Interned text is shared, so ReleaseValue has no case for symbols; ReleaseSymbolTables
      // frees it.
      return kb::WordOf(MakeSymbol(kb::PointerOf<const char>(word), 1));
    case kKbObjectValue: {
      auto* target = kb::PointerOf<KbObject>(word);
      // Null and the nil object are stored without a referrer entry.
      if (!target || target == KbNil()) return word;
      // A pointer that is no live object would dangle in the store.
      if (!IsValidObject(target)) return 0;
      AddReferrer(target, holder);
      return word;
    }
    default:
      return word;
  }
}

void ReleaseValue(KbObject* holder, int type, KbValue word) {
  if (!word) return;
  switch (type) {
    case kKbString:
      FreeKbString(kb::PointerOf<char>(word));
      break;
    case kKbHeapString:
      std::free(kb::PointerOf<char>(word));
      break;
    case kKbFloat:
      FreeRealRecord(kb::PointerOf<double>(word));
      break;
    case kKbObjectValue:
      RemoveReferrer(kb::PointerOf<KbObject>(word), holder);
      break;
    default:
      break;
  }
}

// Names the types ReleaseValue has a case for; keep the two in step.
bool IsTrackedType(int type) {
  return type == kKbString || type == kKbHeapString || type == kKbFloat || type == kKbObjectValue;
}

void ReleaseFacetValue(KbObject* holder, KbFacet* facet, int list_count) {
  // A count of 0 is still a list, whose array must be freed; a negative count means a single
  // value.
  if (list_count >= 0) {
    KbValue* elements = kb::ElementsOf(facet);
    for (int i = 0; elements && i < list_count; ++i) ReleaseValue(holder, facet->type, elements[i]);
    FreePointerArray(elements);
  } else {
    ReleaseValue(holder, facet->type, facet->value);
  }
  facet->value = 0;
}
