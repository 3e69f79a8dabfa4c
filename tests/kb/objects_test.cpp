#include <algorithm>
#include <string>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/kb_context.h"
#include "kb/objects_batch_delete.h"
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

// The state a deletion leaves that later code can see: table order, each live object's
// children in list order, instance counts.
std::string StoreShape() {
  std::string shape;
  for (int i = 0; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    shape += std::string(o->name) + "#" + std::to_string(o->instance_count) + "[";
    for (int c = 0; c < o->child_count; ++c) shape += std::string(o->children[c]->name) + ",";
    shape += "]\n";
  }
  return shape;
}

// Two classes of instances; "Twice" lists "t1" as its child twice (a list the index cannot
// take; "t1" itself stays, a copy left behind would dangle), "Sub" is a class under "A" whose
// deletion moves its children under ROOT.
std::vector<KbObject*> BuildBatchStore(const std::vector<std::string>& doomed) {
  const char* to_a[] = {"A", ""};
  const char* to_sub[] = {"Sub", ""};
  CreateObject("A", nullptr);
  CreateObject("Sub", to_a);
  CreateObject("Twice", nullptr);
  for (int i = 0; i < 6; ++i) CreateNamedInstance("A", ("a" + std::to_string(i)).c_str());
  CreateObject("s0", to_sub);
  for (int i = 0; i < 3; ++i) CreateNamedInstance("Twice", ("t" + std::to_string(i)).c_str());
  AddChild(FindObject("Twice"), FindObject("t1"));
  std::vector<KbObject*> objects;
  for (const std::string& name : doomed) objects.push_back(FindObject(name.c_str()));
  return objects;
}

// The store's own deletion takes a child listed once: the second copy goes before it ends.
void RestartStore() {
  if (KbObject* twice = FindObject("Twice")) RemoveChild(FindObject("t1"), twice);
  ShutdownKnowledgeBase();
  ASSERT_NE(InitKnowledgeBase(), nullptr);
}

TEST_F(ObjectsTest, BatchDeletionLeavesWhatOneByOneLeaves) {
  const std::vector<std::vector<std::string>> cases = {
      {"a0", "a2", "a5"},           // from the front and the end of one instance list
      {"a5", "a4", "a3", "a1"},     // newest first
      {"t2", "a3", "t0", "Twice"},  // a list holding a child twice, then its class
      {"Sub", "a1", "s0"},          // a class among the objects, its child later
      {"a2", "a2"},                 // a pointer that died earlier in the batch
      {},
  };
  for (const auto& doomed : cases) {
    SCOPED_TRACE(::testing::PrintToString(doomed));
    for (KbObject* o : BuildBatchStore(doomed)) DeleteObject(o);
    const std::string one_by_one = StoreShape();
    RestartStore();
    const int first = DeleteObjects(BuildBatchStore(doomed));
    EXPECT_EQ(StoreShape(), one_by_one);
    EXPECT_EQ(first < 0, doomed.empty());
    for (int i = std::max(first, 0); first >= 0 && i < ObjectTableCount(); ++i)
      EXPECT_EQ(ObjectTableEntry(i)->table_index, i);
    for (const std::string& name : doomed) EXPECT_EQ(FindObject(name.c_str()), nullptr);
    RestartStore();
  }
}
