#include "view/qt/kestrane_doc.h"

#include <algorithm>

#include "platform/qt/qimage_canvas.h"
#include "sheets/sheet_window.h"
#include "view/overlay_copy.h"
#include "view/qt/kestrane_view.h"
#include "view/view_host.h"
#include "view/view_placement.h"
#include "commands/command_ids.h"

namespace {
constexpr int kUnit = 1024;
}

CKestraneDoc::CKestraneDoc() = default;

CKestraneDoc::~CKestraneDoc() {
  if (overlay_) FreeDrawPrimitiveCopy(*overlay_);
}

int CKestraneDoc::OnNewDocument(SheetWindowInfo* pending) {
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
  if (host.ExitRequested() || title_.empty()) return true;
  ViewEvent e;
  e.kind = ViewEventKind::kCommand;
  e.code = names::kCmdCloseWindow;
  e.info = host.GetSheetWindowInfo(sheet_);
  host.HandleViewEvent(e);
  return false;
}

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
    if (v != sender) v->InvalidateAll(false);
  }
}

void CKestraneDoc::EnableViews(bool enable) {
  for (CKestraneView* v : views_) v->setEnabled(enable);
  if (!views_.empty()) views_.front()->setFocus();
}
