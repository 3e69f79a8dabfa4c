/*
 * Draws one entry of a library sheet, a folder or a component, from the slots of its object.
 * DrawLibraryEntry first asks the symbol cache for a finished card under a key made from the
 * sheet's name and the entry's file. On a miss it draws the body, the shortened name and the
 * picture, outline or arrow, then closes the cached bitmap under the same key. The folder shapes
 * go through At, which maps design coordinates to the sheet, and the pictures share one static
 * record that is refilled for each. A component's grey box is drawn outside the cached part.
 */
#include "view/library_card.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kb/draw_primitive.h"
#include "kb/object_frame.h"
#include "kb/kb_value.h"
#include "kb/library_entry_picture.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "view/component_detail_services.h"
#include "view/component_state.h"
#include "view/detail_drawing.h"
#include "view/outline_list.h"
#include "view/paint_state_services.h"
#include "view/painter_drawing.h"
#include "view/state_diagram_layout.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_drawing.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;

namespace view {
namespace {

constexpr int kSelected = 1;
constexpr double kCardScale = 0.75071;
constexpr int kShadow = 0x636363;
constexpr int kSelectedFill = 0xC0C0C0;
// The folder colour; this platform's screens show more than 30,000 colours.
constexpr int kFolderColour = 0x84EFF7;
constexpr int kWindowBackground = 0x2000000;
constexpr int kNoBackground = 0x1000000;
constexpr int kPictureInset = 3072;
constexpr int kPictureFar = 133120;
constexpr int kNameSize = -3;
constexpr int kFolderPictureFlags = 512;
// A picture fills 128 units of a card at its own size: on a folder, moved past the tab, it is
// drawn at half that (stretch in 1/1024) so that it lies on the folder's body.
constexpr int kFolderPictureStretch = 512;

// The values the folder shapes need for one drawing. It borrows the frame by pointer, so it must
// not outlive the DrawLibraryEntry call that builds it.
struct Card {
  const ComponentFrame* f;
  int x1, y1, hw, hh;
  platform::Point origin;
  bool selected_look;
};

// A design coordinate of the folder card on the sheet.
platform::Point At(const Card& c, int x, int y) {
  // The design point (hw, hh) falls on the origin and distances from it shrink by kCardScale: a
  // point 10000 design units to its right lands about 7507 sheet units to its right. The sum is
  // made in double and then clamped, so a card far out on the sheet does not overflow an int.
  return {ClampedUnits(c.origin.x + (static_cast<double>(x) - c.hw) * kCardScale),
          ClampedUnits(c.origin.y + (static_cast<double>(y) - c.hh) * kCardScale)};
}

void CardLine(const Card& c, int x1, int y1, int x2, int y2, int colour) {
  GetPainterDrawing().Line(c.f->sheet, c.f->mark, At(c, x1, y1), At(c, x2, y2), 1, 2, colour);
}

void CardRect(const Card& c, int x1, int y1, int x2, int y2, int colour, int fill) {
  const platform::Point a = At(c, x1, y1), b = At(c, x2, y2);
  GetPainterDrawing().Rect(c.f->sheet, c.f->mark, {0, 0}, {a.x, a.y, b.x, b.y}, colour, 2, fill, 5);
}

// Fills a four-cornered shape as two triangles that share the diagonal from p[0] to p[2]. The
// corners must follow each other round a convex outline, or the triangles would overlap or leave a
// gap.
void CardPolygon(const Card& c, const std::array<platform::Point, 4>& p, int colour) {
  DetailDrawing& draw = GetDetailDrawing();
  const auto q = [&](platform::Point d) { return At(c, d.x, d.y); };
  draw.TurnedTriangle(c.f->sheet, 0, c.f->mark, {0, 0}, {q(p[0]), q(p[1]), q(p[2])}, colour);
  draw.TurnedTriangle(c.f->sheet, 0, c.f->mark, {0, 0}, {q(p[0]), q(p[2]), q(p[3])}, colour);
}

// The order makes the picture: the shadow goes first and the body covers all of it but a strip
// 3072 design units wide in x and 4096 in y. The tab and the shading lines then lie on top.
void FolderPartOne(const Card& c) {
  // The selected look changes the fill of body and tab; the body's outline and the shading lines
  // keep their colours.
  const int fill = c.selected_look ? kSelectedFill : kFolderColour;
  CardRect(c, 7168, 24576, 136192, 116736, kShadow, kShadow);
  CardRect(c, 4096, 18432, 133120, 112640, kFolderColour, fill);
  CardPolygon(c, {{{4096, 18432}, {18432, 4096}, {49152, 4096}, {61440, 18432}}}, fill);
  CardLine(c, 8192, 95232, 131072, 95232, 0xCEFFFF);
  CardLine(c, 8192, 102400, 131072, 102400, 0xCEFFFF);
  CardLine(c, 130048, 18432, 130048, 114688, 0x63CECE);
  CardLine(c, 132096, 20480, 132096, 114688, 0x639C9C);
  CardLine(c, 5120, 112640, 132096, 112640, 0x63CECE);
  CardLine(c, 8192, 20480, 8192, 110592, 0xFFFFFF);
  CardLine(c, 4096, 20480, 4096, 112640, 0x63CECE);
}

void FolderPartTwoLines(const Card& c) {
  CardLine(c, 4096, 18432, 18432, 4096, 0x63CECE);
  CardLine(c, 49152, 4096, 61440, 18432, 0x63CECE);
  CardLine(c, 18432, 4096, 49152, 4096, 0x63CECE);
  CardLine(c, 61440, 18432, 131072, 18432, 0x63CECE);
  CardLine(c, 6144, 22528, 131072, 22528, 0x9CCECE);
  CardLine(c, 8192, 24576, 131072, 24576, 0xFFFFFF);
}

// The mark of the parent folder's card: a triangle for the head, an upright bar below it and a
// foot running to the right, all in colour 0.
void UpArrow(const Card& c) {
  GetDetailDrawing().TurnedTriangle(c.f->sheet, 0, c.f->mark, {0, 0},
                                    {At(c, 35840, 61440), At(c, 66560, 61440), At(c, 51200, 40960)},
                                    0);
  CardRect(c, 47104, 61440, 55296, 79872, 0, 0);
  CardRect(c, 47104, 79872, 87040, 88064, 0, 0);
}

// The shared picture record of the entries, rewritten for each.
DrawPrimitive& PictureRecord() {
  // The record outlives each call, so DrawPicture resets it before filling it and takes its data
  // pointer out again afterwards.
  static DrawPrimitive record{};
  return record;
}

// `picture` is the entry's picture text: the preview's bytes as hex digits.
void DrawPicture(const ComponentFrame& f, const char* picture, int size, int dx, int dy, int flags,
                 int stretch) {
  const std::vector<std::uint8_t> bits = LibraryPictureBytes(picture);
  if (bits.empty()) return;
  // The size slot may claim more bytes than the hex text yields; the smaller number keeps a reader
  // of the record inside the buffer.
  size = std::min(size, static_cast<int>(bits.size()));
  KbObject* o = f.object;
  DrawPrimitive& r = PictureRecord();
  r = DrawPrimitive{};
  r.type = DrawPrimitiveType::kEmbeddedMetafile;
  r.object_index = -1;
  // The mark comes from the object's own primitive when it has one, else from the object itself.
  const DrawPrimitive* own = GetObjectPrimitive(nullptr, o);
  r.mark = own ? own->mark : o->mark;
  r.sheet_row = f.sheet;
  // The byte count picks how far the picture reaches from the box corner: 400 bytes give 37888
  // units, 1200 give 70656, and 2000 or more give 133120. The near edge is at 3072, so the
  // 1200-byte picture is 67584 units wide.
  const int far = size < 500    ? 34816 + kPictureInset
                  : size < 2000 ? 67584 + kPictureInset
                                : kPictureFar;
  const double x1 = o->box[0], y1 = o->box[1];
  r.x1 = ClampedUnits(x1 + kPictureInset + dx);
  r.y1 = ClampedUnits(y1 + kPictureInset + dy);
  r.x2 = ClampedUnits(x1 + far + dx);
  r.y2 = ClampedUnits(y1 + far + dy);
  // For this record type pen_width carries the picture's byte count, and icon_number below carries
  // the stretch, not a pen or an icon.
  r.pen_width = size;
  r.angle = f.angle;
  r.flags = static_cast<std::uint16_t>(flags);
  r.icon_number = stretch;
  r.data = const_cast<std::uint8_t*>(bits.data());
  r.status_color = kNoBackground;
  GetPainterDrawing().Record(r);
  // The bytes belong to the local vector and die on return, so the static record must not keep
  // pointing at them.
  r.data = nullptr;
}

void Name(const ComponentFrame& f, const std::string& text, int x, int y, int alignment,
          int background) {
  if (text.empty()) return;
  GetPainterDrawing().Label(f.sheet, 0, f.mark, 0, background, {x, y}, {0, 0}, alignment,
                            text.c_str(), kNameSize, 0);
}

bool DoubleByteLanguage(int number) { return number == 82 || number == 850 || number == 886; }

}  // namespace

int HasEvenHighBytes(const char* text) {
  int count = 0;
  // A null text counts no bytes and gives 1. Two characters of two high bytes each count 4; cut
  // after the third byte they count 3 and give 0, which tells ShortenedCardName to drop one byte
  // more.
  for (const char* p = text; p && *p; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) ++count;
  return count % 2 == 0 ? 1 : 0;
}

std::string ShortenedCardName(int sheet_row, const std::string& name, double scale, int limit,
                              int size, bool fixed_size, bool double_byte, bool* cut) {
  *cut = false;
  // A scale that is zero, negative or not a number would make the trial lengths below useless, so
  // it is taken as 1.
  if (!std::isfinite(scale) || scale <= 0) scale = 1.0;
  const char* ellipsis = Str(double_byte ? names::kStrWideEllipsisText : names::kStrEllipsisText);
  std::string shown = name;
  // Tries ever shorter lengths, n being the length at scale 1. A name at most three bytes longer
  // than the trial length stays whole. At scale 1 a name of 40 bytes is therefore measured uncut
  // down to n = 37, and from n = 36 on as its first 36 bytes and the ellipsis.
  for (int n = 47; n >= 2; --n) {
    const double c = std::floor(n * scale);
    if (static_cast<double>(name.size()) > c + 3) {
      std::string part = name.substr(0, static_cast<std::size_t>(std::max(c, 0.0)));
      // Never cut a double-byte character in half.
      if (double_byte && !part.empty() && !HasEvenHighBytes(part.c_str())) part.pop_back();
      shown = part + ellipsis;
      *cut = true;
    } else {
      shown = name;
      *cut = false;
    }
    const int width = GetPaintServices().MeasureSizedTextLength(sheet_row, shown.c_str(), size, 0,
                                                                fixed_size ? 1 : 0);
    // The first text narrower than the limit wins. If none is, the loop runs out and the shortest
    // try, at n = 2, is returned although it does not fit.
    if (width < limit) break;
  }
  return shown;
}

// Needs a frame with an object, whose box is read at once. A missing sheet row or file name is
// allowed and enters the key as empty text.
void DrawLibraryEntry(const ComponentFrame& f) {
  KbObject* o = f.object;
  const SheetRow* row = GetSheetRow(f.sheet);
  const char* file = kb::SlotText(o, Str(names::kStrLibraryFileSlot));
  // Both the value and its type must be non-zero, so an entry whose folder slot has type 0 is
  // drawn as a component.
  const bool folder = kb::ReadSlotWord(o, Str(names::kStrLibraryFolderSlot)).word != 0 &&
                      kb::ReadSlotWord(o, Str(names::kStrLibraryFolderSlot)).type != 0;
  const bool fixed = GetSymbolPaintOptions().fixed_size_output;
  const bool selected_look = folder && f.mark == kSelected && !fixed;
  const int x1 = o->box[0], y1 = o->box[1];
  const int hw = f.half_width, hh = f.half_height;

  std::string key;
  {
    char buffer[2048];
    std::snprintf(buffer, sizeof buffer, Str(names::kStrLibraryCacheKeyFormat),
                  row && row->name ? row->name->c_str() : "", file ? file : "");
    key = buffer;
    // The selected folder has a different fill and so needs a bitmap of its own; with one key,
    // whichever look was drawn first would be shown for both.
    if (selected_look) key += Str(names::kStrSelectedFolderSuffix);
  }
  // Both edges belong to the box, hence the 1: a box from 0 to 1023 is 1024 wide.
  const int width = ClampedUnits(static_cast<double>(o->box[2]) - x1 + 1);
  const int height = ClampedUnits(static_cast<double>(o->box[3]) - y1 + 1);
  // Every card is kept in colour: a component card's name drawn into a black-and-white
  // bitmap came out blank, and its picture would lose its greys.
  const bool hit = DrawCachedSymbol(key.c_str(), x1, y1, width, height, 0, folder ? 1 : 0, 1) != 0;
  // On a hit the whole block is skipped, so the cut facet on the object keeps the value from the
  // last time the card was really drawn.
  if (!hit) {
    const Card card{&f,
                    x1,
                    y1,
                    hw,
                    hh,
                    {ClampedUnits(static_cast<double>(x1) + hw),
                     ClampedUnits(static_cast<double>(y1) + hh - 8192)},
                    selected_look};
    if (folder) FolderPartOne(card);

    // The display name, cut to the card.
    PaintServices& paint = GetPaintServices();
    const bool double_byte = DoubleByteLanguage(paint.LanguageNumber());
    const int size = double_byte ? 14 : 12;
    const char* name = kb::SlotText(o, Str(names::kStrLibraryNameSlot));
    std::string shown;
    if (name && *name) {
      const char* text = SymbolTextOrName(name);
      const char* cut_slot = Str(names::kStrLibraryCutSlot);
      char facet[64];
      // The facet's name is formed with the scale in 1/1024, 1536 for a scale of 1.5, so the cut
      // can be noted for each scale separately.
      std::snprintf(facet, sizeof facet, Str(names::kStrLibraryCutFacetFormat),
                    ClampedUnits(f.scale * 1024));
      bool cut = false;
      // The name may take the card's full width less 16384 units.
      shown = ShortenedCardName(f.sheet, text ? text : "", f.scale, 2 * hw - 16384, size, fixed,
                                double_byte, &cut);
      kb::SetFacet(o, cut_slot, facet, cut);
    } else if (const char* text = kb::SlotText(o, Str(names::kStrLibraryTextSlot))) {
      // Without a name the entry's text slot is shown as it stands, neither shortened nor noted as
      // cut.
      shown = text;
    }

    const char* picture = kb::SlotText(o, Str(names::kStrLibraryPictureSlot));
    const int data_size = kb::ReadSlot<int>(o, Str(names::kStrLibraryPictureSizeSlot)).value_or(0);
    const bool small_picture = picture && data_size > 0 && IsCardPictureSize(data_size);
    const int cx = ClampedUnits(static_cast<double>(x1) + hw);
    if (folder) {
      FolderPartTwoLines(card);
      const char* parent = Str(names::kStrParentFolderName);
      // The card that leads to the parent folder shows the arrow alone, without name or picture.
      // An entry with no file text counts as an ordinary folder.
      if (!(file && std::strcmp(file, parent) == 0)) {
        Name(f, shown, cx, ClampedUnits(static_cast<double>(y1) + hh + 34816), 20,
             selected_look ? kSelectedFill : kNoBackground);
        if (small_picture && GetComponentDetailServices().DisplayFolderPictures())
          DrawPicture(f, picture, data_size, 32768, 26624, kFolderPictureFlags,
                      kFolderPictureStretch);
      } else {
        UpArrow(card);
      }
    } else {
      const char* outline = Str(names::kStrLibraryOutlineSlot);
      const int bottom_name = ClampedUnits(static_cast<double>(o->box[3]) - 14336);
      // An outline takes precedence over a picture, and a picture over the bare name.
      if (kb::ReadSlotWord(o, outline).type != 0) {
        const int count = GetSlotValueCount(o, outline);
        std::vector<const char*> lines;
        const int type = kb::ReadSlotWord(o, outline).type;
        for (int i = 0; i < count; ++i) {
          const char* line = kb::TextOf({type, GetSlotListValue(o, outline, i)});
          // Values without text are left out, so the count passed on is that of the collected
          // lines and not of the slot. The pointers are collected only for the drawing call that
          // follows.
          if (line) lines.push_back(line);
        }
        DrawOutlineList(f.sheet, f.mark, lines.data(), static_cast<int>(lines.size()),
                        ClampedUnits(static_cast<double>(x1) + kPictureInset),
                        ClampedUnits(static_cast<double>(y1) + kPictureInset));
        Name(f, shown, cx, bottom_name, 16, kWindowBackground);
      } else if (small_picture) {
        DrawPicture(f, picture, data_size, 0, 0, 0, 0);
        Name(f, shown, cx, bottom_name, 16, kWindowBackground);
      } else {
        // With neither outline nor picture the name stands at half the card's height instead of
        // near its bottom edge.
        Name(f, shown, cx, ClampedUnits(static_cast<double>(y1) + hh), 16, kNoBackground);
      }
    }
    // Only an open cached rendering is finished here, with the same key, place and size that
    // DrawCachedSymbol was given above.
    if (IsRenderingCachedSymbol())
      FinishCachedSymbol(key.c_str(), x1, y1, width, height, 0, folder ? 1 : 0);
  }
  if (!folder) {
    // Drawn after a hit and a miss alike, since the cached bitmap does not hold it. It runs from
    // 3072 to 134144, a side of 131072 units or 128 times 1024.
    DrawGreyBox(f.sheet, f.mark,
                {ClampedUnits(static_cast<double>(x1) + kPictureInset),
                 ClampedUnits(static_cast<double>(y1) + kPictureInset),
                 ClampedUnits(static_cast<double>(x1) + 134144),
                 ClampedUnits(static_cast<double>(y1) + 134144)});
  }
}

}  // namespace view
