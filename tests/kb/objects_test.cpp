#include <string>

#include "core/out_of_memory.h"
#include "kb/kb_context.h"
#include "tests/kb/kb_fixture.h"

namespace {

using ObjectsTest = KbTest;

const char* const kNoParents[] = {""};

TEST_F(ObjectsTest, StartsWithRootAndNil) {
  ASSERT_EQ(ObjectTableCount(), 2);
  EXPECT_EQ(ObjectTableEntry(0), KbRoot());
  EXPECT_EQ(ObjectTableEntry(1), KbNil());
  EXPECT_STREQ(KbRoot()->name, "ROOT");
  EXPECT_STREQ(KbNil()->name, "$$");
  EXPECT_EQ(KbRoot()->sheet_row, 255);
  EXPECT_EQ(KbNil()->sheet_row, 255);
  EXPECT_EQ(FindObject("ROOT"), KbRoot());
  EXPECT_EQ(FindObject("$$"), KbNil());
  EXPECT_EQ(IsValidObject(KbRoot()), 1);
  EXPECT_EQ(IsValidObject(KbNil()), 0);
  EXPECT_EQ(IsValidObject(nullptr), 0);
}

TEST_F(ObjectsTest, RootAndNilAreNeverDeleted) {
  CreateObject("valve", nullptr);
  DeleteObject(KbRoot());
  DeleteObject(KbNil());
  EXPECT_EQ(ObjectTableCount(), 3);
  EXPECT_EQ(FindObject("ROOT"), KbRoot());
  EXPECT_EQ(FindObject("$$"), KbNil());
}

TEST_F(ObjectsTest, CreateObjectParents) {
  KbObject* under_root_null = CreateObject("a", nullptr);
  KbObject* under_root_empty = CreateObject("b", kNoParents);
  for (KbObject* o : {under_root_null, under_root_empty}) {
    ASSERT_EQ(o->parent_count, 1);
    EXPECT_EQ(o->parents[0], KbRoot());
    EXPECT_EQ(o->complete, 1);
    EXPECT_EQ(o->class_code, 255);
    EXPECT_EQ(o->port_count, -1);
  }
  const char* two[] = {"p1", "p2", ""};
  KbObject* child = CreateObject("c", two);  // missing parents are made under ROOT
  ASSERT_EQ(child->parent_count, 2);
  EXPECT_STREQ(child->parents[0]->name, "p1");
  EXPECT_EQ(child->parents[0]->parents[0], KbRoot());
  EXPECT_EQ(GetChildCount(child->parents[1]), 1);

  // An existing name gives the existing object, whatever parents are named.
  const char* other[] = {"p2", ""};
  EXPECT_EQ(CreateObject("c", other), child);
  EXPECT_EQ(child->parent_count, 2);
}

TEST_F(ObjectsTest, InstancesAreNeverParents) {
  KbObject* instance = CreateInstance("cls");
  ASSERT_NE(instance, nullptr);
  const std::string instance_name = instance->name;
  const char* parents[] = {instance_name.c_str(), "real", ""};
  KbObject* o = CreateObject("o", parents);
  ASSERT_EQ(o->parent_count, 1);
  EXPECT_STREQ(o->parents[0]->name, "real");
  const char* only_instance[] = {instance_name.c_str(), ""};
  KbObject* p = CreateObject("p", only_instance);
  ASSERT_EQ(p->parent_count, 1);
  EXPECT_EQ(p->parents[0], KbRoot());
}

TEST_F(ObjectsTest, InstanceCountsAndNames) {
  CreateObject("O0", nullptr);
  KbObject* a = CreateInstance("Valve");
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->name, "O1");  // "O0" is taken
  EXPECT_EQ(a->child_count, -1);
  KbObject* valve = FindObject("Valve");
  EXPECT_EQ(valve->instance_count, 1);
  EXPECT_EQ(IsInstanceOf(a, "Valve"), 1);
  DeleteObject(a);
  EXPECT_EQ(valve->instance_count, 0);

  KbObject* s = CreateSheetInstance("Valve", 3);
  EXPECT_STREQ(s->name, "0003O0");
  for (int i = 1; i < 17; ++i) CreateSheetInstance("Valve", 3);
  EXPECT_STREQ(CreateSheetInstance("Valve", 3)->name, "0003O17");
  ResetSheetInstanceCounter(3);
  DeleteObject(FindObject("0003O5"));
  EXPECT_STREQ(CreateSheetInstance("Valve", 3)->name, "0003O5");  // lowest unused again
  EXPECT_EQ(CreateSheetInstance("Valve", 128), nullptr);
}

TEST_F(ObjectsTest, NamedInstances) {
  CreateNamedInstance("Lamp", "L1");
  KbObject* l1 = FindObject("L1");
  ASSERT_NE(l1, nullptr);
  EXPECT_EQ(l1->child_count, -1);
  CreateNamedInstance("Other", "L1");  // the name exists: nothing happens
  EXPECT_EQ(FindObject("Other")->instance_count, 0);
  KbObject* lamp = FindObject("Lamp");
  EXPECT_EQ(CreateNamedInstanceOf(lamp, 0, "L1"), l1);
  KbObject* l2 = CreateNamedInstanceOf(lamp, 0, "L2");
  EXPECT_EQ(IsInstanceOf(l2, "Lamp"), 1);
  EXPECT_EQ(CreateNamedInstanceOf(nullptr, 0, "L3"), nullptr);
}

TEST_F(ObjectsTest, AncestryThroughSeveralLevels) {
  const char* to_a[] = {"A", ""};
  const char* to_b[] = {"B", ""};
  CreateObject("B", to_a);
  KbObject* c = CreateObject("C", to_b);
  KbObject* i = CreateInstance("C");
  EXPECT_EQ(IsDescendantOf(c, FindObject("A")), 1);
  EXPECT_EQ(IsInstanceOf(i, "A"), 1);
  EXPECT_EQ(IsInstanceOf(i, "Z"), 0);
  EXPECT_EQ(IsInstanceOf(nullptr, "A"), 0);
  EXPECT_EQ(IsInstanceOf(KbRoot(), "A"), 0);
  // The object's own name pointer counts; an equal text held elsewhere does not.
  EXPECT_EQ(IsInstanceOf(c, c->name), 1);
  EXPECT_EQ(IsInstanceOf(c, std::string("C").c_str()), 0);
}

TEST_F(ObjectsTest, DeletingAClassMovesOrphansUnderRoot) {
  const char* to_k[] = {"K", ""};
  KbObject* sub = CreateObject("Sub", to_k);
  DeleteObject(FindObject("K"));
  ASSERT_EQ(sub->parent_count, 1);
  EXPECT_EQ(sub->parents[0], KbRoot());
  EXPECT_EQ(FindObject("K"), nullptr);
}

TEST_F(ObjectsTest, DeletedPointersAreInvalidAndNeverRead) {
  KbObject* o = CreateObject("gone", nullptr);
  DeleteObject(o);
  EXPECT_EQ(IsValidObject(o), 0);
  DeleteObject(o);  // a second delete of a stale pointer does nothing (ASan would see a read)
  EXPECT_EQ(ObjectTableCount(), 2);
}

TEST_F(ObjectsTest, TableLimitIsOutOfMemory) {
  Kb().max_objects = 4;
  CreateObject("x1", nullptr);
  CreateObject("x2", nullptr);
  EXPECT_THROW(CreateObject("x3", nullptr), OutOfMemory);
  ASSERT_FALSE(boxes_.asked().empty());
  EXPECT_EQ(ObjectTableCount(), 4);
}

TEST_F(ObjectsTest, ParentListIsBoundedAt255) {
  KbObject* child = CreateObject("child", nullptr);
  RemoveParent(KbRoot(), child);  // back to ROOT as the only parent
  for (int i = 0; i < 300; ++i) {
    KbObject* parent = CreateObject(("P" + std::to_string(i)).c_str(), nullptr);
    AddParent(child, parent);
    AddChild(parent, child);
  }
  EXPECT_EQ(child->parent_count, 255);
  EXPECT_FALSE(boxes_.asked().empty());
}

}  // namespace
