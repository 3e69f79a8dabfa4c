#include "kb/value_ownership.h"

#include <cstdlib>
#include <cstring>

#include "core/out_of_memory.h"
#include "kb/kb_context.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/symbols.h"

KbValue AdoptValue(KbObject* holder, int type, KbValue word) {
  switch (type) {
    case kKbString:
      return word ? reinterpret_cast<KbValue>(CopyKbString(reinterpret_cast<const char*>(word))) : 0;
    case kKbHeapString: {
      if (!word) return 0;
      char* copy = strdup(reinterpret_cast<const char*>(word));
      if (!copy) HandleOutOfMemory();
      return reinterpret_cast<KbValue>(copy);
    }
    case kKbFloat: {
      if (!word) return 0;
      double* record = AllocRealRecord();
      *record = *reinterpret_cast<const double*>(word);
      return reinterpret_cast<KbValue>(record);
    }
    case kKbSymbolValue:
      return reinterpret_cast<KbValue>(MakeSymbol(reinterpret_cast<const char*>(word), 1));
    case kKbObjectValue: {
      auto* target = reinterpret_cast<KbObject*>(word);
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
      FreeKbString(reinterpret_cast<char*>(word));
      break;
    case kKbHeapString:
      std::free(reinterpret_cast<char*>(word));
      break;
    case kKbFloat:
      FreeRealRecord(reinterpret_cast<double*>(word));
      break;
    case kKbObjectValue:
      RemoveReferrer(reinterpret_cast<KbObject*>(word), holder);
      break;
    default:
      break;
  }
}

bool IsTrackedType(int type) {
  return type == kKbString || type == kKbHeapString || type == kKbFloat || type == kKbObjectValue;
}

void ReleaseFacetValue(KbObject* holder, KbFacet* facet, int list_count) {
  if (list_count >= 0) {
    auto* elements = reinterpret_cast<KbValue*>(facet->value);
    for (int i = 0; elements && i < list_count; ++i) ReleaseValue(holder, facet->type, elements[i]);
    FreePointerArray(elements);
  } else {
    ReleaseValue(holder, facet->type, facet->value);
  }
  facet->value = 0;
}
