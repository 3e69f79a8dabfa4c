/*
 * Gives diagram objects their common behaviour and links them into a tree. Links are ids, not
 * pointers: a parent lists its children's ids, each child holds its parent's id, and the active
 * registry turns ids into objects. An id that no longer resolves is treated as a missing object.
 * Positions are relative to the parent, so converting a point means climbing the tree. destroy()
 * is the way to take a single object out, since it also undoes these links.
 */
#include "wendrel/graphic_object.h"

#include <cmath>
#include <vector>

#include "wendrel/editor_state.h"

namespace wendrel {

namespace {
constexpr double kEdgeTolerance = 2.0001;
constexpr int32_t kChildListCapacity = 16;
constexpr int32_t kDrawCacheCapacity = 100;
}  // namespace

// Bounds the climb in rootOf and toAbsolute, so a loop of parent ids ends instead of hanging.
int32_t treeDepthLimit() { return 64; }

// While loading, no id is assigned here, and the object can't be found by id until it is
// registered elsewhere.
GraphicObject::GraphicObject(int32_t type, bool loading) : object_type_(type) {
  if (!loading) object_id_ = editorState().registry->add(this);
}

GraphicObject::~GraphicObject() = default;

GraphicObject* findObject(int32_t id) { return editorState().registry->find(id); }

ByteArray& GraphicObject::ensureDrawCache() {
  if (!draw_cache_) draw_cache_ = std::make_unique<ByteArray>(1, kDrawCacheCapacity);
  return *draw_cache_;
}

// Ends by deleting the object itself, so it must be on the heap and the caller may not touch it
// afterwards. With a negative id the links, children and registry are left alone and only the
// delete runs.
void GraphicObject::destroy() {
  if (object_id_ >= 0) {
    draw_cache_.reset();
    if (GraphicObject* parent = parentOf(this)) removeChild(parent, this);
    if (children_) {
      // Children unhook from us first, so their destruction leaves our list alone.
      std::vector<int32_t> ids;
      for (int32_t i = 0; i < children_->count(); ++i) ids.push_back(children_->intAt(i));
      for (const int32_t id : ids) {
        GraphicObject* child = findObject(id);
        // A list naming this object itself would otherwise destroy it twice.
        if (child == nullptr || child == this) continue;
        child->parent_id_ = -1;
        child->destroy();
      }
      children_.reset();
    }
    editorState().registry->remove(object_id_, this);
    // Otherwise a later mouseUp would still compare its point with a press on an object that is
    // gone.
    if (editorState().press.pressed_id == object_id_) clearPress();
  }
  delete this;
}

void GraphicObject::draw(RecordTarget*) {}

int GraphicObject::mouseDown(double x, double y) {
  return passToChildren(
      x, y, [](GraphicObject* c, double cx, double cy) { return c->mouseDown(cx, cy); });
}

// A release where the press happened ends the press here and never reaches the children. A release
// elsewhere leaves the press set and is passed down.
int GraphicObject::mouseUp(double x, double y) {
  if (isHidden()) return 0;
  EditorState& state = editorState();
  if (state.press.pressed_id >= 0) {
    const PointD at = toAbsolute(this, {x, y});
    // The press was stored in absolute coordinates, hence the conversion; the small tolerance
    // absorbs rounding from adding up the offsets.
    if (std::fabs(at.x - state.press.x) < 0.01 && std::fabs(at.y - state.press.y) < 0.01) {
      clearPress();
      return 1;
    }
  }
  return passToChildren(x, y,
                        [](GraphicObject* c, double cx, double cy) { return c->mouseUp(cx, cy); });
}

int GraphicObject::doubleClick(double x, double y) {
  return passToChildren(
      x, y, [](GraphicObject* c, double cx, double cy) { return c->doubleClick(cx, cy); });
}

int GraphicObject::mouseMove(double x, double y) {
  return passToChildren(
      x, y, [](GraphicObject* c, double cx, double cy) { return c->mouseMove(cx, cy); });
}

int GraphicObject::deleteSelected() {
  if (isHidden() || !children_) return 0;
  // A child may destroy itself and leave the list: walk a copy of the ids.
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < children_->count(); ++i) ids.push_back(children_->intAt(i));
  for (const int32_t id : ids) {
    GraphicObject* child = findObject(id);
    if (child == nullptr || child->isHidden()) continue;
    // The first non-zero result ends the walk and travels up unchanged, so later siblings are not
    // asked in this call.
    if (const int result = child->deleteSelected(); result != 0) return result;
  }
  return 0;
}

void GraphicObject::cancelInteraction() {
  if (isHidden()) return;
  for (int32_t i = 0; i < childCount(this); ++i) {
    GraphicObject* child = childAt(this, i);
    if (child != nullptr && !child->isHidden()) child->cancelInteraction();
  }
}

void GraphicObject::setSelected(bool selected) {
  if (selected == isSelected()) return;
  if (selected)
    attributes_ |= kAttrSelected;
  else
    attributes_ &= ~kAttrSelected;
  draw(nullptr);
}

// Edges reach about 2 units to either side, and corners win over sides. In a 100 by 50 object, (1,
// 49) is the bottom left corner, (1, 25) the left side and (50, 51.5) still the bottom. Left is
// tested before right, so it wins where an object is so narrow that both match.
int GraphicObject::classifyHit(double x, double y) const {
  const bool left = std::fabs(x) < kEdgeTolerance;
  const bool right = std::fabs(x - width_) < kEdgeTolerance;
  const bool top = std::fabs(y) < kEdgeTolerance;
  const bool bottom = std::fabs(y - height_) < kEdgeTolerance;
  if (left) {
    if (top) return kZoneTopLeft;
    if (bottom) return kZoneBottomLeft;
    return (y > 0 && y < height_) ? kZoneLeft : kZoneOutside;
  }
  if (!right) {
    if (top && x > 0 && x < width_) return kZoneTop;
    if (bottom && x > 0 && x < width_) return kZoneBottom;
    const bool inside = x > -0.0001 && x < width_ + 0.0001 && y > -0.0001 && y < height_ + 0.0001;
    return inside ? kZoneInside : kZoneOutside;
  }
  if (top) return kZoneTopRight;
  if (bottom) return kZoneBottomRight;
  return (y > 0 && y < height_) ? kZoneRight : kZoneOutside;
}

namespace {
// A corner counts for both of its sides in these four tests, so dragging it resizes in both
// directions.
bool isTopZone(int zone) {
  return zone == kZoneTop || zone == kZoneTopLeft || zone == kZoneTopRight;
}
bool isRightZone(int zone) {
  return zone == kZoneRight || zone == kZoneBottomRight || zone == kZoneTopRight;
}
bool isBottomZone(int zone) {
  return zone == kZoneBottom || zone == kZoneBottomLeft || zone == kZoneBottomRight;
}
bool isLeftZone(int zone) {
  return zone == kZoneBottomLeft || zone == kZoneLeft || zone == kZoneTopLeft;
}
}  // namespace

// Both points are relative to the object's position before this call. Returns 0 for no change, 1
// for a move, and 5, 4, 3 or 2 for the top, right, bottom or left edge. At a corner the later test
// sets the result: top left gives 2, bottom right 3.
int GraphicObject::dragTo(double press_x, double press_y, double x, double y) {
  const int zone = classifyHit(press_x, press_y);
  const bool resizable = (attributes_ & kAttrResizable) != 0;
  int result = 0;
  if (resizable) {
    // Position and height change together to keep the bottom edge in place: with height 50 and y
    // at 10, the top moves down 10 and the height becomes 40. The limit keeps the height above 3.
    if (isTopZone(zone) && height_ - 3.0001 > y) {
      y_ += y;
      height_ -= y;
      result = 5;
    }
    if (isRightZone(zone) && x > 2.9999) {
      width_ = x;
      result = 4;
    }
    if (isBottomZone(zone) && y > 2.9999) {
      height_ = y;
      result = 3;
    }
    if (isLeftZone(zone) && x < width_ - 3.0001) {
      x_ += x;
      width_ -= x;
      result = 2;
    }
  }
  const bool movable = (attributes_ & kAttrMovable) != 0;
  // A resizable object moves only when gripped inside, as its edges resize; one that isn't
  // resizable can be gripped by its edges too.
  if (movable && (zone == kZoneInside || (!resizable && zone != kZoneOutside))) {
    x_ += x - press_x;
    y_ += y - press_y;
    draw(nullptr);
    return 1;
  }
  if (result != 0) draw(nullptr);
  return result;
}

// Works on a copy of the box, so the object itself stays as it is. The caller supplies the zone,
// and the lower limit for right and bottom is 2 here, not about 3 as in dragTo.
Box GraphicObject::computeResize(int zone, double x, double y, bool* changed) const {
  Box b = box();
  bool any = false;
  if (isTopZone(zone) && b.height - 3 > y) {
    b.y += y;
    b.height -= y;
    any = true;
  }
  if (isRightZone(zone) && x > 2) {
    b.width = x;
    any = true;
  }
  if (isBottomZone(zone) && y > 2) {
    b.height = y;
    any = true;
  }
  if (isLeftZone(zone) && x < b.width - 3) {
    b.x += x;
    b.width -= x;
    any = true;
  }
  if (changed != nullptr) *changed = any;
  return b;
}

bool GraphicObject::containsGrown(double x, double y, double slack) const {
  const double t = tolerance_;
  // With tolerance 2, slack 3 and width 100, x must lie strictly between -5 and 105.
  return x > -t - slack && x < width_ + t + slack && y > -t - slack && y < height_ + t + slack;
}

// ---- tree operations -----------------------------------------------------------------------

void appendChild(GraphicObject* parent, GraphicObject* child) {
  if (child == nullptr) return;
  if (parent != nullptr) {
    if (!parent->children_) parent->children_ = std::make_unique<ByteArray>(4, kChildListCapacity);
    const int32_t id = child->objectId();
    parent->children_->append(&id);
  }
  // A null parent detaches the child. The list of a former parent isn't touched, so call
  // removeChild first when moving a child.
  child->parent_id_ = parent != nullptr ? parent->objectId() : -1;
}

bool insertChild(GraphicObject* parent, GraphicObject* child, int32_t index) {
  if (child == nullptr) return false;
  child->parent_id_ = parent != nullptr ? parent->objectId() : -1;
  if (parent == nullptr) return false;
  if (!parent->children_) parent->children_ = std::make_unique<ByteArray>(4, kChildListCapacity);
  const int32_t id = child->objectId();
  return parent->children_->insertAt(&id, index);
}

// Changes the parent's list only; the child keeps its parent id until setParent or another append
// replaces it.
bool removeChild(GraphicObject* parent, GraphicObject* child) {
  if (parent == nullptr || child == nullptr || parent->children() == nullptr) return false;
  const int32_t id = child->objectId();
  return parent->children()->removeEqual(&id);
}

int32_t indexOfChild(const GraphicObject* parent, const GraphicObject* child) {
  if (parent == nullptr || child == nullptr || parent->children() == nullptr) return -1;
  const int32_t id = child->objectId();
  return parent->children()->indexOf(&id);
}

int32_t childCount(const GraphicObject* parent) {
  return parent != nullptr ? countOf(parent->children()) : 0;
}

// Gives nullptr for a bad index and also for a listed id that no longer resolves, so callers must
// check even within childCount.
GraphicObject* childAt(const GraphicObject* parent, int32_t index) {
  if (parent == nullptr || parent->children() == nullptr) return nullptr;
  if (index < 0 || index >= parent->children()->count()) return nullptr;
  return findObject(parent->children()->intAt(index));
}

// Sets the child's side of the link only; the parent's list is not updated.
void setParent(GraphicObject* object, GraphicObject* parent) {
  if (object != nullptr) object->setParentIdRaw(parent != nullptr ? parent->objectId() : -1);
}

GraphicObject* parentOf(const GraphicObject* object) {
  if (object == nullptr || object->parentId() < 0) return nullptr;
  return findObject(object->parentId());
}

GraphicObject* rootOf(GraphicObject* object) {
  int guard = 0;
  while (object != nullptr && guard++ < treeDepthLimit()) {
    GraphicObject* parent = parentOf(object);
    // An object that is its own parent counts as a root.
    if (parent == nullptr || parent == object) return object;
    object = parent;
  }
  return object;
}

void redrawTree(GraphicObject* object, RecordTarget* target) {
  forEachInTree(object, [target](GraphicObject* o) { o->draw(target); });
}

// The object's own position is included: point (1, 2) in an object at (10, 20) on a parent at
// (100, 0) becomes (111, 22).
PointD toAbsolute(const GraphicObject* object, PointD point) {
  int guard = 0;
  while (object != nullptr && guard++ < treeDepthLimit()) {
    point.x += object->getX();
    point.y += object->getY();
    object = parentOf(object);
  }
  return point;
}

// A null `from` means the point is already absolute, and a null `to` gives an absolute result.
PointD convertBetween(const GraphicObject* from, PointD point, const GraphicObject* to) {
  const PointD absolute = toAbsolute(from, point);
  const PointD origin = toAbsolute(to, {0, 0});
  return {absolute.x - origin.x, absolute.y - origin.y};
}

bool deselectTree(GraphicObject* object) {
  bool any = false;
  forEachInTree(object, [&any](GraphicObject* o) {
    if (o->isSelected()) {
      o->setSelected(false);
      o->draw(nullptr);
      any = true;
    }
  });
  return any;
}

// Starts from the root, so any object of the tree will do as the argument.
bool deselectAll(GraphicObject* object) { return deselectTree(rootOf(object)); }

bool anySelected(const GraphicObject* object) {
  bool any = false;
  // The walk takes a non-const object, but this callback only reads, so casting const away changes
  // nothing.
  forEachInTree(const_cast<GraphicObject*>(object),
                [&any](GraphicObject* o) { any = any || o->isSelected(); });
  return any;
}

}  // namespace wendrel
