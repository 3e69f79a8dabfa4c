#pragma once
// Objects that carry a label: components refer to one another by labels (a contact worked by
// the relay of the same label, a DDE output of the same name).
#include <string>
#include <unordered_map>
#include <vector>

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

// The framed objects of a sheet with their labels, taken once for many searches: the answers
// of FindObjectsWithLabel without a walk of the whole table per search. It holds while no
// object of the sheet is made, deleted or relabelled.
class SheetLabelIndex {
 public:
  explicit SheetLabelIndex(int sheet_row);
  // As FindObjectsWithLabel (sheet_row, label, asking_object, first_index), into its buffer.
  KbObject** Find(const char* label, KbObject* asking_object, int first_index) const;

 private:
  struct Entry {
    int index;
    KbObject* object;
  };
  std::unordered_map<std::string, std::vector<Entry>> by_label_;  // in table order
};

// The text of label `index` (0..5 for the six-label class, 0 otherwise) of `object`, or null.
const char* GetObjectLabel(KbObject* object, int index);
