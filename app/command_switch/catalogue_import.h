#pragma once
// Parts from the parts catalogue placed on a circuit sheet: the catalogue is asked, its reply
// read (catalogue_reply.h), and each part found in the component library pasted, labelled with
// its catalogue texts and laid out in rows from the top left of the window.
#include <string>
#include <vector>

#include "app/command_switch/catalogue_reply.h"
#include "app/command_switch/command_handlers.h"

inline constexpr long long kCatalogueGap = 20480;    // model units between placed parts
inline constexpr int kCatalogueWorkArrayMax = 9000;  // placed objects selected at the end
inline constexpr long long kCatalogueTextOffset = 3072;

// The slots a placed part keeps its catalogue texts in.
inline constexpr const char* kCatalogueReplySlot = "catalog_reply";
inline constexpr const char* kCatalogueTokenSlot = "catalog_token";
inline constexpr const char* kCatalogueAttributeSlot = "catalog_attributes";

// Lays parts out left to right from the window's top left, starting a new row below the
// tallest part of the row when a part would reach past the window's right edge.
class CatalogueRowPlacer {
 public:
  CatalogueRowPlacer(long long scroll_x, long long scroll_y, long long window_width)
      : row_start_(scroll_x + kCatalogueGap),
        right_edge_(scroll_x + window_width),
        x_(row_start_),
        y_(scroll_y + kCatalogueGap) {}
  struct Point {
    long long x, y;
  };
  // Where the next part of this size goes (its box's left and top).
  Point Place(long long width, long long height);

 private:
  long long row_start_, right_edge_, x_, y_, row_height_ = 0;
};

// Ini values the import reads.
struct CatalogueImportOptions {
  bool copy_type_text = false;
  int max_count = 5;
  int text_size = 0;
};
CatalogueImportOptions ReadCatalogueImportOptions(const CommandHandlers& owners);

// Runs a catalogue request with `mode` (0, 1, 2) on circuit sheet `sheet`; `pending` takes where
// the parts went. False when the catalogue gave no reply (the command then ends without its
// tail).
bool ImportFromCatalogue(const CommandHandlers& owners, int sheet, int mode,
                         const CatalogueReplyWords& words = {}, InsertPoint* pending = nullptr);
