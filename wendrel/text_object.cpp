/*
 * Draws, edits and stores a text whose position field steers its behaviour: at 0 or above it is a
 * description column, and resizing it also adjusts the sheet and the matching columns of the other
 * bands. Drawing works in layers, from the background up to the selection frame. The text and
 * binary formats hold the same fields in a fixed order, and their text length counts a closing
 * zero, which keeps an empty text distinct from none. A bad field found while reading marks the
 * object unregistered.
 */
#include "wendrel/text_object.h"

#include <vector>

#include "platform/canvas.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/record_io.h"
#include "wendrel/row_band.h"
#include "wendrel/undo_ring.h"

namespace wendrel {

namespace {
// The bits of fontAttributes that place a text in its box.
constexpr int32_t kAlignmentBits =
    kFontTop | kFontBottom | kFontVCenter | kFontLeft | kFontRight | kFontHCenter | kFontOpaque;
}  // namespace

// The views point into the caller's text, which must outlive them. "a\r\n\r\nb" gives "a", "" and
// "b"; a break at the very end adds a final empty line.
std::vector<std::string_view> splitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF and LF CR are one break.
    if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c)
      ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

TextObject::TextObject(bool loading) : GraphicObject(kTypeText, loading) {}

// A text made up of line breaks alone becomes an empty string, which still counts as having a
// text; nullopt is what removes it.
void TextObject::setText(std::optional<std::string_view> text) {
  if (!text) {
    string_.reset();
  } else {
    std::string value(*text);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
    string_ = std::move(value);
  }
  draw(nullptr);
}

void TextObject::setWidth(double w) {
  DiagramSheet* sheet = sheetOf(this);
  if (position_ < 0 || sheet == nullptr) {
    GraphicObject::setWidth(w);
    return;
  }
  // Taken before the loop, which also resizes this object and would turn the difference into 0.
  const double diff = w - getWidth();
  if (sheet->getWidth() + diff > kDrawingAreaWidth) {
    showEditorMessage(kMsgTooWide);
    return;
  }
  for (RowBand* band : sheet->rowBands()) {
    DescriptionCell* cell = band->cell();
    if (cell == nullptr) continue;
    for (int32_t j = position_; j < cell->columnCount(); ++j) {
      TextObject* column = cell->column(j);
      if (column == nullptr) continue;
      // The column itself is resized through the base class, since this override would start the
      // whole loop again. Later columns just shift: widening column 1 from 100 to 120 moves
      // columns 2 and up by 20.
      if (j == position_)
        column->GraphicObject::setWidth(w);
      else
        column->setX(column->getX() + diff);
    }
  }
  sheet->setDescriptionWidth(sheet->descriptionWidth() + diff);
}

void TextObject::setHeight(double h) {
  DiagramSheet* sheet = sheetOf(this);
  if (position_ >= 0 && sheet != nullptr)
    sheet->setRowHeight(h);
  else
    GraphicObject::setHeight(h);
}

void TextObject::setSelected(bool selected) {
  for (int32_t i = 0; i < childCount(this); ++i) {
    if (GraphicObject* child = childAt(this, i)) child->setSelected(selected);
  }
  GraphicObject::setSelected(selected);
}

void TextObject::draw(RecordTarget* target) {
  // Comes before the hidden check, so a text that was just hidden still loses its cached drawing;
  // deleteSelected relies on this.
  if (target == nullptr) clearDrawCache();
  const GraphicObject* parent = parentOf(this);
  if (isHidden() || (parent != nullptr && parent->isHidden())) return;
  const double w = getWidth();
  const double h = getHeight();
  int32_t flags = font_attributes_ & kAlignmentBits;
  if ((font_attributes_ & kFontOpaque) != 0) {
    drawRectangle(*this, 0, 0, w, h, kStyleFilled, platform::kColorWindow, platform::kColorWindow,
                  1, target);
  }
  // A full frame takes precedence over the single line at the right edge.
  if ((attributes() & kAttrFramed) != 0) {
    drawRectangle(*this, 0, 0, w, h, 0, text_color_, platform::kColorWindow, 1, target);
  } else if ((attributes() & kAttrRightLine) != 0) {
    drawLine(*this, w, 0, w, h, 0, platform::kColorBlack, 1, target);
  }
  if (string_) {
    const auto lines = splitTextLines(*string_);
    // With height 60 and two lines of size 14 the total is 28: centred text starts at y 16, bottom
    // text at 29, other text at 3. Centring wins if both bits are set.
    const double total = static_cast<double>(lines.size()) * font_size_;
    double y = 3;
    if ((font_attributes_ & kFontVCenter) != 0)
      y = (h - total) / 2;
    else if ((font_attributes_ & kFontBottom) != 0)
      y = h - total - 3;
    for (const std::string_view line : lines) {
      // A line that doesn't fit completely is skipped, but y still advances, so the others keep
      // their places. Three centred lines of size 14 in height 30 start at -6, 8 and 22, and just
      // the middle one is drawn.
      if (y > 0 && y + font_size_ < h) {
        std::vector<std::string_view> cells;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos;
             start = tab + 1) {
          cells.push_back(line.substr(start, tab - start));
        }
        cells.push_back(line.substr(start));
        // Tabs split a line into columns of equal width inside a margin of 3. At width 96,
        // "a\t\tb" has three cells of 30, so "a" starts at 3 and "b" at 63; the empty cell keeps
        // its room.
        const double cell_width = (w - 6) / static_cast<double>(cells.size());
        double x = 3;
        for (const std::string_view cell : cells) {
          if (!cell.empty()) {
            drawText(*this, x, y, x + cell_width, y + font_size_, cell, "Arial", font_size_, flags,
                     text_color_, target);
          }
          x += cell_width;
        }
      }
      y += font_size_;
    }
  }
  if (isSelected())
    drawRectangle(*this, 0, 0, w, h, 0, kSelectionFrameColor, platform::kColorWindow, 1, target);
}

int TextObject::mouseDown(double x, double y) {
  if (const int result = GraphicObject::mouseDown(x, y); result != 0) return result;
  if (currentToolMode() != kToolSelect || isHidden()) return 0;
  if (!containsGrown(x, y, 0) || classifyHit(x, y) == kZoneOutside) return 0;
  const PointD at = toAbsolute(this, {x, y});
  setPressed(this, at.x, at.y);
  // Clears the earlier selection first; the other way round, this text would be deselected too.
  deselectAll(this);
  setSelected(true);
  return 1;
}

int TextObject::deleteSelected() {
  if (!isSelected()) return GraphicObject::deleteSelected();
  // Free texts are destroyed, while attached and row texts are hidden and stay in the tree. The
  // undo step follows the change because it snapshots the sheet as it then stands. Selected texts
  // in other roles are left alone.
  if (position_ == kTextFree) {
    destroy();
    recordUndoStep();
  } else if (position_ == kTextAttached || position_ == kTextOfRow) {
    addAttributes(kAttrHidden);
    if (GraphicObject* parent = parentOf(this)) parent->draw(nullptr);
    draw(nullptr);
    recordUndoStep();
  }
  return 0;
}

void TextObject::writeText(LineWriter& out) const {
  GraphicObject::writeText(out);
  out.append(" fontAttributes %ld fontSize %d pos %d textColor %d",
             static_cast<long>(font_attributes_), font_size_, position_,
             static_cast<int>(text_color_));
  if (!string_) {
    out.append(" string 0");
    return;
  }
  // The length counts the closing zero: "Hi" is written as "string 3 486900", an empty text as
  // "string 1 00".
  out.append(" string %ld ", static_cast<long>(string_->size() + 1));
  for (const char c : *string_) out.append("%02X", static_cast<unsigned char>(c));
  out.append("%02X", 0);
}

bool TextObject::readText(TokenReader& in) {
  if (!GraphicObject::readText(in)) return false;
  std::optional<int64_t> attributes, size, position, color, length;
  const bool keys = in.expectKey("fontAttributes") && (attributes = in.nextInteger()) &&
                    in.expectKey("fontSize") && (size = in.nextInteger()) && in.expectKey("pos") &&
                    (position = in.nextInteger()) && in.expectKey("textColor") &&
                    (color = in.nextInteger()) && in.expectKey("string") &&
                    (length = in.nextInteger());
  // Each byte takes two hex digits, so a length of 3 needs at least 6 remaining characters.
  // Checking this first keeps a false length from driving the loop below.
  if (!keys || *length < 0 || *length > kMaxTextLength + 1 ||
      *length > static_cast<int64_t>(in.remainingChars() / 2)) {
    markUnregistered();
    return false;
  }
  string_.reset();
  if (*length > 0) {
    std::string bytes;
    if (in.nextHexByte(true) < 0) {
      markUnregistered();
      return false;
    }
    for (int64_t i = 0; i < *length; ++i) {
      const int byte = in.nextHexByte(false);
      if (byte < 0) {
        markUnregistered();
        return false;
      }
      bytes.push_back(static_cast<char>(byte));
    }
    if (bytes.back() != '\0') {  // the writer always ends the text with its zero
      markUnregistered();
      return false;
    }
    // The text ends at its first zero, even if more bytes follow: 41 00 42 00 reads as "A".
    string_ = bytes.substr(0, bytes.find('\0'));
  }
  // Assigned after all checks, so a failed read leaves these four fields as they were, though the
  // old string may already be gone.
  font_attributes_ = static_cast<int32_t>(*attributes);
  font_size_ = static_cast<int32_t>(*size);
  position_ = static_cast<int32_t>(*position);
  text_color_ = static_cast<uint32_t>(*color);
  return true;
}

void TextObject::writeBinary(BinaryWriter& out) const {
  GraphicObject::writeBinary(out);
  out.putI32(font_attributes_);
  out.putI32(font_size_);
  out.putI32(position_);
  out.putI32(static_cast<int32_t>(text_color_));
  // Must stay in step with readBinary: 0 means no text, 1 an empty one with just its zero.
  out.putI32(string_ ? static_cast<int32_t>(string_->size() + 1) : 0);
  if (string_) out.putBytes(string_->c_str(), string_->size() + 1);
}

bool TextObject::readBinary(BinaryReader& in) {
  if (!GraphicObject::readBinary(in)) return false;
  int32_t attributes, size, position, color, length;
  // The reads run left to right and stop at the first failure. Negative lengths are refused before
  // the cast to size_t, which would make them huge, and oversized ones before the buffer is
  // allocated.
  if (!in.getI32(&attributes) || !in.getI32(&size) || !in.getI32(&position) || !in.getI32(&color) ||
      !in.getI32(&length) || length < 0 || length > kMaxTextLength + 1 ||
      static_cast<size_t>(length) > in.remaining()) {
    markUnregistered();
    return false;
  }
  string_.reset();
  if (length > 0) {
    std::string bytes(static_cast<size_t>(length), '\0');
    if (!in.getBytes(bytes.data(), bytes.size()) || bytes.back() != '\0') {
      markUnregistered();
      return false;
    }
    string_ = bytes.substr(0, bytes.find('\0'));
  }
  font_attributes_ = attributes;
  font_size_ = size;
  position_ = position;
  text_color_ = static_cast<uint32_t>(color);
  return true;
}

}  // namespace wendrel
