/*
 * Builds a new sheet and holds the sizes its rows share: step count and width, row height,
 * description width and columns. The size setters store a value, keep it as the default for later
 * sheets and, apart from setStepWidth, push it through the bands; they leave the undo step to the
 * caller. Bands are children in top to bottom order. insertRow opens a gap with shiftBelow, and
 * removeBand clears a strip and closes up what lies below. Signal objects and free texts are
 * children of the sheet, not of a band, so they have to be moved separately.
 */
#include "wendrel/diagram_sheet.h"

#include <string>

#include "wendrel/diagram_row.h"
#include "wendrel/editor_state.h"
#include "wendrel/row_band.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/text_object.h"
#include "wendrel/undo_ring.h"

namespace wendrel {

namespace {

// Heading texts of the first band (code-page bytes), their minimum column count and width.
struct Heading {
  const char* text;
  double width;  // 0 keeps the equal share
};
const Heading kHeadings[] = {
    {"Benennung", 128},   {"Antrieb", 128},     {"Stell-\r\nglied", 75}, {"Aus-\r\ng\xE4nge", 75},
    {"Signalglied", 128}, {"Eing\xE4nge", 128}, {"Zu-\r\nstand", 0},
};

// Suppresses undo steps while a new sheet builds itself.
bool g_building_sheet = false;

}  // namespace

// Climbs to the enclosing sheet, with a limit that ends the climb even if parent ids form a ring.
// An object not yet attached gets the current sheet, which can be null, so callers check the
// result.
DiagramSheet* sheetOf(GraphicObject* object) {
  for (int guard = 0; object != nullptr && guard < treeDepthLimit(); ++guard) {
    if (auto* sheet = objectAs<DiagramSheet>(object)) return sheet;
    object = parentOf(object);
  }
  return editorState().current_sheet;
}

DiagramSheet::DiagramSheet(bool loading) : GraphicObject(kTypeSheet, loading) {
  // Set before setupNewSheet, because rows built there take their widths from the current sheet. A
  // sheet made for loading becomes current as well, and readDiagramContent puts the former one
  // back.
  editorState().current_sheet = this;
  if (!loading) setupNewSheet();
}

void DiagramSheet::setupNewSheet() {
  EditorState& state = editorState();
  state.wrapper = WrapperValues{};
  if (state.host != nullptr) state.host->setSaved(true);
  setX(10.0);
  setY(10.0);
  grid_color_ = kDefaultGridColor;
  description_width_ = state.defaults.description_width;
  description_columns_ = state.defaults.description_columns;
  max_steps_ = state.defaults.max_steps;
  step_width_ = state.defaults.step_width;
  row_height_ = state.defaults.row_height;
  GraphicObject::setWidth(description_width_ + diagramWidth());

  const bool was_building = g_building_sheet;
  g_building_sheet = true;
  if (RowBand* heading = insertRow()) {
    DescriptionCell* cell = heading->cell();
    const int32_t columns = cell != nullptr ? cell->columnCount() : 0;
    for (int32_t j = 0; j < columns && j < 7; ++j) {
      TextObject* text = cell->column(j);
      text->setText(kHeadings[j].text);
      text->setFontSize(22);
    }
    for (int32_t j = 0; j < columns && j < 7; ++j) {
      if (kHeadings[j].width > 0) cell->column(j)->setWidth(kHeadings[j].width);
    }
    if (DiagramRow* row = heading->row()) {
      // With no states placePoint refuses presses, so the heading row stays without points.
      row->setNumOfStates(0);
      row->baseState = 0;
      row->rowFlags = kRowAxisArrows;
      row->numOfNumbers = max_steps_ - 1;
      if (TextObject* first = row->text(0)) {
        first->setText(
            "Zeit-Ma\xDF"
            "stab 5mm = 2s");
        first->GraphicObject::setWidth(120);
        first->clearAttributes(kAttrHidden);
      }
      if (TextObject* second = row->text(1)) {
        second->setText("Zustands\xE4nderung");
        second->GraphicObject::setWidth(100);
        second->clearAttributes(kAttrHidden);
      }
    }
  }
  // insertRow has already put state letters in the last column. With seven columns that is column
  // 6, so this text replaces them; with fewer the letters stay. A null band means the row did not
  // fit in the drawing area.
  if (RowBand* first_signal = insertRow(); first_signal != nullptr && description_columns_ > 6) {
    if (DescriptionCell* cell = first_signal->cell();
        cell != nullptr && cell->column(6) != nullptr) {
      TextObject* text = cell->column(6);
      text->setText(
          "vor-\r\n\r\nr\xFC"
          "ck");
      text->setFontSize(16);
      text->setTextColor(0x008000);
      text->setFontAttributes(96);
    }
  }
  g_building_sheet = was_building;
  redrawTree(this, nullptr);
  if (GraphicObject* overlay = state.overlay) {
    overlay->setX(getX());
    overlay->setY(getY());
  }
}

// Child order is the order from top to bottom, which insertRow keeps by inserting at the selected
// band's index.
std::vector<RowBand*> DiagramSheet::rowBands() {
  std::vector<RowBand*> bands;
  for (int32_t i = 0; i < childCount(this); ++i) {
    if (auto* band = objectAs<RowBand>(childAt(this, i))) bands.push_back(band);
  }
  return bands;
}

std::vector<TextObject*> DiagramSheet::freeTexts() {
  std::vector<TextObject*> texts;
  for (int32_t i = 0; i < childCount(this); ++i) {
    auto* text = objectAs<TextObject>(childAt(this, i));
    if (text != nullptr && text->position() == kTextFree) texts.push_back(text);
  }
  return texts;
}

int DiagramSheet::rowBandCount() { return static_cast<int>(rowBands().size()); }

RowBand* DiagramSheet::firstRowBand() {
  const auto bands = rowBands();
  return bands.empty() ? nullptr : bands.front();
}

int DiagramSheet::indexOfRowBand(const RowBand* band) {
  const auto bands = rowBands();
  for (size_t i = 0; i < bands.size(); ++i) {
    if (bands[i] == band) return static_cast<int>(i);
  }
  return -1;
}

RowBand* DiagramSheet::selectedRowBand() {
  for (RowBand* band : rowBands()) {
    if (anySelected(band)) return band;
  }
  return nullptr;
}

// Inserts above the selected band, or appends at the bottom. With bands at 0, 80 and 160 and the
// second selected, the last two move to 160 and 240 and the new band takes y 80. Returns null,
// after a message, when the rows would exceed the drawing area.
RowBand* DiagramSheet::insertRow() {
  const int count = rowBandCount();
  if (row_height_ * (count + 1) > kDrawingAreaHeight) {
    showEditorMessage(kMsgTooHigh);
    return nullptr;
  }
  auto* band = new RowBand();
  RowBand* selected = selectedRowBand();
  if (selected != nullptr) {
    const double y = selected->getY();
    // Has to come before the insert, or the new band could be shifted along with the others.
    shiftBelow(y, band->getHeight());
    insertChild(this, band, indexOfChild(this, selected));
    band->setY(y);
  } else {
    appendChild(this, band);
    // The sheet's height still excludes the new row here, so it is the bottom edge of the last
    // one.
    band->setY(getHeight());
  }
  if (DescriptionCell* cell = band->cell()) cell->setColumnCount(description_columns_);
  GraphicObject::setHeight(getHeight() + row_height_);

  const int index = indexOfRowBand(band);
  // A lone band is the heading and gets no letters. A band at index 2 or later copies the band
  // above it; one nearer the top gets fresh letters.
  if (rowBandCount() >= 2) {
    const auto bands = rowBands();
    fillStateLetters(band, index >= 2 ? bands[static_cast<size_t>(index - 1)] : nullptr, index);
  }
  redrawTree(this, nullptr);
  if (!g_building_sheet) recordUndoStep();
  return band;
}

void DiagramSheet::fillStateLetters(RowBand* band, RowBand* previous, int index) {
  DescriptionCell* cell = band->cell();
  TextObject* last = cell != nullptr ? cell->column(cell->columnCount() - 1) : nullptr;
  if (last == nullptr) return;
  if (index >= 2) {
    DescriptionCell* previous_cell = previous != nullptr ? previous->cell() : nullptr;
    const TextObject* model = previous_cell != nullptr
                                  ? previous_cell->column(previous_cell->columnCount() - 1)
                                  : nullptr;
    if (model == nullptr) return;
    last->setText(model->text() ? std::optional<std::string_view>(*model->text()) : std::nullopt);
    last->setFontSize(model->fontSize());
    last->setTextColor(model->textColor());
    last->setFontAttributes(model->fontAttributes());
    return;
  }
  const DiagramRow* row = band->row();
  // Stops at 14 states, the letter N. Three states give A, B and C, each on its own line with an
  // empty line between.
  const int states = row != nullptr ? std::min(row->numOfStates, 14) : 0;
  std::string letters;
  for (int s = 0; s < states; ++s) {
    if (s > 0) letters += "\r\n\r\n";
    letters += static_cast<char>('A' + s);
  }
  last->setText(letters);
  last->setFontSize(14);
  last->setTextColor(0);
  last->setFontAttributes(160);
}

bool DiagramSheet::deleteRow() {
  const auto bands = rowBands();
  // The sheet keeps at least one band. Without a selection the bottom one goes.
  if (bands.size() <= 1) return false;
  RowBand* doomed = selectedRowBand();
  if (doomed == nullptr) doomed = bands.back();
  doomed->destroy();
  recordUndoStep();
  return true;
}

// Sets the step count if the sheet still fits. With description width 300 and step width 20, 11
// steps need 300 + 20 * 10 = 500. relayoutPoints destroys the points beyond the new last step,
// which is why max_steps_ is stored first.
bool DiagramSheet::setMaxSteps(int32_t n) {
  if (n < 1) return false;
  if (description_width_ + step_width_ * (n - 1) > kDrawingAreaWidth) {
    showEditorMessage(kMsgTooWide);
    return false;
  }
  max_steps_ = n;
  editorState().defaults.max_steps = n;
  const double width = description_width_ + diagramWidth();
  for (RowBand* band : rowBands()) {
    band->GraphicObject::setWidth(width);
    if (DiagramRow* row = band->row()) {
      row->GraphicObject::setWidth(diagramWidth());
      row->relayoutPoints();
    }
  }
  GraphicObject::setWidth(width);
  redrawTree(this, nullptr);
  return true;
}

// Stores the value alone; rows and points keep their places until the caller lays them out, as
// setStepWidthFromRow does. The negated test refuses NaN as well as zero and less.
bool DiagramSheet::setStepWidth(double w) {
  if (!(w > 0)) return false;
  if (description_width_ + (max_steps_ - 1) * w > kDrawingAreaWidth) {
    showEditorMessage(kMsgTooWide);
    return false;
  }
  step_width_ = w;
  editorState().defaults.step_width = w;
  return true;
}

void DiagramSheet::setDescriptionColumns(int32_t n) {
  if (n < 1) return;
  description_columns_ = n;
  editorState().defaults.description_columns = n;
  for (RowBand* band : rowBands()) {
    if (DescriptionCell* cell = band->cell()) cell->setColumnCount(n);
  }
  redrawTree(this, nullptr);
}

void DiagramSheet::setDescriptionWidth(double w) {
  if (w == description_width_) return;
  description_width_ = w;
  editorState().defaults.description_width = w;
  double right = w + diagramWidth();
  for (RowBand* band : rowBands()) {
    if (DescriptionCell* cell = band->cell()) cell->GraphicObject::setWidth(w);
    if (DiagramRow* row = band->row()) row->setX(w);
    band->GraphicObject::setWidth(w + diagramWidth());
    right = band->getX() + band->getWidth();
  }
  GraphicObject::setWidth(right);
  redrawTree(this, nullptr);
}

// Gives the bands one height and stacks them again from 0: with height 80 they start at 0, 80,
// 160. Points are laid out after setHeight because stateY works from the row's height; signal
// objects follow last, when the grid is settled.
bool DiagramSheet::setRowHeight(double h) {
  if (!(h > 0)) return false;
  const auto bands = rowBands();
  if (h * static_cast<double>(bands.size()) > kDrawingAreaHeight) {
    showEditorMessage(kMsgTooHigh);
    return false;
  }
  row_height_ = h;
  editorState().defaults.row_height = h;
  double y = 0;
  for (RowBand* band : bands) {
    if (DescriptionCell* cell = band->cell()) {
      for (int32_t j = 0; j < cell->columnCount(); ++j)
        cell->column(j)->GraphicObject::setHeight(h);
    }
    band->setHeight(h);
    band->setY(y);
    y += h;
    if (DiagramRow* row = band->row()) row->relayoutPoints();
  }
  GraphicObject::setHeight(h * static_cast<double>(bands.size()));
  relayoutFreeObjects();
  return true;
}

// Shares the cell width equally: 300 over 4 columns gives starts at 0, 75, 150 and 225. The last
// column takes what is left up to the edge, so rounding leaves no gap. Zero columns skip the loop
// and with it the division.
void DiagramSheet::relayoutColumns() {
  for (RowBand* band : rowBands()) {
    DescriptionCell* cell = band->cell();
    const int32_t n = cell != nullptr ? cell->columnCount() : 0;
    for (int32_t j = 0; j < n; ++j) {
      TextObject* text = cell->column(j);
      text->setX(j * cell->getWidth() / n);
      text->GraphicObject::setWidth(j == n - 1 ? cell->getWidth() - text->getX()
                                               : cell->getWidth() / n);
    }
  }
  relayoutFreeObjects();
}

// Signal elements and lines re-place themselves on the grid; texts keep their place.
void DiagramSheet::relayoutFreeObjects() {
  for (SignalElement* element : signalElements()) element->relayout();
  for (SignalLine* line : signalLines()) line->layout();
  redrawTree(this, nullptr);
}

std::vector<SignalElement*> DiagramSheet::signalElements() {
  std::vector<SignalElement*> elements;
  for (int32_t i = 0; i < childCount(this); ++i) {
    if (auto* element = objectAs<SignalElement>(childAt(this, i))) elements.push_back(element);
  }
  return elements;
}

std::vector<SignalLine*> DiagramSheet::signalLines() {
  std::vector<SignalLine*> lines;
  for (int32_t i = 0; i < childCount(this); ++i) {
    if (auto* line = objectAs<SignalLine>(childAt(this, i))) lines.push_back(line);
  }
  return lines;
}

// Whether a point moves depends on its grid place: with row height 80, row 2.5 lies at 200 and is
// shifted when y is 160. A point exactly on y stays.
void DiagramSheet::shiftLinePoints(double y, double dy) {
  if (row_height_ <= 0) return;
  for (SignalLine* line : signalLines()) {
    for (int32_t i = 0; i < line->pointCount(); ++i) {
      const LinePoint point = line->pointAt(i);
      if (pointOf(point.step, point.row).y > y) {
        const PointD at = line->pointPosition(i);
        line->setPointPosition(i, {at.x, at.y + dy});
      }
    }
  }
}

void DiagramSheet::shiftSignalObjects(double y, double dy) {
  if (row_height_ <= 0) return;
  shiftLinePoints(y, dy);
  for (SignalElement* element : signalElements()) {
    if (element->getY() > y) element->setY(element->getY() + dy);
  }
}

// Reverse of pointOf, with the step in x and the row in y, both as fractions. For description
// width 300, step width 20 and row height 80, the place 350, 200 becomes 2.5, 2.5. A size of zero
// gives 0 instead of a division.
PointD DiagramSheet::stepAndStateOf(double x, double y) const {
  return {step_width_ > 0 ? (x - description_width_) / step_width_ : 0,
          row_height_ > 0 ? y / row_height_ : 0};
}

PointD DiagramSheet::pointOf(double step, double row) const {
  return {description_width_ + step_width_ * step, row_height_ * row};
}

void DiagramSheet::shiftBelow(double y, double dy) {
  for (RowBand* band : rowBands()) {
    // The band at y itself has to move, so the comparison allows for rounding; texts and signal
    // objects must lie truly below y.
    if (band->getY() >= y - 0.001) band->setY(band->getY() + dy);
  }
  for (TextObject* text : freeTexts()) {
    if (text->getY() > y) text->setY(text->getY() + dy);
  }
  shiftSignalObjects(y, dy);
}

// Clears the strip from y to y + height and closes the gap. Objects wholly inside are destroyed;
// texts and elements reaching below y move up, but not past 0. For a strip from 80 to 160, a text
// at 150 with height 30 goes to 70, and one at 30 with height 100 goes to 0. The bands themselves
// are not moved here.
void DiagramSheet::removeBand(double y, double height) {
  const auto wholly_inside = [y, height](const GraphicObject* o) {
    return o->getY() > y && o->getY() + o->getHeight() < y + height;
  };
  for (TextObject* text : freeTexts()) {
    const double top = text->getY();
    if (wholly_inside(text)) {
      text->destroy();
    } else if (top + text->getHeight() > y) {
      text->setY(std::max(0.0, top - height));
    }
  }
  // Lines first: an element that goes takes its lines with it.
  for (SignalLine* line : signalLines())
    if (wholly_inside(line)) line->destroy();
  // Collected during the pass, so the last loop never touches a destroyed element.
  std::vector<SignalElement*> staying;
  for (SignalElement* element : signalElements()) {
    if (wholly_inside(element))
      element->destroy();
    else
      staying.push_back(element);
  }
  // The points below the band move up with the rows; then the elements whose bottom reaches
  // into or below the band, which carry their lines' attached ends along.
  shiftLinePoints(y + height, -height);
  for (SignalElement* element : staying) {
    const double top = element->getY();
    if (top + element->getHeight() > y) element->setY(std::max(0.0, top - height));
  }
}

}  // namespace wendrel
