#pragma once
// Sheets for the selection and editing tests: the geometry tests' sheets with texts and
// groups, the selection state reset, and the knowledge-base load flag off as after start-up.
#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/groups.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "tests/kb_geometry/geometry_fixture.h"

class SelectionTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    ResetSelectionState();
    SetKbFileMode(0);
    Run({"OCO(TEXT [rechteck])", Format("OSV(group %s INT 5)", SymText(names::kSymDrawType))});
  }
  void TearDown() override {
    ResetSelectionState();
    GeometryTest::TearDown();
  }

  int Index(KbObject* o) { return LocateObject(o); }
  static Box BoxOf(const KbObject* o) { return {o->box[0], o->box[1], o->box[2], o->box[3]}; }

  // A group on the sheet holding the named members, each linked back to it.
  KbObject* MakeGroup(const char* name, std::initializer_list<const char*> members,
                      int row = kRow) {
    KbObject* group = Place(name, "group", 0, 0, 0, 0, row);
    bool first = true;
    for (const char* m : members) {
      KbObject* member = Obj(m);
      Run(Format("OAV(%s %s SET OBJECT %s)", name, StrText(names::kStrMemberSlot), m));
      Run(Format("OSV(%s %s OBJECT %s)", m, SymText(names::kSymGroup), name));
      if (first) {
        std::copy(member->box, member->box + 4, group->box);
        first = false;
      } else {
        group->box[0] = std::min(group->box[0], member->box[0]);
        group->box[1] = std::min(group->box[1], member->box[1]);
        group->box[2] = std::max(group->box[2], member->box[2]);
        group->box[3] = std::max(group->box[3], member->box[3]);
      }
    }
    return group;
  }
  std::vector<std::string> Selected(int row = kRow) {
    std::vector<std::string> names;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == row && o->mark == kMarkSelected) names.push_back(o->name);
    }
    return names;
  }
};
