#include "app/library/library_windows.h"
#include "app/program/sheet_windows.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QLayout>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "app/view_events/child_frame.h"
#include "app/view_events/child_frame_math.h"
#include "app/services/command_path.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/main_frame.h"
#include "app/file_commands/run_commands.h"
#include "app/session/autosave_files.h"
#include "app/shell/sheet_paint_scope.h"
#include "app/program/sheet_view.h"
#include "kb/message_boxes.h"
#include "platform/code_page.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/view_windows.h"
#include "view/view_host.h"
#include "view/symbol_bitmap_cache.h"

namespace {
constexpr int kUnit = 1024;
// A new sheet window's size when the sheet does not give one: room to see a circuit.
constexpr int kDefaultChildWidth = 640, kDefaultChildHeight = 480;
}  // namespace

ProgramSheetWindows::ProgramSheetWindows(CMainFrame* frame) : frame_(frame) {}

ProgramSheetWindows::~ProgramSheetWindows() {
  // Windows still open go before their documents; their table entries with them.
  while (!windows_.empty()) {
    auto it = windows_.begin();
    std::vector<CChildFrame*> frames;
    for (CKestraneView* view : it->second.document->Views()) {
      QObject::disconnect(view, nullptr, frame_, nullptr);
      frames.push_back(qobject_cast<CChildFrame*>(view->parentWidget()));
    }
    for (CChildFrame* child : frames) delete child;
    frame_->CloseSheetWindows(it->first);
    windows_.erase(it);
  }
}

void ProgramSheetWindows::PlaceNewWindow(CChildFrame* child, QSize size, int windows_before) {
  QMdiArea* area = frame_->MdiArea();
  // Before the main window first shows, its layout has not given the work area its size yet.
  if (!area->isVisible() && frame_->layout() != nullptr) frame_->layout()->activate();
  const QSize work = area->isVisible() ? area->viewport()->size() : area->contentsRect().size();
  // One cascade step is the height of a window's title bar, as new windows step down the area.
  const int step =
      std::max(1, child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child));
  const CascadeSlot slot = CascadePlacement(work.width(), work.height(), size.width(),
                                            size.height(), windows_before, step);
  child->resize(slot.width, slot.height);
  // A window placed here is not placed again by the area's own rule, which may put it beyond
  // the area's edges.
  child->move(slot.x, slot.y);
}

SheetView* ProgramSheetWindows::MakeFrameAndView(CKestraneDoc* document, CChildFrame* child) {
  auto* view = new SheetView(document);
  view->setObjectName("SheetView");
  child->setWidget(view);
  // The frame sees its view's keys first: its close keys are the window's, not the sheet's.
  view->installEventFilter(child);
  frame_->MdiArea()->addSubWindow(child);
  // The title is code-page text of the program's language, as the view shows it.
  child->setWindowTitle(QString::fromStdString(
      platform::CodePageToUtf8(document->FrameTitle(), frame_->TextCodePage())));
  child->setAttribute(Qt::WA_DeleteOnClose);
  return view;
}

void ProgramSheetWindows::WatchView(SheetView* view, int sheet) {
  QObject::connect(view, &QObject::destroyed, frame_, [this, sheet](QObject* gone) {
    auto it = windows_.find(sheet);
    if (it == windows_.end()) return;
    Window& window = it->second;
    // The view has left its document by now.
    const std::vector<CKestraneView*>& left = window.document->Views();
    if (!left.empty()) {
      if (static_cast<QObject*>(window.view) == gone) {
        window.view = static_cast<SheetView*>(left.front());
        window.child = qobject_cast<CChildFrame*>(window.view->parentWidget());
      }
      return;
    }
    // The last view: the document and its table entry go now.
    windows_.erase(it);
    frame_->CloseSheetWindows(sheet);
  });
}

bool ProgramSheetWindows::OpenSheetWindow(SheetWindowInfo& info) {
  // The framework's order: the document, then its frame, then the view in the frame.
  auto document = std::make_unique<CKestraneDoc>();
  // The document takes its index in the frame's table; that index is the sheet's row.
  document->OnNewDocument(&info);
  const int index = info.sheet;
  if (index <= 0) return false;
  auto* child = new CChildFrame();
  const QSize size = child->PreCreateWindow(&info, ActiveFrame());
  const int windows_before = static_cast<int>(frame_->MdiArea()->subWindowList().size());
  SheetView* view = MakeFrameAndView(document.get(), child);
  PlaceNewWindow(child, size.isValid() ? size : QSize(kDefaultChildWidth, kDefaultChildHeight),
                 windows_before);
  FramePlacement& placement = view->GetFramePlacement();
  placement.zoom = BoundedZoom(info.zoom);
  placement.scroll_x = std::max(0, info.scroll_x);
  placement.scroll_y = std::max(0, info.scroll_y);
  child->show();
  view->OnInitialUpdate(&info);
  Window& window = windows_[index];
  window.info = info;
  window.child = child;
  window.view = view;
  window.document = std::move(document);
  WatchView(view, index);
  return true;
}

int ProgramSheetWindows::OpenActiveSheetAgain() {
  CChildFrame* active = ActiveFrame();
  const int sheet = GetActiveSheet();
  auto it = windows_.find(sheet);
  if (active == nullptr || it == windows_.end()) return 0;
  CKestraneDoc* document = it->second.document.get();
  // The new window starts as a copy of the active one's view, then goes its own way.
  auto* child = new CChildFrame();
  const QSize size = child->PreCreateWindow(nullptr, active);
  const ChildFramePlacement from = active->Placement();
  const int windows_before = static_cast<int>(frame_->MdiArea()->subWindowList().size());
  SheetView* view = MakeFrameAndView(document, child);
  PlaceNewWindow(child, size.isValid() ? size : QSize(kDefaultChildWidth, kDefaultChildHeight),
                 windows_before);
  FramePlacement& placement = view->GetFramePlacement();
  placement.zoom = BoundedZoom(from.zoom);
  placement.scroll_x = from.scroll_x;
  placement.scroll_y = from.scroll_y;
  child->show();
  view->OnInitialUpdate(nullptr);
  WatchView(view, sheet);
  frame_->MdiArea()->setActiveSubWindow(child);
  return 1;
}

SheetWindowInfo& CopyViewState(SheetWindowInfo& record, CKestraneDoc* document,
                               CChildFrame* frame) {
  if (frame == nullptr && document != nullptr && !document->Views().empty()) {
    frame = qobject_cast<CChildFrame*>(document->Views().front()->parentWidget());
  }
  if (document == nullptr && frame != nullptr) document = frame->GetFrameDocument();
  // The document's words first: the frame's placement holds the size in model units, finer
  // than the document's grid units.
  if (document != nullptr) document->CopyDocumentWords(record);
  if (frame != nullptr) {
    const ChildFramePlacement& placement = frame->Placement();
    const int units = frame->UnitsPerPixel();
    record.x = placement.x;
    record.y = placement.y;
    record.width = placement.window_width;
    record.height = placement.window_height;
    record.scroll_x = placement.scroll_x;
    record.scroll_y = placement.scroll_y;
    record.zoom = placement.zoom;
    if (placement.sheet_width > 0) record.drawing_width = placement.sheet_width;
    if (placement.sheet_height > 0) record.drawing_height = placement.sheet_height;
    if (CKestraneView* view = frame->ActiveSheetView()) {
      record.view_width = SaturatedProduct(view->viewport()->width(), units);
      record.view_height = SaturatedProduct(view->viewport()->height(), units);
    }
  }
  return record;
}

SheetWindowInfo* ProgramSheetWindows::GetSheetWindowInfo(int sheet) {
  auto it = windows_.find(sheet);
  if (it == windows_.end()) return nullptr;
  // The record is refilled from the frame and its view each time it is asked for.
  return &CopyViewState(it->second.info, it->second.document.get(), it->second.child);
}

SheetWindowInfo* ProgramSheetWindows::GetActiveSheetWindowInfo() {
  const int sheet = GetActiveSheet();
  return sheet > 0 ? GetSheetWindowInfo(sheet) : nullptr;
}

int ProgramSheetWindows::ApplySheetWindowInfo(SheetWindowInfo* info) {
  if (info == nullptr) return 0;
  auto it = windows_.find(info->sheet);
  if (it == windows_.end()) return 0;
  Window& window = it->second;
  CChildFrame* child = window.child;
  const ChildFramePlacement before = child->Placement();
  // Copies of the wanted values: the record may be the window's own, refilled below.
  const SheetWindowInfo wanted = *info;
  bool scrolled = false, zoomed = false;
  if (wanted.drawing_width != before.sheet_width || wanted.drawing_height != before.sheet_height) {
    child->SetSheetSize(wanted.drawing_width, wanted.drawing_height);
  }
  const double zoom = BoundedZoom(wanted.zoom);
  if (std::fabs(zoom - before.zoom) > 1e-8) {
    zoomed = child->SetZoom(zoom / before.zoom, false) != 0;
  }
  if (wanted.scroll_x != before.scroll_x || wanted.scroll_y != before.scroll_y || zoomed) {
    child->SetScrollPos(wanted.scroll_x, wanted.scroll_y);
    scrolled = wanted.scroll_x != before.scroll_x || wanted.scroll_y != before.scroll_y;
  }
  CKestraneDoc* document = window.document.get();
  // The record never keeps a caption set on its own (a library's title): an empty second name
  // leaves the shown caption alone until the sheet itself is renamed.
  const bool renamed = wanted.title != document->Title();
  const bool recaptioned =
      !wanted.second_name.empty() && wanted.second_name != document->SecondName();
  if (renamed || recaptioned) {
    document->SetTitles(wanted.title, wanted.second_name);
    child->setWindowTitle(QString::fromStdString(
        platform::CodePageToUtf8(document->FrameTitle(), frame_->TextCodePage())));
  }
  // The document words go to the document whatever the frame shows.
  document->TakeDocumentWords(wanted);
  if (&window.info != info) window.info = wanted;
  window.view->InvalidateAll(false);
  ViewHost& host = GetViewHost();
  ViewEvent e;
  e.kind = ViewEventKind::kWindowChange;
  e.info = GetSheetWindowInfo(wanted.sheet);
  if (zoomed) {
    e.code = kChangeZoomed;
    host.HandleViewEvent(e);
  }
  if (scrolled) {
    e.code = kChangeScrolled;
    host.HandleViewEvent(e);
  }
  CurrentCommandPath().UpdateZoomCommandStates();
  return 1;
}

int ProgramSheetWindows::ActivateSheetWindow(int sheet) {
  auto it = windows_.find(sheet);
  if (it == windows_.end()) return 0;
  CChildFrame* child = it->second.child;
  // Restored from an icon and brought to the top.
  if (child->isMinimized()) child->showNormal();
  frame_->MdiArea()->setActiveSubWindow(child);
  return 1;
}

int ProgramSheetWindows::CloseSheetWindows(int sheet) {
  auto it = windows_.find(sheet);
  if (it == windows_.end()) return 0;
  // The sheet is released: its windows close without asking the close command again (inside
  // a close the user began, Qt finishes that close instead).
  std::vector<CChildFrame*> frames;
  for (CKestraneView* view : it->second.document->Views())
    if (auto* child = qobject_cast<CChildFrame*>(view->parentWidget())) frames.push_back(child);
  for (CChildFrame* child : frames) {
    child->ReleaseForClose();
    child->close();
  }
  return 1;
}

int ProgramSheetWindows::GetActiveSheet() {
  CChildFrame* active = ActiveFrame();
  CKestraneDoc* document = active != nullptr ? active->GetFrameDocument() : nullptr;
  return document != nullptr && document->SheetNumber() > 0 ? document->SheetNumber() : 0;
}

CChildFrame* ProgramSheetWindows::ActiveFrame() const {
  return qobject_cast<CChildFrame*>(frame_->MdiArea()->activeSubWindow());
}

void ProgramSheetWindows::SendWindowChange(int sheet, int code) {
  ViewEvent e;
  e.kind = ViewEventKind::kWindowChange;
  e.code = code;
  e.info = GetSheetWindowInfo(sheet);
  GetViewHost().HandleViewEvent(e);
}

int ProgramSheetWindows::ZoomActiveSheet(double factor) {
  CChildFrame* active = ActiveFrame();
  if (active == nullptr) return 0;
  const int sheet = GetActiveSheet();
  // The view before the zoom is the one "previous view" returns to.
  SendWindowChange(sheet, kChangeBeforeScroll);
  active->RememberView();
  // About the top left corner the part the user looked at would leave the window.
  if (active->SetZoomAboutMiddle(factor) == 0) return 0;
  SendWindowChange(sheet, kChangeZoomed);
  CurrentCommandPath().UpdateZoomCommandStates();
  return 1;
}

int ProgramSheetWindows::RestoreActivePreviousView() {
  CChildFrame* active = ActiveFrame();
  if (active == nullptr) return 0;
  const int sheet = GetActiveSheet();
  SendWindowChange(sheet, kChangeBeforeScroll);
  active->RestorePreviousView();
  SendWindowChange(sheet, kChangeZoomed);
  CurrentCommandPath().UpdateZoomCommandStates();
  return 1;
}

int ProgramSheetWindows::ResetActiveView() {
  CChildFrame* active = ActiveFrame();
  const int sheet = GetActiveSheet();
  SheetWindowInfo* info = active != nullptr ? GetSheetWindowInfo(sheet) : nullptr;
  if (info == nullptr) return 0;
  SendWindowChange(sheet, kChangeBeforeScroll);
  active->RememberView();
  if (active != windows_.at(sheet).child) {
    // A further window on the sheet: its own view, the record stays the first window's.
    active->SetZoom(1.0 / active->Placement().zoom, false);
    active->SetScrollPos(0, 0);
    CurrentCommandPath().UpdateZoomCommandStates();
    return 1;
  }
  info->zoom = 1.0;
  info->scroll_x = info->scroll_y = 0;
  return ApplySheetWindowInfo(info);
}

void ProgramSheetWindows::RememberActiveView() {
  if (CChildFrame* active = ActiveFrame()) active->RememberView();
}

void ProgramSheetWindows::AnnounceActiveWindowChange(int code) {
  if (ActiveFrame() == nullptr) return;
  SendWindowChange(GetActiveSheet(), code);
}

int ProgramSheetWindows::ToggleActiveViewMode() {
  constexpr int kZoomRectangleMode = 2, kPlainMode = 0;
  CChildFrame* active = ActiveFrame();
  auto* view = active != nullptr ? qobject_cast<SheetView*>(active->ActiveSheetView()) : nullptr;
  if (view == nullptr) return 0;
  view->SetViewMode(view->ViewMode() == kZoomRectangleMode ? kPlainMode : kZoomRectangleMode);
  return 1;
}

CChildFrame* ProgramSheetWindows::Frame(int sheet) const {
  auto it = windows_.find(sheet);
  return it == windows_.end() ? nullptr : it->second.child;
}

void ProgramSheetWindows::UpdateCommandStates(int sheet) {
  CurrentCommandPath().UpdateCommandStates(sheet);
}

void ProgramSheetWindows::RedrawSheetViews(int sheet, bool update_now) {
  // A repaint from inside a paint would paint into that paint; a later paint shows it.
  ::RedrawSheetViews(sheet, update_now && !SheetPaintScope::AnyPainting());
}

int ProgramSheetWindows::AvailableScreenWidth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry().width() * kUnit
                           : SheetWindowLayer::AvailableScreenWidth();
}

void ProgramSheetWindows::MainClientSize(int* width, int* height) {
  *width = frame_->MdiArea()->width();
  *height = frame_->MdiArea()->height();
}

int ProgramSheetWindows::FrameExtraWidth() { return GetFrameExtraWidth(); }

int ProgramSheetWindows::FrameExtraHeight() { return GetFrameExtraHeight(); }

void ProgramSheetWindows::ReportTooManySheets() { ShowMessageById(kMessageTooManySheets, 0, 1); }

int ProgramSheetWindows::CloseSheetWindow(int sheet) { return ::CloseSheetWindow(sheet); }

int ProgramSheetWindows::SaveSheet(int sheet) { return ::SaveSheet(sheet); }

int ProgramSheetWindows::SaveSheetAs(int sheet) { return ::SaveSheetAs(sheet); }

void ProgramSheetWindows::StopSimulation(int sheet) { ::StopSimulation(sheet); }

int ProgramSheetWindows::ShowMessageById(int number, int sheet, int flags) {
  return ::ShowMessageById(number, sheet, static_cast<unsigned>(flags));
}

void ProgramSheetWindows::RemoveSymbolBitmaps(int sheet, const std::string& path) {
  ::RemoveSymbolBitmaps(sheet, path.c_str());
}

void ProgramSheetWindows::WriteLibraryPositions(int sheet) { ::WriteLibraryPositions(sheet); }

bool ProgramSheetWindows::ReadLibraryTitle(const std::string& folder, std::string* title) {
  return ReadLibraryWindowTitle(folder, title);
}

SheetView* ProgramSheetWindows::View(int sheet) const {
  auto it = windows_.find(sheet);
  return it == windows_.end() ? nullptr : it->second.view;
}

void ProgramSheetWindows::DeleteAutosaveFiles(int sheet) { ::DeleteAutosaveFiles(sheet); }
