#pragma once
// Objects that carry a label: components refer to one another by labels (a contact worked by
// the relay of the same label, a DDE output of the same name).
#include "kb/kb_types.h"

// The result buffer holds at most this many objects and a null after them.
inline constexpr int kMaxLabelMatches = 127;
// Objects of the six-label class carry this many labels.
inline constexpr int kLabelsPerObject = 6;

// The framed objects of `sheet_row`, from table entry `first_index` on, that carry `label`,
// leaving out the asker, internal objects (mark 4) and objects whose exclusion list holds the
// asker's own number. Returns a buffer that every call overwrites: at most 127 objects, then
// a null.
KbObject** FindObjectsWithLabel(int sheet_row, const char* label, KbObject* asking_object,
                                int first_index);

// The text of label `index` (0..5 for the six-label class, 0 otherwise) of `object`, or null.
const char* GetObjectLabel(KbObject* object, int index);
