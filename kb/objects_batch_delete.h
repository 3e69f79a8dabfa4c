#pragma once
// Deleting many objects at once, for passes that remove a large share of a sheet.
#include <vector>

#include "kb/kb_types.h"

// Deletes the objects in order, as DeleteObject one by one would, but finds each in its
// parents' children lists through an index and compacts the object table once. Table hints
// from the first removed entry on are refreshed. Returns that entry's index, -1 for none.
int DeleteObjects(const std::vector<KbObject*>& objects);
