/*
 * Turns one catalogue reply into labelled, selected objects on a sheet. ImportFromCatalogue reads
 * the options, fetches and parses the reply, then handles one part at a time: look up its file,
 * paste, label, add the type text, and copy and move it into rows. The sheet's selection carries
 * the data between these steps: paste and copy leave the new objects selected, and labelling,
 * measuring and moving work on that selection, so the order of the calls matters. What was laid
 * out collects in a work list that becomes the final selection.
 */
#include "app/command_switch/catalogue_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/command_switch/command_guards.h"
#include "commands/command_ids.h"
#include "core/checked_format.h"
#include "core/message_texts.h"

namespace {

constexpr int kMissingPartMessage = 451;
constexpr unsigned kOkFlags = 1;

// The fallback travels as text and comes back through the same parser, so an entry without leading
// digits, such as "abc", yields 0 and not the fallback.
int ReadIniInt(const CommandHandlers& owners, const char* key, int fallback) {
  const std::string text = owners.sheets->ReadProgramIni(key, std::to_string(fallback));
  return ParseCatalogueCount(text);
}

// The union of the boxes of `objects`.
ObjectBox BoxOf(const CommandHandlers& owners, const std::vector<int>& objects) {
  ObjectBox box;
  bool first = true;
  for (int object : objects) {
    const ObjectBox b = owners.edit->GetObjectBox(object);
    // The first box replaces the zero default; merging with it would stretch the union to the
    // origin, so a lone box from 100 to 200 would start at 0. An empty list gives the zero box.
    if (first) {
      box = b;
      first = false;
      continue;
    }
    box.left = std::min(box.left, b.left);
    box.top = std::min(box.top, b.top);
    box.right = std::max(box.right, b.right);
    box.bottom = std::max(box.bottom, b.bottom);
  }
  return box;
}

void ShowMissingPart(const CommandHandlers& owners, int sheet, const std::string& file) {
  const char* format = GetMessageText(kMissingPartMessage);
  owners.sheets->ShowMessage(sheet, FormatChecked(format ? format : "%s", {file}), kOkFlags);
}

// Gives the part its catalogue texts; the objects that got them.
std::vector<int> LabelPastedObjects(const CommandHandlers& owners, int sheet,
                                    const std::string& reply, const CataloguePart& part) {
  const bool running = owners.sheets->GetSheetRunState(sheet) != 0;
  std::vector<int> labelled;
  for (int object : owners.edit->SelectedObjects(sheet)) {
    // An object that came from an earlier reply keeps its texts.
    if (!running && owners.edit->ObjectHasSlot(object, kCatalogueReplySlot)) continue;
    owners.edit->SetObjectText(object, kCatalogueReplySlot, reply);
    owners.edit->SetObjectText(object, kCatalogueTokenSlot, part.token);
    // Emptied first so that attributes from an earlier labelling do not mix with these. Each
    // attribute then goes in as two texts, first before second, and readers have to take them in
    // pairs.
    owners.edit->DeleteObjectSlot(object, kCatalogueAttributeSlot);
    for (const CatalogueAttribute& a : part.attributes) {
      owners.edit->AddObjectText(object, kCatalogueAttributeSlot, a.first);
      owners.edit->AddObjectText(object, kCatalogueAttributeSlot, a.second);
    }
    labelled.push_back(object);
  }
  return labelled;
}

}  // namespace

// The first part of a row is placed even when wider than the window, since wrapping needs x_
// beyond row_start_. With scroll 0, window width 100000 and parts 30000 wide, the first goes to x
// 20480 and x_ becomes 70960; the second would reach 100960, so it starts a new row at x 20480.
CatalogueRowPlacer::Point CatalogueRowPlacer::Place(long long width, long long height) {
  if (x_ > row_start_ && x_ + width > right_edge_) {
    x_ = row_start_;
    y_ += row_height_ + kCatalogueGap;
    row_height_ = 0;
  }
  const Point at{x_, y_};
  x_ += width + kCatalogueGap;
  row_height_ = std::max(row_height_, height);
  return at;
}

CatalogueImportOptions ReadCatalogueImportOptions(const CommandHandlers& owners) {
  CatalogueImportOptions options;
  options.copy_type_text = ReadIniInt(owners, "COPY_TYPE_ATTRIB", 0) != 0;
  options.max_count = ReadIniInt(owners, "ORVIK_IMPORT_MAX_COUNT", 5);
  const int mode = ReadIniInt(owners, "TYPE_ATTRIB_MODE", 0);
  // COPY_TYPE_ATTRIB counts only in mode 2. Mode 0, also the default, turns the type text on, and
  // other values turn it off.
  if (mode != 2) options.copy_type_text = mode == 0;
  options.text_size = ReadIniInt(owners, "TYPE_ATTRIB_TEXT_SIZE", 0);
  return options;
}

bool ImportFromCatalogue(const CommandHandlers& owners, int sheet, int mode,
                         const CatalogueReplyWords& given_words, InsertPoint* pending) {
  const CatalogueImportOptions options = ReadCatalogueImportOptions(owners);
  const std::optional<std::string> reply = owners.library->QueryPartsCatalogue(mode);
  // Leaves before anything on the sheet has been touched.
  if (!reply) return false;

  CatalogueReplyWords words = given_words;
  if (words.pieces_word.empty()) words.pieces_word = owners.library->GetQuantityUnitText();
  const std::vector<CataloguePart> parts = ReadCatalogueReply(*reply, words, options.max_count);

  const SheetViewport view = owners.view->GetSheetViewport(sheet);
  // The zoom is a divisor below, so zero, negative and non-finite values become 1.0.
  const double zoom = std::isfinite(view.zoom) && view.zoom > 0 ? view.zoom : 1.0;
  CatalogueRowPlacer placer(view.scroll_x, view.scroll_y, view.width);
  std::vector<int> work;
  bool full = false;

  for (const CataloguePart& part : parts) {
    if (full) break;
    const std::optional<LibraryEntry> entry =
        owners.library->FindLibraryEntryByFile(part.symbol_file);
    if (!entry) {
      ShowMissingPart(owners, sheet, part.symbol_file);
      continue;
    }
    // A substitute part is dropped before the paste when the limit allows no copies.
    if (!part.own_symbol && options.max_count <= 0) continue;
    if (owners.edit->ObjectTableFull(sheet)) break;
    owners.edit->PasteFromFile(sheet, entry->file);
    const auto insert_at = [&](long long scroll) {
      // At scroll 0 the result is 20 for zoom 1 and 10 for zoom 2. Clamping comes before the cast
      // because converting a double outside int's range is undefined.
      return static_cast<int>(std::clamp<double>(
          (static_cast<double>(scroll) + kCatalogueGap / zoom) / 1024.0, -1e9, 1e9));
    };
    if (pending != nullptr) *pending = {insert_at(view.scroll_x), insert_at(view.scroll_y)};

    const std::vector<int> labelled = LabelPastedObjects(owners, sheet, *reply, part);
    if (labelled.empty()) continue;
    const int object = labelled.front();
    if (options.copy_type_text && !part.type_designation.empty()) {
      owners.edit->CreateTypeText(sheet, object, part.type_designation,
                                  options.text_size > 0 ? options.text_size * 4 / 3 : 0);
    }
    if (part.quantity <= 0) continue;

    // Covers the copying and moving of this part only; the destructor lifts it on the breaks below
    // as well.
    UndoSuspension no_undo(*owners.edit);
    // The pasted original serves as copy 0, so a quantity of 3 means one paste and two copies.
    for (int copy = 0; copy < part.quantity; ++copy) {
      if (copy > 0) {
        if (owners.edit->ObjectTableFull(sheet) ||
            work.size() >= static_cast<size_t>(kCatalogueWorkArrayMax)) {
          full = true;
          break;
        }
        owners.edit->CopySelectionInSheet(sheet);
      }
      // The part with its TEXT companion, as the paste or the copy left them selected.
      const std::vector<int> placed = owners.edit->SelectedObjects(sheet);
      if (placed.empty()) break;
      if (work.size() + placed.size() > static_cast<size_t>(kCatalogueWorkArrayMax)) {
        full = true;
        break;
      }
      const ObjectBox box = BoxOf(owners, placed);
      const CatalogueRowPlacer::Point at = placer.Place(box.Width(), box.Height());
      // MoveSelection takes a distance, not a target: a box whose left is 5000 moves by 15480 to
      // reach 20480.
      owners.edit->MoveSelection(sheet, at.x - box.left, at.y - box.top);
      work.insert(work.end(), placed.begin(), placed.end());
    }
  }
  owners.edit->SelectObjects(sheet, work);
  owners.sheets->RedrawSheetViews(sheet, 0);
  return true;
}
