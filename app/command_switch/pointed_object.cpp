/*
 * Searches the object table twice from entry 2, so a selected object anywhere on the sheet wins
 * over an unselected one under the point.
 */
#include "app/command_switch/pointed_object.h"

#include "kb/objects.h"
#include "kb/selection.h"

KbObject* PointedObject(int sheet, int x, int y) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (object != nullptr && object->sheet_row == sheet && object->mark == kMarkSelected)
      return OuterGroupOrSelf(object);
  }
  // The box edges do not count: with box[0] at 10, x = 10 misses and x = 11 can hit.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (object != nullptr && object->sheet_row == sheet && object->mark != kMarkInternal &&
        x > object->box[0] && x < object->box[2] && y > object->box[1] && y < object->box[3])
      return object;
  }
  return nullptr;
}
