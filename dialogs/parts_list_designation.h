#pragma once
// The designation a parts list shows for a component: a text's own text, a designation set
// by hand, the linked label, or the nearest label beside it.

#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "kb/kb_types.h"

// Never fails; the empty text when there is none. Stores what it found in the component's
// designation slot, except a designation set by hand, which stays as it is.
std::string GetComponentDesignation(KbObject* object);
// The same, with the nearest label sought only among the texts `candidate` accepts (the
// objects read with a project member, not the sheet they were read into).
std::string GetComponentDesignation(KbObject* object, bool (*candidate)(const KbObject*));

// The designation the component holds now, as last stored; empty when none.
std::string StoredDesignation(KbObject* object);

// How far apart two boxes are: the square sum of the gaps on both axes in whole units (0 on an
// axis where they overlap).
std::int64_t GetTextBoxGap(const KbObject* a, const KbObject* b);

// The texts of one sheet that may name its components, read once for many designations.
class DesignationLabels {
 public:
  DesignationLabels(int sheet_row, bool (*candidate)(const KbObject*));
  int sheet_row() const { return sheet_row_; }
  // The text nearest the component within reach, of the same attachment; the first in table
  // order on a tie; null when none.
  KbObject* Nearest(KbObject* component) const;

 private:
  struct Label {
    KbObject* text;
    int attachment_type;
    KbValue attachment;
  };
  int sheet_row_;
  std::vector<Label> labels_;
};
std::string GetComponentDesignation(KbObject* object, const DesignationLabels& labels);

// A flag slot is set when it holds a value other than a zero number or FALSE.
bool IsSlotSet(KbObject* object, const char* slot_name);
