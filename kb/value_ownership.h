#pragma once
// The one place that decides what the store owns: values are adopted (copied, interned, entered
// as referrers) when a writer stores them and released when they are replaced or removed.
#include "kb/kb_types.h"

// The store's own word for a value handed in by a caller; `holder` is the object whose slot
// will keep it.
KbValue AdoptValue(KbObject* holder, int type, KbValue word);
// Frees what the store owns of a value and withdraws an OBJECT value's referrer entry.
void ReleaseValue(KbObject* holder, int type, KbValue word);
// 1 for the types whose words the store owns or tracks (strings, FLOAT, OBJECT).
bool IsTrackedType(int type);
// Releases a facet's value: the element array of a list or a single value.
void ReleaseFacetValue(KbObject* holder, KbFacet* facet, int list_count);
