/*
 * Places, moves and drops the step points of one row and keeps its width in step with the sheet.
 * mouseDown chooses an action by tool mode; a press leaves its object and absolute position in the
 * editor state, and mouseUp reads them back to finish a drag of a point, a text or the row's right
 * edge. snap turns coordinates into step and state, and placementIndex turns those into a child
 * index. The child order of the points is the order in which draw joins them, so new points go in
 * through that index.
 */
#include "wendrel/diagram_row.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/row_band.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace wendrel {

namespace {
// Points in child order, as a copy, so callers may destroy points while they walk it.
std::vector<StepPoint*> pointsOf(GraphicObject* row) {
  std::vector<StepPoint*> points;
  for (int32_t i = 0; i < childCount(row); ++i) {
    if (auto* point = objectAs<StepPoint>(childAt(row, i))) points.push_back(point);
  }
  return points;
}
}  // namespace

DiagramRow::DiagramRow(bool loading) : GraphicObject(kTypeDiagramRow, loading) {
  if (loading) return;
  // The new row has no parent yet, so the current sheet supplies the sizes.
  const DiagramSheet* sheet = editorState().current_sheet;
  const SheetDefaults& defaults = editorState().defaults;
  setX(sheet != nullptr ? sheet->descriptionWidth() : defaults.description_width);
  GraphicObject::setWidth(sheet != nullptr ? sheet->diagramWidth()
                                           : (defaults.max_steps - 1) * defaults.step_width);
  setBoundingBoxTolerance(3);
  const struct {
    const char* text;
    double x, y;
  } kTexts[] = {{"Text1", 75, 2}, {"Text2", 20, 25}};
  for (const auto& t : kTexts) {
    auto* text = new TextObject();
    text->setX(t.x);
    text->setY(t.y);
    text->GraphicObject::setWidth(60);
    text->GraphicObject::setHeight(20);
    text->setPosition(kTextOfRow);
    text->setFontAttributes(kFontLeft | kFontVCenter);
    text->setBoundingBoxTolerance(2);
    text->addAttributes(kAttrMovable | kAttrResizable | kAttrHidden);
    text->setText(t.text);
    appendChild(this, text);
  }
}

TextObject* DiagramRow::text(int index) {
  int seen = 0;
  for (int32_t i = 0; i < childCount(this); ++i) {
    auto* text = objectAs<TextObject>(childAt(this, i));
    if (text != nullptr && seen++ == index) return text;
  }
  return nullptr;
}

// Spreads the states evenly between 10 units below the top and 10 above the bottom. With height 80
// and 3 states, state 0 lies at 70, state 1 at 40 and state 2 at 10.
double DiagramRow::stateY(int32_t state) const {
  const double h = getHeight();
  if (numOfStates < 2) return h - 10;  // one level (or none): no spacing to divide
  return (h - 10) - (h - 20) / (numOfStates - 1) * state;
}

// Finds the nearest step and state, the reverse of stateY. With step width 20, x 29 gives step 1
// and x 30 step 2; with height 80 and 3 states, y 50 gives (70 - 50) * 2 / 60 = 0.67, so state 1.
// Clamping comes before the cast, so far-off coordinates cannot overflow an int.
StepAndState DiagramRow::snap(double x, double y) {
  const DiagramSheet* sheet = sheetOf(this);
  const double sw = sheet != nullptr ? sheet->stepWidth() : 0;
  const int32_t max_step = sheet != nullptr ? std::max(sheet->maxSteps() - 1, 0) : 0;
  StepAndState at;
  if (sw > 0) {
    const double step = std::trunc((x + sw / 2) / sw);
    at.step = static_cast<int32_t>(std::clamp(step, 0.0, static_cast<double>(max_step)));
  }
  const double span = getHeight() - 20;
  const int32_t max_state = std::max(numOfStates - 1, 0);
  if (span > 0 && numOfStates >= 2) {
    const double state = std::round((getHeight() - 10 - y) * (numOfStates - 1) / span);
    at.state = static_cast<int32_t>(std::clamp(state, 0.0, static_cast<double>(max_state)));
  }
  return at;
}

void DiagramRow::relayoutPoints() {
  const DiagramSheet* sheet = sheetOf(this);
  const int32_t max_steps = sheet != nullptr ? sheet->maxSteps() : 0;
  for (StepPoint* point : pointsOf(this)) {
    // Points outside the grid are destroyed, not pulled to the edge: going from 3 states to 2
    // removes the points in state 2.
    if (point->stateNo >= numOfStates || point->stepNo >= max_steps || point->stateNo < 0 ||
        point->stepNo < 0) {
      point->destroy();
    } else {
      point->place();
    }
  }
  redrawTree(this, nullptr);
}

void DiagramRow::setNumOfStates(int32_t n) {
  numOfStates = std::max(n, 0);
  relayoutPoints();
}

// Rows of a sheet share one width, so a change to one row goes to each band and to the sheet.
void DiagramRow::setWidth(double w) {
  if (w == getWidth()) return;
  DiagramSheet* sheet = sheetOf(this);
  if (sheet == nullptr) {
    GraphicObject::setWidth(w);
    return;
  }
  const double dw = sheet->descriptionWidth();
  for (RowBand* band : sheet->rowBands()) {
    band->GraphicObject::setWidth(dw + w);
    if (DiagramRow* row = band->row()) {
      // The qualified call sets this row alone; a plain setWidth would come back into this
      // override and start the loop over.
      row->GraphicObject::setWidth(w);
      row->relayoutPoints();
    }
  }
  sheet->GraphicObject::setWidth(dw + w);
}

bool DiagramRow::setStepWidthFromRow(double w) {
  DiagramSheet* sheet = sheetOf(this);
  if (sheet == nullptr || !(w > 0)) return false;
  if (sheet->descriptionWidth() + (sheet->maxSteps() - 1) * w > kDrawingAreaWidth) {
    showEditorMessage(kMsgTooWide);
    return false;
  }
  const double old = sheet->stepWidth();
  // The sheet gets the new step width first, because setWidth re-places the points and place()
  // reads it from there.
  sheet->setStepWidth(w);
  setWidth(w * (sheet->maxSteps() - 1));
  if (old > 0 && std::fabs(old - w) > 0.01) sheet->relayoutFreeObjects();
  return true;
}

// q is the first point at or beyond the step, p the one before it and r the one after. A step that
// already holds two points gets no third: with states 0 and 3 there and a press at 1, the point in
// state 0 moves.
int32_t DiagramRow::placementIndex(StepAndState at, StepPoint** move) {
  *move = nullptr;
  const auto points = pointsOf(this);
  size_t qi = 0;
  while (qi < points.size() && points[qi]->stepNo < at.step) ++qi;
  StepPoint* q = qi < points.size() ? points[qi] : nullptr;
  StepPoint* p = (q != nullptr && qi > 0) ? points[qi - 1] : nullptr;
  StepPoint* r = (q != nullptr && qi + 1 < points.size()) ? points[qi + 1] : nullptr;
  auto same = [&](const StepPoint* s) {
    return s != nullptr && s->stepNo == at.step && s->stateNo == at.state;
  };
  if (same(q) || same(r)) return -1;
  if (q == nullptr) return childCount(this);
  const int32_t q_index = indexOfChild(this, q);
  if (q->stepNo != at.step) return qi == 0 ? 0 : q_index;
  if (r != nullptr && r->stepNo == at.step) {
    // In 64 bits: a read point's state may lie as far from the place as an int allows.
    *move = std::llabs(int64_t{q->stateNo} - at.state) < std::llabs(int64_t{r->stateNo} - at.state)
                ? q
                : r;
    return indexOfChild(this, *move);
  }
  if (p == nullptr) return r != nullptr ? 0 : q_index + 1;
  if (r == nullptr) return q_index + 1;
  // One point is on the step, with neighbours on both sides. The order keeps the line going the
  // way it came: rising from p at 0 to q at 2, a new point at 3 goes after q and one at 1 before
  // it; falling is the mirror image.
  bool after;
  if (q->stateNo > p->stateNo)
    after = at.state > q->stateNo;
  else if (q->stateNo == p->stateNo)
    after = true;
  else
    after = at.state < q->stateNo;
  return after ? q_index + 1 : q_index;
}

int DiagramRow::placePoint(double x, double y) {
  if (numOfStates < 2) return 0;
  const StepAndState at = snap(x, y);
  deselectAll(this);
  StepPoint* move = nullptr;
  const int32_t index = placementIndex(at, &move);
  if (index < 0) return 0;
  StepPoint* point = move;
  if (point != nullptr) {
    point->stateNo = at.state;
  } else {
    point = new StepPoint();
    point->stepNo = at.step;
    point->stateNo = at.state;
    insertChild(this, point, index);
  }
  // place() finds the row through the parent, so a new point must be inserted before this.
  point->place();
  point->setSelected(true);
  const PointD abs = toAbsolute(this, {x, y});
  setPressed(point, abs.x, abs.y);
  recordUndoStep();
  redrawTree(this, nullptr);
  return 1;
}

int DiagramRow::mouseDown(double x, double y) {
  if (const int result = GraphicObject::mouseDown(x, y); result != 0) return result;
  if (isHidden() || !containsGrown(x, y)) return 0;
  const int tool = currentToolMode();
  if (tool == kToolStepPoint) return placePoint(x, y);
  if (tool == kToolSignalElement) return placeSignalElement(x);
  if (tool == kToolSignalLine) return addLinePoint(x, y);
  // Grabbing the right edge starts the drag by which mouseUp changes the number of steps.
  if (tool == kToolSelect && classifyHit(x, y) == kZoneRight) {
    const PointD abs = toAbsolute(this, {x, y});
    setPressed(this, abs.x, abs.y);
    deselectAll(this);
    setSelected(true);
    draw(nullptr);
    return 1;
  }
  return 0;
}

int DiagramRow::movePressedPoint(StepPoint* point, StepAndState at) {
  // The point itself is among these, so a release where it already stands changes nothing and
  // reports 0.
  for (StepPoint* other : pointsOf(this)) {
    if (other->stepNo == at.step && other->stateNo == at.state) return 0;  // the place is taken
  }
  clearPress();
  // Taken out first, or placementIndex would count the point as its own neighbour.
  removeChild(this, point);
  StepPoint* nearer = nullptr;
  int32_t index = placementIndex(at, &nearer);
  if (index < 0) index = childCount(this);
  point->stepNo = at.step;
  point->stateNo = at.state;
  insertChild(this, point, index);
  point->place();
  redrawTree(this, nullptr);
  recordUndoStep();
  return 1;
}

int DiagramRow::mouseUp(double x, double y) {
  if (const int result = GraphicObject::mouseUp(x, y); result != 0) return result;
  GraphicObject* pressed = pressedObject();
  if (pressed == nullptr) return 0;
  const StepAndState at = snap(x, y);
  const bool inside = containsGrown(x, y);
  const int tool = currentToolMode();
  const PointD press{editorState().press.x, editorState().press.y};
  if (auto* point = objectAs<StepPoint>(pressed)) {
    if (parentOf(point) == this && (tool == kToolSelect || tool == kToolStepPoint) && inside) {
      return movePressedPoint(point, at);
    }
    return 0;
  }
  if (const int dropped = dropSignalObject(pressed, x, y); dropped != 0) return dropped;
  if (auto* text = objectAs<TextObject>(pressed)) {
    if (parentOf(text) != this || text->position() != kTextOfRow || !inside) return 0;
    const PointD from = convertBetween(nullptr, press, text);
    const PointD to = convertBetween(this, {x, y}, text);
    if (text->dragTo(from.x, from.y, to.x, to.y) == 0) return 0;
    clearPress();
    recordUndoStep();
    return 1;
  }
  if (pressed == this && tool == kToolSelect) {
    clearPress();
    DiagramSheet* sheet = sheetOf(this);
    if (sheet == nullptr) return 0;
    const PointD from = convertBetween(nullptr, press, this);
    if (snap(from.x, from.y).step != sheet->maxSteps() - 1) return 0;
    const double step_width = sheet->stepWidth();
    // Rounded like snap but without its upper limit, since the drag may add steps. With step width
    // 20, a release at 205 gives 10, hence 11 steps. The bounds below also keep out the infinity
    // or NaN that a zero step width gives and hold the cast in range.
    const double p = std::trunc((x + step_width / 2) / step_width);
    if (p > 1 && p < 1e6 && sheet->setMaxSteps(static_cast<int32_t>(p) + 1)) {
      recordUndoStep();
      return 1;
    }
  }
  return 0;
}

}  // namespace wendrel
