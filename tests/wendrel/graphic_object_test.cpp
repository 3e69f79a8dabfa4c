/*
 * Exercises the base object of the diagram tree together with the registry that hands out object
 * ids. Objects made with new register themselves and are released through destroy(), while those
 * built with true stay out of the registry and can live on the stack. The cases follow an object
 * through its life: getting a slot, joining a parent, taking presses and drags, being written and
 * read as a text record, and leaving with its subtree.
 */
#include "wendrel/graphic_object.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "wendrel/object_registry.h"
#include "wendrel/record_io.h"

namespace wendrel {
namespace {

using wendrel_test::EditorTest;

// The hint is the slot where the next add starts to look. Starting two below capacity, three adds
// fill the last two slots and then slot 0. With slot 5 that makes a count of 4, as the two refused
// addAt calls add nothing.
TEST(ObjectRegistryTest, WrapsRoundToSlotZeroAndCountsOnlyRegistered) {
  ObjectRegistry registry;
  int dummy;
  // No GraphicObject lives at this address, so the registry must treat the pointer as a plain
  // value. The same pointer may fill several slots.
  auto* object = reinterpret_cast<GraphicObject*>(&dummy);
  registry.setHint(ObjectRegistry::kCapacity - 2);
  EXPECT_EQ(registry.add(object), ObjectRegistry::kCapacity - 2);
  EXPECT_EQ(registry.add(object), ObjectRegistry::kCapacity - 1);
  EXPECT_EQ(registry.hint(), 0);
  EXPECT_EQ(registry.add(object), 0);
  EXPECT_TRUE(registry.addAt(5, object));
  EXPECT_FALSE(registry.addAt(5, object));
  EXPECT_FALSE(registry.addAt(ObjectRegistry::kCapacity, object));
  EXPECT_EQ(registry.count(), 4);
  registry.remove(0, object);
  // Freeing a slot leaves the hint on it, so the next add can reuse it.
  EXPECT_EQ(registry.hint(), 0);
}

TEST(ObjectRegistryTest, FullTableGivesMinusOneAndDoesNotCount) {
  ObjectRegistry registry;
  int dummy;
  auto* object = reinterpret_cast<GraphicObject*>(&dummy);
  for (int i = 0; i < ObjectRegistry::kCapacity; ++i) ASSERT_EQ(registry.add(object), i);
  EXPECT_EQ(registry.add(object), -1);
  EXPECT_EQ(registry.count(), ObjectRegistry::kCapacity);
}

class GraphicObjectTest : public EditorTest {};

TEST_F(GraphicObjectTest, DestroyTakesTheSubtreeAndLeavesTheParentList) {
  auto* parent = new GraphicObject();
  auto* child = new GraphicObject();
  auto* grandchild = new GraphicObject();
  auto* sibling = new GraphicObject();
  appendChild(parent, child);
  appendChild(child, grandchild);
  appendChild(parent, sibling);
  const int32_t grandchild_id = grandchild->objectId();
  const int32_t before = editorState().live.count();
  child->destroy();
  // Two fewer: the child and the grandchild below it. The sibling then moves up to index 0.
  EXPECT_EQ(editorState().live.count(), before - 2);
  EXPECT_EQ(findObject(grandchild_id), nullptr);
  ASSERT_EQ(childCount(parent), 1);
  EXPECT_EQ(childAt(parent, 0), sibling);
  parent->destroy();
}

TEST_F(GraphicObjectTest, ReleaseNearThePressIsAClickThatStopsThere) {
  auto* parent = new GraphicObject();
  parent->setX(10);
  auto* child = new GraphicObject();
  appendChild(parent, child);
  setPressed(child, 15.0, 5.0);
  EXPECT_EQ(parent->mouseUp(5.005, 5.0), 1);
  EXPECT_EQ(editorState().press.pressed_id, -1);
  EXPECT_EQ(editorState().press.x, -1);
  // The click cleared the press record, so the second release needs a new press.
  setPressed(child, 15.0, 5.0);
  EXPECT_EQ(parent->mouseUp(5.02, 5.0), 0);  // not a click: passed on, nobody takes it
  parent->destroy();
}

TEST_F(GraphicObjectTest, ClassifyHitZones) {
  GraphicObject object(true);  // not registered: lives on the stack
  object.setWidth(100);
  object.setHeight(50);
  struct Case {
    double x, y;
    int zone;
  };
  // Edges catch the pointer a little to either side: (101, 49) and (50, 51) lie outside the 100 by
  // 50 box yet still hit. Near two edges the corner wins. Being level with an edge is not enough,
  // as (0, -10) shows.
  const Case cases[] = {
      {1, 1, kZoneTopLeft},    {1, 49, kZoneBottomLeft},    {0, 25, kZoneLeft},
      {99, 1, kZoneTopRight},  {101, 49, kZoneBottomRight}, {100, 25, kZoneRight},
      {50, 1, kZoneTop},       {50, 51, kZoneBottom},       {50, 25, kZoneInside},
      {150, 25, kZoneOutside}, {0, -10, kZoneOutside},      {100, 70, kZoneOutside}};
  for (const auto& c : cases) EXPECT_EQ(object.classifyHit(c.x, c.y), c.zone) << c.x << "," << c.y;
}

// dragTo takes the pressed point and then the pointer, both relative to the object. Its result
// tells the kind of change: 1 for a move, 2 and 4 for the two resizes here.
TEST_F(GraphicObjectTest, DragKeepsEverySideAtLeastThreeUnits) {
  auto* object = new GraphicObject();
  object->setX(10);
  object->setY(10);
  object->setWidth(100);
  object->setHeight(50);
  object->addAttributes(kAttrResizable);
  // Top-left corner pressed; a pointer y that leaves under 3.0001 units keeps y and height,
  // the left edge still moves.
  EXPECT_EQ(object->dragTo(1, 1, 20, 48), 2);
  // Pointer y 48 would leave a height of 50 - 48 = 2, so the vertical part is dropped.
  // Horizontally, x becomes 10 + 20 = 30 and the width 100 - 20 = 80.
  EXPECT_DOUBLE_EQ(object->getY(), 10);
  EXPECT_DOUBLE_EQ(object->getHeight(), 50);
  EXPECT_DOUBLE_EQ(object->getX(), 30);
  EXPECT_DOUBLE_EQ(object->getWidth(), 80);
  // Right edge: the width becomes the pointer x.
  EXPECT_EQ(object->dragTo(80, 25, 60, 25), 4);
  EXPECT_DOUBLE_EQ(object->getWidth(), 60);
  // Inside a movable object: moved by the pointer offset.
  object->addAttributes(kAttrMovable);
  EXPECT_EQ(object->dragTo(30, 25, 35, 20), 1);
  EXPECT_DOUBLE_EQ(object->getX(), 35);
  EXPECT_DOUBLE_EQ(object->getY(), 5);
  bool changed = false;
  // A bottom edge at y = 2 is below the minimum too, so the box comes back with its old height.
  const Box b = object->computeResize(kZoneBottom, 10, 2, &changed);
  EXPECT_FALSE(changed);
  EXPECT_DOUBLE_EQ(b.height, 50);
  object->destroy();
}

TEST_F(GraphicObjectTest, TextRecordHasNoChildListWhenSubsIsZero) {
  auto* object = new GraphicObject();
  LineWriter out;
  object->writeText(out);
  out.flushPending();
  EXPECT_EQ(out.output().find("subsarray"), std::string::npos);
  EXPECT_NE(out.output().find("subs 0 boundingBoxTolerance 0"), std::string::npos);
  auto* child = new GraphicObject();
  appendChild(object, child);
  LineWriter with_child;
  object->writeText(with_child);
  with_child.flushPending();
  EXPECT_NE(with_child.output().find(" subsarray numOfEntries 1 objSize 4 4 "), std::string::npos);
  object->destroy();
}

TEST_F(GraphicObjectTest, GenericRecordReadsBackAndRefusesKeysOutOfOrder) {
  // A subs value other than zero announces a child list, but need not match its length: 7 stands
  // beside one entry here. The entry 05000000 is a four-byte integer, low byte first, and reads as
  // 5.
  const char* good =
      "id 12 attributes 1032 x 1.5 y 2 width 30 height 40 super 3 subs 7 boundingBoxTolerance 2 "
      "subsarray numOfEntries 1 objSize 4 4 05000000";
  TokenReader in(good);
  GraphicObject object(true);
  ASSERT_TRUE(object.readText(in));
  EXPECT_EQ(object.objectId(), 12);
  EXPECT_EQ(object.parentId(), 3);
  EXPECT_EQ(object.children()->intAt(0), 5);
  EXPECT_DOUBLE_EQ(object.getX(), 1.5);

  const char* bad[] = {
      "attributes 1 id 12 x 0 y 0 width 0 height 0 super -1 subs 0 boundingBoxTolerance 0",
      "id 12 attributes 1 x 0 y 0 width 0 height 0 super -1 subs 1 boundingBoxTolerance 0",
      "id 12 attributes 1 x nan y 0 width 0 height 0 super -1 subs 0 boundingBoxTolerance 0",
      "id 100000 attributes 1 x 0 y 0 width 0 height 0 super -1 subs 0 boundingBoxTolerance 0",
      "id 12 attributes 1 x 0 y 0 width 0 height 0 super -1 subs 1 boundingBoxTolerance 0 "
      "subsarray numOfEntries 1 objSize 2 2 0000",
      "id 12 attributes 1 x 0 y",
  };
  for (const char* text : bad) {
    TokenReader bad_in(text);
    GraphicObject refused(true);
    EXPECT_FALSE(refused.readText(bad_in)) << text;
    // The id must still be -1 even where a valid id came before the fault, so a refused record
    // leaves no half-read object.
    EXPECT_EQ(refused.objectId(), -1) << text;
  }
}

TEST_F(GraphicObjectTest, TreeHelpers) {
  auto* root = new GraphicObject();
  auto* a = new GraphicObject();
  auto* b = new GraphicObject();
  root->setX(10);
  a->setX(5);
  a->setY(7);
  appendChild(root, a);
  appendChild(a, b);
  EXPECT_EQ(rootOf(b), root);
  // Offsets add up along the parents: x = 1 + 5 + 10 and y = 1 + 7. Converting to the root's
  // coordinates below leaves out the root's own 10.
  const PointD abs = toAbsolute(b, {1, 1});
  EXPECT_DOUBLE_EQ(abs.x, 16);
  EXPECT_DOUBLE_EQ(abs.y, 8);
  const PointD rel = convertBetween(b, {0, 0}, root);
  EXPECT_DOUBLE_EQ(rel.x, 5);
  b->setSelected(true);
  EXPECT_TRUE(anySelected(root));
  EXPECT_TRUE(deselectAll(b));
  EXPECT_FALSE(anySelected(root));
  // The root has one child, so index 5 is past the end of its list. A parent id alone therefore
  // does not prove that the parent lists the object.
  EXPECT_FALSE(insertChild(root, b, 5));
  EXPECT_EQ(b->parentId(), root->objectId());  // set even when the index is refused
  root->destroy();
}

}  // namespace
}  // namespace wendrel
