/*
 * Keeps a sheet's row bands in shape. Each band made for editing holds a description cell as child
 * 0 and a diagram row as child 1, and passes its height on to both. The cell divides its width
 * into text columns that follow those of the sheet's first band, and destroying a band moves the
 * later ones up to close the gap.
 */
#include "wendrel/row_band.h"

#include <vector>

#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/text_object.h"

namespace wendrel {

// Counts text children only, so `index` can differ from the child index; null when there are fewer
// columns.
TextObject* DescriptionCell::column(int32_t index) {
  int32_t seen = 0;
  for (int32_t i = 0; i < childCount(this); ++i) {
    auto* text = objectAs<TextObject>(childAt(this, i));
    if (text == nullptr) continue;
    if (seen++ == index) return text;
  }
  return nullptr;
}

int32_t DescriptionCell::columnCount() {
  int32_t count = 0;
  for (int32_t i = 0; i < childCount(this); ++i) {
    if (objectAs<TextObject>(childAt(this, i)) != nullptr) ++count;
  }
  return count;
}

int32_t DescriptionCell::columnCountOfSheet() {
  const DiagramSheet* sheet = sheetOf(this);
  return sheet != nullptr ? sheet->descriptionColumns() : 0;
}

// Adds or removes columns at the end, then places all of them again, so it also serves to realign
// a cell whose count is unchanged.
void DescriptionCell::setColumnCount(int32_t n) {
  if (n < 0) n = 0;
  int32_t have = columnCount();
  for (; have < n; ++have) {
    auto* text = new TextObject();
    text->addAttributes(kAttrResizable);
    text->GraphicObject::setHeight(getHeight());
    text->setFontAttributes(kFontVCenter | kFontHCenter);
    text->setFontSize(16);
    text->setBoundingBoxTolerance(2);
    appendChild(this, text);
  }
  while (have > n) column(--have)->destroy();
  if (n == 0) return;

  // Copying the first band's columns keeps them aligned down the sheet. The first cell itself, or
  // a column its model lacks, gets an even share: width 120 with 3 columns gives x 0, 40 and 80.
  DiagramSheet* sheet = sheetOf(this);
  RowBand* first = sheet != nullptr ? sheet->firstRowBand() : nullptr;
  DescriptionCell* first_cell = first != nullptr ? first->cell() : nullptr;
  const bool copy_first = first_cell != nullptr && first_cell != this;
  for (int32_t j = 0; j < n; ++j) {
    TextObject* text = column(j);
    const TextObject* model = copy_first ? first_cell->column(j) : nullptr;
    if (model != nullptr) {
      text->setX(model->getX());
      text->GraphicObject::setWidth(model->getWidth());
    } else {
      text->setX(j * getWidth() / n);
      text->GraphicObject::setWidth(getWidth() / n);
    }
    text->setPosition(j);
    text->draw(nullptr);
  }
  // The last column takes what is left up to the cell's right edge, whatever the widths before it
  // add up to.
  TextObject* last = column(n - 1);
  last->GraphicObject::setWidth(getWidth() - last->getX());
}

RowBand::RowBand(bool loading) : GraphicObject(kTypeRowBand, loading) {
  // A band being loaded gets no children or size here.
  if (loading) return;
  const DiagramSheet* sheet = editorState().current_sheet;
  const SheetDefaults& defaults = editorState().defaults;
  const double description_width =
      sheet != nullptr ? sheet->descriptionWidth() : defaults.description_width;
  // Without a sheet the width spans the gaps between steps: 11 steps of width 40 give 400.
  const double diagram_width =
      sheet != nullptr ? sheet->diagramWidth() : (defaults.max_steps - 1) * defaults.step_width;
  const double height = sheet != nullptr ? sheet->rowHeight() : defaults.row_height;
  auto* cell = new DescriptionCell();
  cell->GraphicObject::setWidth(description_width);
  // The order matters: cell() and row() find these two by child index.
  appendChild(this, cell);
  appendChild(this, new DiagramRow());
  GraphicObject::setWidth(description_width + diagram_width);
  // Comes after both children are attached, since it hands the height on to them.
  setHeight(height);
}

DescriptionCell* RowBand::cell() { return objectAs<DescriptionCell>(childAt(this, 0)); }
DiagramRow* RowBand::row() { return objectAs<DiagramRow>(childAt(this, 1)); }

void RowBand::setHeight(double h) {
  if (GraphicObject* child = cell()) child->setHeight(h);
  if (GraphicObject* child = row()) child->setHeight(h);
  GraphicObject::setHeight(h);
}

void RowBand::destroy() {
  auto* sheet = objectAs<DiagramSheet>(parentOf(this));
  // With no sheet around it, a sheet being torn down or a negative id, there are no neighbours to
  // move.
  if (sheet == nullptr || sheet->tearingDown() || objectId() < 0) {
    GraphicObject::destroy();
    return;
  }
  const double y = getY();
  const double height = getHeight();
  sheet->removeBand(y, height);
  // Runs while this band is still in the list, as its place there tells which bands come later.
  // With height 50 and bands at 0, 50 and 100, destroying the second moves the third to 50.
  bool after = false;
  for (RowBand* band : sheet->rowBands()) {
    if (band == this)
      after = true;
    else if (after)
      band->setY(band->getY() - height);
  }
  removeChild(sheet, this);
  // From here on only the local `sheet` is used, no member of this band. The count below already
  // excludes it.
  GraphicObject::destroy();
  sheet->setHeight(sheet->rowBandCount() * sheet->rowHeight());
  redrawTree(sheet, nullptr);
}

}  // namespace wendrel
