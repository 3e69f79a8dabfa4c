// Drawing and records of diagram rows and step points.

#include <cstdio>
#include <vector>

#include "platform/canvas.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/record_io.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace wendrel {

namespace {
constexpr int32_t kMaxStates = 1000;  // bound for a file's rows: the grid draws one line per state
constexpr double kPointSize = 10;

void arrow(GraphicObject& row, double x1, double y1, double x2, double y2, RecordTarget* target) {
  drawLine(row, x1, y1, x2, y2, 0, platform::kColorBlack, 1, target);
  const ArrowCorners c = arrowHeadCorners(x1, y1, x2, y2, 13, 6);
  drawTriangle(row, x2, y2, c.left.x, c.left.y, c.right.x, c.right.y, kStyleFilled,
               platform::kColorBlack, platform::kColorBlack, 1, target);
}
}  // namespace

// Labels the steps, as a rule with the last digit of the number. From 0 in steps of 2 the labels
// run 0, 2, 4, 6, 8, 10, 2: when the digit falls below the one before, the number is written in
// full and raised above a tick of 10 units. In steps of 10 the last digit never changes, so full
// numbers are written throughout.
void DiagramRow::drawNumbering(RecordTarget* target) {
  const DiagramSheet* sheet = sheetOf(this);
  if (sheet == nullptr || numOfNumbers <= 0) return;
  const int32_t last_step = sheet->maxSteps() - 1;
  const int32_t start = std::min(startStepPos, last_step);
  // The last step itself is never labelled, so a start there leaves no room for a number.
  if (start >= last_step || start < 0) return;
  const double h = getHeight();
  unsigned n = static_cast<unsigned>(startNo);
  unsigned previous_digit = 0;
  for (int32_t k = 0, s = start; k < numOfNumbers && s < last_step; ++k, ++s) {
    // The run can end by count or at the diagram's edge, and the loop label belongs on whichever
    // comes first.
    const bool last = k == numOfNumbers - 1 || s + 1 >= last_step;
    const unsigned digit = n % 10;
    char text[32];
    double raise = 0;
    const bool wrapped = k > 0 && digit < previous_digit && numberingStepWidth != 10;
    if (numberingStepWidth == 10 || wrapped)
      std::snprintf(text, sizeof text, "%u", n);
    else
      std::snprintf(text, sizeof text, "%u", digit);
    // In a loop row the last label ties the end to the start, for example 8 = 0. Two 10-digit
    // numbers with the sign between them take 23 characters, which fit the buffer with the closing
    // zero.
    if ((rowFlags & kRowLoop) != 0 && last)
      std::snprintf(text, sizeof text, "%u = %u", n, static_cast<unsigned>(startNo));
    const double x = s * sheet->stepWidth();
    if (wrapped || ((rowFlags & kRowLoop) != 0 && last)) {
      drawLine(*this, x, h, x, h - 10, 0, platform::kColorBlack, 1, target);
      raise = 10;
    }
    drawText(*this, x - 20, h - 16 - raise, x + 20, h - raise, text, "Arial", 14, kTextHCenter,
             platform::kColorBlack, target);
    previous_digit = digit;
    n += static_cast<unsigned>(numberingStepWidth);
  }
}

void DiagramRow::draw(RecordTarget* target) {
  // Done before the hidden test, so hiding a row also gets rid of its cached drawing.
  if (target == nullptr) clearDrawCache();
  if (isHidden()) return;
  if (isSelected()) {
    drawRectangle(*this, 0, 0, getWidth(), getHeight(), 0, kSelectionFrameColor,
                  platform::kColorWindow, 1, target);
  }
  drawNumbering(target);
  if ((rowFlags & kRowAxisArrows) != 0) {
    arrow(*this, 10, 11, 70, 11, target);
    arrow(*this, 10, 11, 10, 41, target);
  }
  std::vector<StepPoint*> points;
  for (int32_t i = 0; i < childCount(this); ++i) {
    if (auto* point = objectAs<StepPoint>(childAt(this, i))) points.push_back(point);
  }
  // A point's x and y are its top left corner; adding half its size gives the centre that place()
  // aimed at.
  const double half = kPointSize / 2;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const StepPoint* a = points[i];
    const StepPoint* b = points[i + 1];
    const double ay = a->getY() + half;
    const double by = b->getY() + half;
    // A level stretch in the base state is drawn thin, other stretches thick. The exact comparison
    // works because points placed in one state get their y from the same calculation.
    const int32_t width = (ay == by && b->stateNo == baseState) ? 2 : 4;
    drawLine(*this, a->getX() + half, ay, b->getX() + half, by, 0, lineColor, width, target);
  }
}

void DiagramRow::writeText(LineWriter& out) const {
  GraphicObject::writeText(out);
  // Keys and their order have to match keys[] in readText, where expectKey asks for them one by
  // one.
  out.append(
      " numOfStates %d baseState %d startStepPos %d startNo %d numOfNumbers %d numberingStepWidth "
      "%d loop %ld "
      "lineColor %ld",
      numOfStates, baseState, startStepPos, startNo, numOfNumbers, numberingStepWidth,
      static_cast<long>(rowFlags), static_cast<long>(lineColor));
}

bool DiagramRow::readText(TokenReader& in) {
  if (!GraphicObject::readText(in)) return false;
  const char* const keys[] = {"numOfStates",  "baseState",          "startStepPos", "startNo",
                              "numOfNumbers", "numberingStepWidth", "loop",         "lineColor"};
  // Parsed in full before a field is set, so a failed read leaves the row's own fields as they
  // were.
  int64_t values[8];
  for (int i = 0; i < 8; ++i) {
    std::optional<int64_t> value;
    if (!in.expectKey(keys[i]) || !(value = in.nextInteger())) {
      markUnregistered();
      return false;
    }
    values[i] = *value;
  }
  // A negative count is refused as well. Each failure after the base part marks the object before
  // returning, and an added check has to do the same.
  if (values[0] < 0 || values[0] > kMaxStates) {
    markUnregistered();
    return false;
  }
  numOfStates = static_cast<int32_t>(values[0]);
  baseState = static_cast<int32_t>(values[1]);
  startStepPos = static_cast<int32_t>(values[2]);
  startNo = static_cast<int32_t>(values[3]);
  numOfNumbers = static_cast<int32_t>(values[4]);
  numberingStepWidth = static_cast<int32_t>(values[5]);
  rowFlags = static_cast<int32_t>(values[6]);
  // Where long has 32 bits, writeText may print a high colour as a negative number; the cast to
  // unsigned brings the same bits back.
  lineColor = static_cast<uint32_t>(values[7]);
  return true;
}

void DiagramRow::writeBinary(BinaryWriter& out) const {
  GraphicObject::writeBinary(out);
  // The order here is the format: readBinary assigns v[0] to v[7] by position, with no keys to
  // catch a swap.
  for (int32_t v : {numOfStates, baseState, startStepPos, startNo, numOfNumbers, numberingStepWidth,
                    rowFlags, static_cast<int32_t>(lineColor)}) {
    out.putI32(v);
  }
}

bool DiagramRow::readBinary(BinaryReader& in) {
  if (!GraphicObject::readBinary(in)) return false;
  int32_t v[8];
  for (int32_t& value : v) {
    if (!in.getI32(&value)) {
      markUnregistered();
      return false;
    }
  }
  if (v[0] < 0 || v[0] > kMaxStates) {
    markUnregistered();
    return false;
  }
  numOfStates = v[0];
  baseState = v[1];
  startStepPos = v[2];
  startNo = v[3];
  numOfNumbers = v[4];
  numberingStepWidth = v[5];
  rowFlags = v[6];
  lineColor = static_cast<uint32_t>(v[7]);
  return true;
}

// ---- step points ---------------------------------------------------------------------------

StepPoint::StepPoint(bool loading) : GraphicObject(kTypeStepPoint, loading) {
  if (loading) return;
  GraphicObject::setWidth(kPointSize);
  GraphicObject::setHeight(kPointSize);
}

// Puts the point's centre on the grid. With step width 20, row height 80 and 3 states, step 3 and
// state 1 have their centre at 60, 40, so the 10-unit box starts at 55, 35. Without a row as
// parent nothing happens.
void StepPoint::place() {
  auto* row = objectAs<DiagramRow>(parentOf(this));
  const DiagramSheet* sheet = sheetOf(this);
  if (row == nullptr || sheet == nullptr) return;
  setX(sheet->stepWidth() * stepNo - kPointSize / 2);
  setY(row->stateY(stateNo) - kPointSize / 2);
  draw(nullptr);
}

void StepPoint::draw(RecordTarget* target) {
  if (target == nullptr) clearDrawCache();
  if (isHidden()) return;
  const uint32_t fill = isSelected() ? kSelectionFrameColor : platform::kColorWhite;
  // Outside the step-point tool an unselected point is invisible; the row's line alone shows where
  // it is.
  if (currentToolMode() == kToolStepPoint || isSelected()) {
    drawEllipse(*this, 0, 0, kPointSize, kPointSize, kStyleFilled, platform::kColorBlack, fill, 1,
                target);
  }
}

int StepPoint::mouseDown(double x, double y) {
  if (isHidden() || !containsGrown(x, y)) return 0;
  const int tool = currentToolMode();
  if (tool == kToolSignalLine) return startOrEndLine(x, y);
  if (tool != kToolSelect && tool != kToolStepPoint) return 0;
  const PointD abs = toAbsolute(this, {x, y});
  setPressed(this, abs.x, abs.y);
  deselectAll(this);
  setSelected(true);
  draw(nullptr);
  return 1;
}

int StepPoint::deleteSelected() {
  if (!isSelected()) return 0;
  // Read before destroy(), so that the code after it works without touching this object.
  GraphicObject* row = parentOf(this);
  destroy();
  if (row != nullptr) row->draw(nullptr);
  recordUndoStep();
  return 0;
}

void StepPoint::writeText(LineWriter& out) const {
  GraphicObject::writeText(out);
  out.append(" stepNo %d stateNo %d", stepNo, stateNo);
}

bool StepPoint::readText(TokenReader& in) {
  if (!GraphicObject::readText(in)) return false;
  std::optional<int64_t> step, state;
  if (!in.expectKey("stepNo") || !(step = in.nextInteger()) || !in.expectKey("stateNo") ||
      !(state = in.nextInteger())) {
    markUnregistered();
    return false;
  }
  stepNo = static_cast<int32_t>(*step);
  stateNo = static_cast<int32_t>(*state);
  return true;
}

void StepPoint::writeBinary(BinaryWriter& out) const {
  GraphicObject::writeBinary(out);
  out.putI32(stepNo);
  out.putI32(stateNo);
}

bool StepPoint::readBinary(BinaryReader& in) {
  if (!GraphicObject::readBinary(in)) return false;
  // Fills the fields directly, so on failure stepNo may already be new; readBinaryBlock deletes
  // the object in that case.
  if (!in.getI32(&stepNo) || !in.getI32(&stateNo)) {
    markUnregistered();
    return false;
  }
  return true;
}

}  // namespace wendrel
