/*
 * Holds what a sheet window needs to show and print its sheet: titles, size, zoom limits, grid,
 * flags, an optional bitmap and an optional overlay record, along with the views showing it.
 * OnNewDocument fills it from a window record and registers it with the view host; later,
 * TakeDocumentWords and CopyDocumentWords move values from and to such records. Printing runs from
 * PrintSheets through the extent and the dialog to view::RunPrintJob. Views are held as plain
 * pointers, so a view has to be taken out with RemoveView before it is destroyed.
 */
#include "view/qt/kestrane_doc.h"

#include <algorithm>
#include <cstdint>

#include "platform/qt/qimage_canvas.h"
#include "core/show_message.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "view/measure_primitive.h"
#include "view/print_sheet_dialog.h"
#include "view/qt/view_windows.h"
#include "view/overlay_copy.h"
#include "view/qt/kestrane_view.h"
#include "view/qt/progress_dialog.h"
#include "view/view_host.h"
#include "view/view_placement.h"
#include "commands/command_ids.h"

namespace {
constexpr int kUnit = 1024;
}

CKestraneDoc::CKestraneDoc() = default;

CKestraneDoc::~CKestraneDoc() {
  // The unique_ptr owns just the slot holding the pointer; the record itself has to be freed by
  // hand.
  if (overlay_) FreeDrawPrimitiveCopy(*overlay_);
}

int CKestraneDoc::OnNewDocument(SheetWindowInfo* pending) {
  // Without a window record the document is 10 by 10 grid units and isn't registered with the
  // host.
  if (!pending) {
    sheet_width_ = sheet_height_ = 10;
    return 1;
  }
  ViewHost& host = GetViewHost();
  sheet_ = host.RegisterViewWindow(this);
  pending->sheet = sheet_;
  title_ = pending->title;
  second_name_ = pending->second_name;
  document_word_ = pending->document_word;
  min_zoom_ = pending->min_zoom;
  max_zoom_ = pending->max_zoom;
  grid_x_ = pending->line_step_x;
  grid_y_ = pending->line_step_y;
  flags_ = pending->placement;
  std::copy(std::begin(pending->modes), std::end(pending->modes), cursor_ids_);
  if (flags_ & kDocBackBuffer) {
    back_buffer_ =
        std::make_unique<platform::qt::QImageCanvas>(kBackBufferWidth, kBackBufferHeight);
  }
  frame_title_ = second_name_.empty() ? title_ : second_name_;
  // Whole grid units: a drawing width of 2047 becomes 1, and CopyDocumentWords gives back 1024.
  sheet_width_ = pending->drawing_width / kUnit;
  sheet_height_ = pending->drawing_height / kUnit;
  return 1;
}

void CKestraneDoc::SetSheetSize(int width, int height) {
  sheet_width_ = std::max(0, width);
  sheet_height_ = std::max(0, height);
}

void CKestraneDoc::SetTitles(const std::string& title, const std::string& second_name) {
  title_ = title;
  second_name_ = second_name;
  frame_title_ = second_name_.empty() ? title_ : second_name_;
}

void CKestraneDoc::TakeDocumentWords(const SheetWindowInfo& record) {
  grid_x_ = record.line_step_x;
  grid_y_ = record.line_step_y;
  // The flag word is a short in the record.
  flags_ = record.placement & 0xFFFF;
  std::copy(std::begin(record.modes), std::begin(record.modes) + 5, cursor_ids_);
  // A document that now draws through its bitmap needs one to draw into.
  if ((flags_ & kDocBackBuffer) && !back_buffer_) {
    // The bitmap stays when the flag is later cleared, and printing goes by the bitmap, not the
    // flag.
    back_buffer_ =
        std::make_unique<platform::qt::QImageCanvas>(kBackBufferWidth, kBackBufferHeight);
  }
}

void CKestraneDoc::CopyDocumentWords(SheetWindowInfo& record) const {
  record.document_word = document_word_;
  record.sheet = sheet_;
  record.drawing_width = sheet_width_ * kUnit;
  record.drawing_height = sheet_height_ * kUnit;
  record.line_step_x = grid_x_;
  record.line_step_y = grid_y_;
  record.min_zoom = min_zoom_;
  record.max_zoom = max_zoom_;
  record.placement = flags_;
  std::copy(std::begin(cursor_ids_), std::end(cursor_ids_), record.modes);
}

bool CKestraneDoc::OnCloseDocument() {
  ViewHost& host = GetViewHost();
  // On program exit, or without a title, the document may close at once. Otherwise the close is
  // sent on as a command and refused here, which leaves closing to that command's handler.
  if (host.ExitRequested() || title_.empty()) return true;
  ViewEvent e;
  e.kind = ViewEventKind::kCommand;
  e.code = names::kCmdCloseWindow;
  e.info = host.GetSheetWindowInfo(sheet_);
  host.HandleViewEvent(e);
  return false;
}

// The document takes over the record. Passing the one already held keeps it; null frees the old
// one and leaves no overlay. A pointer got earlier from GetViewOverlayPrimitive is stale once its
// record is replaced.
int CKestraneDoc::SetOverlayPrimitive(DrawPrimitive* record) {
  if (!overlay_) overlay_ = std::make_unique<DrawPrimitive*>(nullptr);
  // The record held before is the document's: freed here, not leaked.
  if (*overlay_ && *overlay_ != record) FreeDrawPrimitiveCopy(*overlay_);
  *overlay_ = record;
  return 1;
}

DrawPrimitive* CKestraneDoc::GetViewOverlayPrimitive() const {
  return overlay_ ? *overlay_ : nullptr;
}

void CKestraneDoc::AddView(CKestraneView* view) { views_.push_back(view); }

void CKestraneDoc::RemoveView(CKestraneView* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void CKestraneDoc::UpdateAllViews(CKestraneView* sender) {
  for (CKestraneView* v : views_) {
    // The sender is skipped; a null sender refreshes all views.
    if (v != sender) v->InvalidateAll(false);
  }
}

void CKestraneDoc::EnableViews(bool enable) {
  for (CKestraneView* v : views_) v->setEnabled(enable);
  if (!views_.empty()) views_.front()->setFocus();
}

view::PrintDevice* CKestraneDoc::ShowPrintDialog(view::PrintSheetDialog& dialog, int page_count,
                                                 int width, int height, bool landscape) {
  view::PrintPreviewParams params;
  params.sheet = sheet_;
  params.page_count = page_count;
  params.width = width;
  params.height = height;
  params.min_zoom = min_zoom_;
  params.max_zoom = max_zoom_;
  params.title = title_;
  if (const SheetRow* row = GetSheetRow(sheet_)) {
    for (std::size_t i = 0; i < params.texts.size(); ++i)
      params.texts[i] = row->descriptions[i].value_or(std::string());
  }
  dialog.SetPrintPreviewParams(params);
  dialog.UseDefaultPrinter();
  if (landscape) dialog.SetLandscape();
  // Null stands both for a cancel and for a print without a printer; PrintSheets drops the dialog
  // in either case.
  return dialog.DoModal() == 1 ? dialog.Printer() : nullptr;
}

// Each later source replaces the one before: the sheet's objects, then an overlay that can be
// measured, then, with a bitmap, the whole sheet size.
view::DrawingExtent CKestraneDoc::OutputExtent() const {
  view::DrawingExtent extent;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (GetSheetExtents(sheet_, &x1, &y1, &x2, &y2, nullptr, false, false, true) == 1)
    extent = {x1, y1, x2, y2};
  DrawPrimitive* overlay = GetViewOverlayPrimitive();
  if (overlay != nullptr) {
    platform::Rect box{};
    if (MeasurePrimitive(*overlay, &box, true) == 1)
      extent = {box.left, box.top, box.right, box.bottom};
  }
  if (back_buffer_) {
    extent = {0, 0, std::int64_t{sheet_width_} * kUnit, std::int64_t{sheet_height_} * kUnit};
  }
  return extent;
}

int CKestraneDoc::PrintSheets() {
  RedrawSheetViews(sheet_, true);
  const view::DrawingExtent extent = OutputExtent();
  DrawPrimitive* overlay = GetViewOverlayPrimitive();
  // The preview's size: measured from the sheet's corner, at least one grid unit.
  const auto reach = [](std::int64_t edge) {
    // An edge of 0 becomes 1024, and one past the int range is held at its maximum instead of
    // wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(edge, kUnit, INT32_MAX));
  };
  view::PrintSheetDialog* dialog = view::KeptPrintSheetDialog();
  if (dialog == nullptr) return 0;
  view::PrintDevice* printer = ShowPrintDialog(
      *dialog, 2, reach(extent.right), reach(extent.bottom), GetSheetPageValue(sheet_) != 0);
  if (printer == nullptr) {
    view::ForgetPrintSheetDialog();
    return 0;
  }
  view::PrintJobRequest request;
  request.sheet_row = sheet_;
  request.document_name = second_name_.empty() ? title_ : second_name_;
  request.extent = extent;
  request.settings = dialog->Settings();
  request.device = printer;
  request.overlay = overlay;
  // A bitmap here makes the job print it in place of the overlay and the layers.
  request.picture = back_buffer_.get();
  request.component_count = std::max(1, CountSheetComponents(sheet_, false));
  const int sheet = sheet_;
  // Captures the sheet number by value rather than the document.
  request.show_error = [sheet](const std::string& text) { ShowMessageBox(sheet, text, 257); };
  // The progress window lets the user stop the job; it is gone on every way out.
  QWidget* owner = views_.empty() ? nullptr : views_.front()->window();
  // The request keeps just a pointer, so the window has to live until RunPrintJob returns.
  CProgressDlg progress(owner, kPrintingCaptionText, title_, sheet_);
  request.progress = &progress;
  return view::RunPrintJob(request);
}
