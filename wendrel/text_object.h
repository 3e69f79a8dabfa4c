#pragma once
// Every text of a diagram: description cells, the two texts of each diagram row and free texts.
// Its position field tells the role, and the role decides how resizing, deleting and framing
// behave.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wendrel/graphic_object.h"

namespace wendrel {

// Roles (position field); a value of 0 or more is the index of a description column.
inline constexpr int32_t kTextFree = -1;
inline constexpr int32_t kTextAttached = -2;
inline constexpr int32_t kTextOfRow = -3;
inline constexpr int32_t kTextOfSignalLine = -4;

// Font attribute bits.
inline constexpr int32_t kFontTop = 0x8;
inline constexpr int32_t kFontBottom = 0x10;
inline constexpr int32_t kFontVCenter = 0x20;
inline constexpr int32_t kFontLeft = 0x40;
inline constexpr int32_t kFontRight = 0x80;
inline constexpr int32_t kFontHCenter = 0x100;
inline constexpr int32_t kFontOpaque = 0x200;

inline constexpr uint32_t kSelectionFrameColor = 0xDCDCDC;
// Longest text a file may give a text object.
inline constexpr int64_t kMaxTextLength = 65536;

// Splits at CR, LF, CR LF and LF CR alike; an empty text is one empty line.
std::vector<std::string_view> splitTextLines(std::string_view text);

class TextObject : public GraphicObject {
 public:
  explicit TextObject(bool loading = false);

  void setWidth(double w) override;
  void setHeight(double h) override;
  void draw(RecordTarget* target) override;
  int mouseDown(double x, double y) override;
  // Opens the text's property dialog (text_dialog.cpp).
  int doubleClick(double x, double y) override;
  int mouseMove(double x, double y) override;
  int deleteSelected() override;
  void setSelected(bool selected) override;
  int dragTo(double press_x, double press_y, double x, double y) override;
  void writeText(LineWriter& out) const override;
  bool readText(TokenReader& in) override;
  void writeBinary(BinaryWriter& out) const override;
  bool readBinary(BinaryReader& in) override;

  // Replaces the text (trailing line breaks cut off; none leaves no text) and redraws.
  void setText(std::optional<std::string_view> text);
  const std::optional<std::string>& text() const { return string_; }

  int32_t fontAttributes() const { return font_attributes_; }
  void setFontAttributes(int32_t bits) { font_attributes_ = bits; }
  int32_t fontSize() const { return font_size_; }
  void setFontSize(int32_t size) { font_size_ = size; }
  int32_t position() const { return position_; }
  void setPosition(int32_t position) { position_ = position; }
  uint32_t textColor() const { return text_color_; }
  void setTextColor(uint32_t color) { text_color_ = color; }

 private:
  int dragDescriptionCell(double press_x, double press_y, double x, double y);
  int dragDescriptionNumber(double press_x, double press_y, double x, double y);
  int resizeFeedback(double x, double y);
  void moveOutline(double x, double y, PointD press);

  std::optional<std::string> string_;
  int32_t font_attributes_ = 0;
  int32_t font_size_ = 14;
  int32_t position_ = kTextFree;
  uint32_t text_color_ = 0;
};

}  // namespace wendrel
