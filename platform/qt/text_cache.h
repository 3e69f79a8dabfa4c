#pragma once
// What text drawing on the QImage canvas works out again and again for the same labels: the Qt
// font of the selected font with its metrics, and per text its decoded string and width. Kept
// for one font at a time; selecting another starts afresh.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/canvas.h"

namespace platform::qt {

class TextCache {
 public:
  struct Text {
    QString decoded;
    int width = 0;  // the font's advance of the whole text
    // The shaped glyphs, baseline at y = 0, worked out on first drawing.
    bool shaped = false;
    QList<QGlyphRun> runs;
  };

  const QFont& QtFont(const Font& font) { return Use(font).font; }
  const QFontMetrics& Metrics(const Font& font) { return Use(font).metrics; }
  // `text` (bytes in `code_page`) decoded and measured in `font`.
  const Text& Measure(const Font& font, int code_page, std::string_view text);
  // As Measure, with the glyph runs filled in.
  const Text& Shape(const Font& font, int code_page, std::string_view text);

 private:
  struct Current {
    Font key;
    QFont font;
    QFontMetrics metrics;
    int code_page;
    std::unordered_map<std::string, Text> texts;
  };
  Current& Use(const Font& font);
  Text& Find(const Font& font, int code_page, std::string_view text);

  std::optional<Current> current_;
};

}  // namespace platform::qt
