#pragma once
// The base of every diagram object: a rectangle placed relative to its parent, registered by
// id, with a list of child ids in drawing order and a cache of drawing primitives. The sheet
// calls the virtual operations on the whole tree for drawing, mouse handling, deleting,
// selecting, dragging, saving and loading.

#include <cstdint>
#include <memory>

#include "wendrel/byte_array.h"
#include "wendrel/geometry.h"

namespace wendrel {

class LineWriter;
class TokenReader;
class BinaryWriter;
class BinaryReader;
struct RecordTarget;

enum ObjectType : int32_t {
  kTypeBase = 0,
  kTypeSheet = 1,
  kTypeRowBand = 2,
  kTypeDescriptionCell = 3,
  kTypeDiagramRow = 4,
  kTypeStepPoint = 5,
  kTypeSignalElement = 6,
  kTypeSignalLine = 10,
  kTypeText = 11,
  kTypeArrowHead = 12,
  kTypeSignalConnection = 13,
};

// Attribute bits of every object; subclasses use further bits.
inline constexpr int32_t kAttrSelected = 0x1;
inline constexpr int32_t kAttrHidden = 0x2;
inline constexpr int32_t kAttrMovable = 0x8;
inline constexpr int32_t kAttrFramed = 0x100;
inline constexpr int32_t kAttrRightLine = 0x40;
inline constexpr int32_t kAttrResizable = 0x400;

// Hit zones of classifyHit.
enum HitZone : int {
  kZoneBottom = 1,
  kZoneBottomLeft = 2,
  kZoneBottomRight = 3,
  kZoneLeft = 4,
  kZoneRight = 5,
  kZoneTop = 6,
  kZoneTopLeft = 7,
  kZoneTopRight = 8,
  kZoneInside = 9,
  kZoneOutside = 10,
};

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

class GraphicObject {
 public:
  // With `loading`, nothing is registered: the reader supplies the fields and the id.
  explicit GraphicObject(bool loading = false) : GraphicObject(kTypeBase, loading) {}
  virtual ~GraphicObject();
  GraphicObject(const GraphicObject&) = delete;
  GraphicObject& operator=(const GraphicObject&) = delete;

  // Tears the object and its subtree down and frees it.
  virtual void destroy();

  int32_t objectType() const { return object_type_; }
  int32_t objectId() const { return object_id_; }
  int32_t parentId() const { return parent_id_; }
  ByteArray* children() { return children_.get(); }
  const ByteArray* children() const { return children_.get(); }
  ByteArray* drawCache() { return draw_cache_.get(); }
  const ByteArray* drawCache() const { return draw_cache_.get(); }
  ByteArray& ensureDrawCache();
  void clearDrawCache() {
    if (draw_cache_) draw_cache_->setCount(0);
  }

  double getX() const { return x_; }
  double getY() const { return y_; }
  double getWidth() const { return width_; }
  double getHeight() const { return height_; }
  virtual void setX(double x) { x_ = x; }
  virtual void setY(double y) { y_ = y; }
  virtual void setWidth(double width) { width_ = width; }
  virtual void setHeight(double height) { height_ = height; }
  Box box() const { return {x_, y_, width_, height_}; }

  int32_t attributes() const { return attributes_; }
  void setAttributes(int32_t attributes) { attributes_ = attributes; }
  void addAttributes(int32_t bits) { attributes_ |= bits; }
  void clearAttributes(int32_t bits) { attributes_ &= ~bits; }
  bool isHidden() const { return (attributes_ & kAttrHidden) != 0; }
  int32_t boundingBoxTolerance() const { return tolerance_; }
  void setBoundingBoxTolerance(int32_t tolerance) { tolerance_ = tolerance; }

  virtual void draw(RecordTarget* target);
  virtual int mouseDown(double x, double y);
  virtual int mouseUp(double x, double y);
  virtual int doubleClick(double x, double y);
  virtual int mouseMove(double x, double y);
  virtual int deleteSelected();
  virtual void cancelInteraction();
  virtual bool isSelected() const { return (attributes_ & kAttrSelected) != 0; }
  virtual void setSelected(bool selected);
  virtual int dragTo(double press_x, double press_y, double x, double y);

  // The generic record; subclasses append their keys after it.
  virtual void writeText(LineWriter& out) const;
  virtual bool readText(TokenReader& in);
  virtual void writeBinary(BinaryWriter& out) const;
  virtual bool readBinary(BinaryReader& in);

  int classifyHit(double x, double y) const;
  // The box a resize by `zone` to the pointer (x, y) would give; `*changed` when any side moved.
  Box computeResize(int zone, double x, double y, bool* changed) const;
  // True when (x, y) lies inside the box grown by the tolerance (and `slack`).
  bool containsGrown(double x, double y, double slack = 0.0001) const;

  // Reading: the id read from the file, entered into the registry by the reader.
  void setObjectIdForLoading(int32_t id) { object_id_ = id; }
  void setParentIdRaw(int32_t id) { parent_id_ = id; }
  // Keeps the object out of the registry from now on (a failed read).
  void markUnregistered() { object_id_ = -1; }

 protected:
  GraphicObject(int32_t type, bool loading);

  // Passes an event to the visible children (relative coordinates); the first non-zero wins.
  template <typename Op>
  int passToChildren(double x, double y, Op op);

 private:
  friend void appendChild(GraphicObject*, GraphicObject*);
  friend bool insertChild(GraphicObject*, GraphicObject*, int32_t);

  int32_t object_type_;
  int32_t parent_id_ = -1;
  std::unique_ptr<ByteArray> children_;
  std::unique_ptr<ByteArray> draw_cache_;
  double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  int32_t attributes_ = 0;
  int32_t tolerance_ = 0;
  int32_t object_id_ = -1;
};

// The registered object with `id` in the active registry, or nullptr.
GraphicObject* findObject(int32_t id);

template <typename T>
T* objectAs(GraphicObject* object) {
  return dynamic_cast<T*>(object);
}

// Tree operations.
void appendChild(GraphicObject* parent, GraphicObject* child);
bool insertChild(GraphicObject* parent, GraphicObject* child, int32_t index);
bool removeChild(GraphicObject* parent, GraphicObject* child);
int32_t indexOfChild(const GraphicObject* parent, const GraphicObject* child);
int32_t childCount(const GraphicObject* parent);
GraphicObject* childAt(const GraphicObject* parent, int32_t index);
void setParent(GraphicObject* object, GraphicObject* parent);
GraphicObject* parentOf(const GraphicObject* object);
GraphicObject* rootOf(GraphicObject* object);
void redrawTree(GraphicObject* object, RecordTarget* target);
PointD toAbsolute(const GraphicObject* object, PointD point);
PointD convertBetween(const GraphicObject* from, PointD point, const GraphicObject* to);
bool deselectTree(GraphicObject* object);
bool deselectAll(GraphicObject* object);
bool anySelected(const GraphicObject* object);
// Calls `visit` on the object and every descendant, depth first in child order. A cycle in a
// damaged tree is not followed twice.
template <typename Visit>
void forEachInTree(GraphicObject* object, Visit visit);

// ---- template definitions ------------------------------------------------------------------

template <typename Op>
int GraphicObject::passToChildren(double x, double y, Op op) {
  if (isHidden() || !children_) return 0;
  for (int32_t i = 0; i < children_->count(); ++i) {
    GraphicObject* child = findObject(children_->intAt(i));
    if (child == nullptr || child->isHidden()) continue;
    if (const int result = op(child, x - child->getX(), y - child->getY()); result != 0)
      return result;
  }
  return 0;
}

int32_t treeDepthLimit();

template <typename Visit>
void forEachInTreeAt(GraphicObject* object, Visit& visit, int depth) {
  if (object == nullptr || depth > treeDepthLimit()) return;
  visit(object);
  for (int32_t i = 0; i < childCount(object); ++i)
    forEachInTreeAt(childAt(object, i), visit, depth + 1);
}

template <typename Visit>
void forEachInTree(GraphicObject* object, Visit visit) {
  forEachInTreeAt(object, visit, 0);
}

}  // namespace wendrel
