#pragma once
// What text drawing on the QImage canvas works out again and again for the same labels: the Qt
// font of a selected font with its metrics, and per text its decoded string, width, shaped
// glyphs and, once a label is drawn again, its stamp. Kept for several fonts at once (a sheet
// mixes them, and zooming back and forth changes their heights), within a byte budget: past
// it, the fonts used longest ago are given up first.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/qt/lookup_trail.h"
#include "platform/qt/text_stamp.h"

namespace platform::qt {

class TextCache {
 public:
  struct Text {
    // What a repaint reads first: the key it is found by, then what drawing it needs.
    std::string bytes;
    std::uint64_t hash = 0;             // of `bytes`
    std::uint32_t place = 0xFFFFFFFFu;  // in its font's trail of labels
    int width = 0;                      // the font's advance of the whole text
    int draws = 0;
    std::optional<TextStamp> stamp;  // from the second drawing on
    QString decoded;
    // The shaped glyphs, baseline at y = 0, worked out on first drawing.
    bool shaped = false;
    QList<QGlyphRun> runs;
  };

  explicit TextCache(bool antialiased) : stamper_(antialiased) {}

  const QFont& QtFont(const Font& font) { return Use(font).font; }
  const QFontMetrics& Metrics(const Font& font) { return Use(font).metrics; }
  // `text` (bytes in `code_page`) decoded and measured in `font`, which it is then kept with:
  // the two calls below take a text just measured, before another font is asked for.
  Text& Measure(const Font& font, int code_page, std::string_view text);
  // The measures every Qt canvas answers alike: a text's extent, its running advances (one
  // per byte, into `positions`) and the font's metrics.
  Size Extent(const Font& font, int code_page, std::string_view text);
  Size ExtentPositions(const Font& font, int code_page, std::string_view text, int* positions);
  FontMetrics MetricsOf(const Font& font);
  // The glyph runs of `text`, shaped on first use.
  const QList<QGlyphRun>& Runs(Text& text);
  // The stamp of a label drawn before, worked out now on its second drawing; null on a first
  // drawing or when the label is left to QPainter.
  const TextStamp* Stamp(Text& text);

 private:
  // The labels of one font: an open-addressed table of hashes beside the texts they stand
  // for, so a repaint finds a label in one probe or two with few trips to memory. On a steady
  // repaint the label comes from the trail of the repaint before, without a probe.
  class Texts {
   public:
    Text* Find(std::uint64_t hash, std::string_view bytes);
    Text& Add(std::uint64_t hash, std::string_view bytes);
    void clear();

   private:
    struct Slot {
      std::uint64_t hash = 0;
      Text* text = nullptr;  // null: free
    };
    Text* Probe(std::uint64_t hash, std::string_view bytes) const;
    // Notes `text` in the trail and fetches what the labels after it need.
    void Follow(Text* text);
    void Grow();
    std::vector<Slot> slots_;  // a power of two long, at most half used
    std::vector<std::unique_ptr<Text>> texts_;
    LookupTrail<Text*, nullptr> trail_;
  };
  struct FontTexts {
    Font key;
    QFont font;
    QFontMetrics metrics;
    int code_page = 0;
    Texts texts{};
    std::size_t bytes = 0;
    std::uint64_t last_use = 0;
  };
  FontTexts& Use(const Font& font);
  void Charge(FontTexts& texts, std::size_t bytes);

  std::vector<std::unique_ptr<FontTexts>> fonts_;
  FontTexts* current_ = nullptr;
  std::uint64_t uses_ = 0;
  std::size_t bytes_ = 0;
  TextStamper stamper_;
};

}  // namespace platform::qt
