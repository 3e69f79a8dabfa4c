// The sheet's drawing, mouse handling, teardown and records.

#include <cmath>

#include "platform/canvas.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/signal_line.h"
#include "wendrel/record_io.h"
#include "wendrel/row_band.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace wendrel {

namespace {
// Bounds a file's sheet geometry must keep; beyond them a damaged file could ask for endless
// drawing loops.
constexpr int32_t kMaxDescriptionColumns = 100;
constexpr int32_t kMaxStepsLimit = 10000;

// Each condition states what must hold, so a NaN fails, since ordered comparisons with it are
// false. The counts arrive as 64-bit values so that readText can check them before narrowing to 32
// bits.
bool validGeometry(double description_width, int64_t columns, int64_t max_steps, double step_width,
                   double row_height) {
  return description_width >= 0 && description_width <= kDrawingAreaWidth && columns >= 1 &&
         columns <= kMaxDescriptionColumns && max_steps >= 1 && max_steps <= kMaxStepsLimit &&
         step_width > 0 && step_width <= kDrawingAreaWidth && row_height > 0 &&
         row_height <= kDrawingAreaHeight;
}
}  // namespace

// The flag goes up and the sheet stops being the current one before the base teardown starts, so
// code called from there already sees both.
void DiagramSheet::destroy() {
  tearing_down_ = true;
  if (editorState().current_sheet == this) editorState().current_sheet = nullptr;
  GraphicObject::destroy();
}

// With a null target the primitives append to the sheet's draw cache, so the old content must go
// first or redraws would pile up. Clearing comes before the hidden test, which leaves a hidden
// sheet with nothing cached.
void DiagramSheet::draw(RecordTarget* target) {
  if (target == nullptr) clearDrawCache();
  if (isHidden()) return;
  const auto bands = rowBands();
  const double dw = description_width_;
  double y0 = 0;
  for (RowBand* band : bands) {  // grid
    const DiagramRow* row = band->row();
    if (row != nullptr && (row->rowFlags & kRowGrid) != 0) {
      if (row->numOfStates >= 2) {
        for (int32_t s = 0; s < row->numOfStates; ++s) {
          const double y = y0 + row->stateY(s);
          drawLine(*this, dw, y, dw + row->getWidth(), y, 0, grid_color_, 1, target);
        }
      }
      for (int32_t i = 1; i <= max_steps_ - 2; ++i) {
        drawLine(*this, dw + i * step_width_, y0, dw + i * step_width_, y0 + band->getHeight(), 0,
                 grid_color_, 1, target);
      }
    }
    y0 += band->getHeight();
  }
  y0 = 0;
  for (RowBand* band : bands) {  // band lines
    const DiagramRow* row = band->row();
    const double h = band->getHeight();
    if (row != nullptr && row->numOfNumbers != 0) {
      drawLine(*this, dw, y0, dw + row->getWidth(), y0, 0, platform::kColorBlack, 1, target);
      drawLine(*this, dw, y0 + h, dw + row->getWidth(), y0 + h, 0, platform::kColorBlack, 1,
               target);
    }
    if (getHeight() > y0 + 2)
      drawLine(*this, 0, y0 + h, dw, y0 + h, 0, platform::kColorBlack, 1, target);
    y0 += h;
  }
  if (!bands.empty()) {  // column lines
    // The first band's column edges serve for the full height, so the columns of the other bands
    // have to line up with them. The loop stops at the smaller of the two counts.
    if (DescriptionCell* cell = bands.front()->cell()) {
      for (int32_t j = 0; j < description_columns_ && j < cell->columnCount(); ++j) {
        const TextObject* column = cell->column(j);
        const double x = column->getX() + column->getWidth();
        drawLine(*this, x, 0, x, getHeight(), 0, platform::kColorBlack, 1, target);
      }
    }
  }
  if (getHeight() > 0) {
    // With style 0 and the window colour as fill, drawRectangle writes only four edge lines to a
    // record target, so no polygon covers what was drawn before.
    drawRectangle(*this, 0, 0, getWidth(), getHeight(), 0, platform::kColorBlack,
                  platform::kColorWindow, 1, target);
  }
}

int DiagramSheet::mouseDown(double x, double y) {
  if (const int result = GraphicObject::mouseDown(x, y); result != 0) return result;
  if (currentToolMode() != kToolText) {
    deselectAll(this);
    return 0;
  }
  auto* text = new TextObject();
  // The press lands near the middle of the 100 by 40 box: at (200, 100) the text covers x 161 to
  // 261 and y 80 to 120.
  text->setX(x - 39);
  text->setY(y - 20);
  text->GraphicObject::setWidth(100);
  text->GraphicObject::setHeight(40);
  text->setText("Text");
  text->setFontSize(14);
  text->setPosition(kTextFree);
  text->addAttributes(kAttrMovable | kAttrResizable);
  appendChild(this, text);
  deselectAll(this);
  text->setSelected(true);
  // The press is kept in absolute coordinates because mouseUp converts it from the null frame into
  // the text's own.
  const PointD at = toAbsolute(this, {x, y});
  setPressed(text, at.x, at.y);
  recordUndoStep();
  return 1;
}

int DiagramSheet::mouseUp(double x, double y) {
  if (const int result = GraphicObject::mouseUp(x, y); result != 0) return result;
  auto* text = objectAs<TextObject>(pressedObject());
  if (text != nullptr && text->position() != kTextOfRow) {
    // Both points are turned into the text's coordinates before dragTo runs, since moving the text
    // would shift the frame they are measured in.
    const PointD press =
        convertBetween(nullptr, {editorState().press.x, editorState().press.y}, text);
    const PointD release = convertBetween(this, {x, y}, text);
    if (text->dragTo(press.x, press.y, release.x, release.y) != 0) recordUndoStep();
  }
  clearPress();
  return 1;
}

void DiagramSheet::cancelInteraction() {
  if (SignalLine* line = lineUnderConstruction()) finishLine(line);
  clearPress();
  if (EditorHost* host = editorState().host) host->setCursorMode(host->toolMode());
  deselectTree(this);
}

// readText expects these keys in exactly this order, so a change here needs the same change there.
void DiagramSheet::writeText(LineWriter& out) const {
  GraphicObject::writeText(out);
  out.append(
      " descriptionWidth %.15g numOfDescriptionColumns %d maxSteps %d stepWidth %.15g rowHeight "
      "%.15g "
      "diagramGridColor %ld",
      description_width_, description_columns_, max_steps_, step_width_, row_height_,
      static_cast<long>(grid_color_));
}

// Reads into locals first, so a failure leaves the geometry fields as they were. The chain tests
// whether a number was there, not whether it is non-zero, and stops at the first miss; the values
// are dereferenced only when all six exist.
bool DiagramSheet::readText(TokenReader& in) {
  if (!GraphicObject::readText(in)) return false;
  std::optional<double> dw, sw, rh;
  std::optional<int64_t> columns, steps, color;
  const bool keys = in.expectKey("descriptionWidth") && (dw = in.nextDouble()) &&
                    in.expectKey("numOfDescriptionColumns") && (columns = in.nextInteger()) &&
                    in.expectKey("maxSteps") && (steps = in.nextInteger()) &&
                    in.expectKey("stepWidth") && (sw = in.nextDouble()) &&
                    in.expectKey("rowHeight") && (rh = in.nextDouble()) &&
                    in.expectKey("diagramGridColor") && (color = in.nextInteger());
  if (!keys || !validGeometry(*dw, *columns, *steps, *sw, *rh)) {
    markUnregistered();
    return false;
  }
  description_width_ = *dw;
  description_columns_ = static_cast<int32_t>(*columns);
  max_steps_ = static_cast<int32_t>(*steps);
  step_width_ = *sw;
  row_height_ = *rh;
  grid_color_ = static_cast<uint32_t>(*color);
  return true;
}

void DiagramSheet::writeBinary(BinaryWriter& out) const {
  GraphicObject::writeBinary(out);
  out.putF64(description_width_);
  out.putI32(description_columns_);
  out.putI32(max_steps_);
  out.putF64(step_width_);
  out.putF64(row_height_);
  out.putI32(static_cast<int32_t>(grid_color_));
}

bool DiagramSheet::readBinary(BinaryReader& in) {
  if (!GraphicObject::readBinary(in)) return false;
  double dw, sw, rh;
  int32_t columns, steps, color;
  // validGeometry stands last in the chain, so it runs only once all the locals it takes have been
  // filled.
  if (!in.getF64(&dw) || !in.getI32(&columns) || !in.getI32(&steps) || !in.getF64(&sw) ||
      !in.getF64(&rh) || !in.getI32(&color) || !validGeometry(dw, columns, steps, sw, rh)) {
    markUnregistered();
    return false;
  }
  description_width_ = dw;
  description_columns_ = columns;
  max_steps_ = steps;
  step_width_ = sw;
  row_height_ = rh;
  grid_color_ = static_cast<uint32_t>(color);
  return true;
}

}  // namespace wendrel
