#pragma once
// Real sheet views over the real painter and circuit model, with the demo circuit on sheet 1;
// the shell's hub, the circuit model's window side and the action test are recording doubles.
// Each test keeps a picture of its view in the build tree.
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kb/circuit_host.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "view/demo_sheet.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/qt/view_windows.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"
#include "view/testing/recording_pointer_actions.h"
#include "view/testing/recording_view_host.h"
#include "view/view_mouse_edit.h"

namespace view_window {

constexpr int U = 1024;
constexpr int kRow = 1;

// The sheet table's windows: one record per row, as the shell keeps them.
class TestWindows : public SheetWindowLayer {
 public:
  SheetWindowInfo info;
  SheetWindowInfo* GetSheetWindowInfo(int) override { return &info; }
};

// The circuit model's repaints reach the views, and are recorded as well.
class ViewCircuitHost : public kb::testing::FakeCircuitHost {
 public:
  int RedrawSheetViews(int row, bool update_now) override {
    FakeCircuitHost::RedrawSheetViews(row, update_now);
    if (clock) clock->Advance(redraw_ms);
    return ::RedrawSheetViews(row, update_now);
  }
  void RedrawSheetRect(int row, int x0, int y0, int x1, int y1, bool update_now) override {
    FakeCircuitHost::RedrawSheetRect(row, x0, y0, x1, y1, update_now);
    ::RedrawSheetRect(row, x0, y0, x1, y1, update_now);
  }
  bool IsViewDragging() override { return ::IsViewDragging(); }
  int suspended = 0;
  void SuspendUndoRecording(bool suspend) override { suspended += suspend ? 1 : -1; }
  // A repaint of every view can be made to take time on the fake clock.
  platform::ScopedFakeClock* clock = nullptr;
  int redraw_ms = 0;
  // What connecting does besides being recorded (a wire split deletes objects).
  std::function<void(KbObject*, KbObject*)> on_connect;
  KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x, int y) override {
    FakeCircuitHost::ConnectPorts(a, b, pass_on, x, y);
    if (on_connect) on_connect(a, b);
    return nullptr;
  }
};

class ViewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_boxes_ = platform::SetMessageBoxService(&boxes_);
    previous_circuit_ = SetCircuitHost(&circuit_);
    previous_view_host_ = SetViewHost(&host_);
    previous_actions_ = SetPointerActions(&actions_);
    SetPaintServices(&paint_services_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    windows_.info.zoom = 1.0;
    ResetSheetTable(&windows_);
    GetSheetTable().rows.resize(4);
    for (int row = 1; row < 4; ++row) {
      GetSheetTable().rows[row].type = kSheetCircuit;
      GetSheetTable().rows[row].name = "sheet" + std::to_string(row);
    }
    ResetGdiCaches();
    ResetPaintState();
    ResetSymbolPaintOptions();
    ClearSymbolBitmapCache();
    ResetDragState();
  }
  void TearDown() override {
    KeepPicture();
    ResetDragState();
    views_.clear();
    frames_.reset();
    documents_.clear();
    ResetPaintState();
    ResetSheetTable();
    ShutdownKnowledgeBase();
    SetPaintServices(nullptr);
    SetPointerActions(previous_actions_);
    SetViewHost(previous_view_host_);
    SetCircuitHost(previous_circuit_);
    platform::SetMessageBoxService(previous_boxes_);
  }

  void LoadDemo(int row = kRow) {
    std::string error;
    int placed = 0;
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_DEMO_DIR "/demo_classes.txt", row, &placed, &error))
        << error;
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_DEMO_DIR "/demo_circuit.txt", row, &placed, &error))
        << error;
  }

  // A pending record for sheet `row`: size in grid units, grid steps in drawing units.
  static SheetWindowInfo Pending(int row, int width, int height, int grid_x = 5120,
                                 int grid_y = 5120, int flags = 0x22, double zoom = 1.0) {
    SheetWindowInfo info;
    info.sheet = row;
    info.title = "sheet" + std::to_string(row);
    info.drawing_width = width * U;
    info.drawing_height = height * U;
    info.line_step_x = grid_x;
    info.line_step_y = grid_y;
    info.placement = flags;
    info.zoom = zoom;
    info.x = 0;
    info.y = 0;
    info.width = 400 * U;
    return info;
  }

  // A document and its view shown at `width` × `height` pixels of client area.
  CKestraneView* MakeView(SheetWindowInfo pending, int width = 400, int height = 300) {
    host_.next_document_index = pending.sheet;
    auto doc = std::make_unique<CKestraneDoc>();
    doc->OnNewDocument(&pending);
    host_.windows[pending.sheet] = pending;
    auto view = std::make_unique<CKestraneView>(doc.get());
    view->GetFramePlacement().zoom = pending.zoom;
    view->GetFramePlacement().scroll_x = pending.scroll_x;
    view->GetFramePlacement().scroll_y = pending.scroll_y;
    view->setFrameStyle(0);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->resize(width, height);
    view->move(static_cast<int>(views_.size()) * (width + 40), 0);
    view->show();
    // The scroll bars take their room: the client is made exactly the size asked.
    const QSize extra = view->size() - view->viewport()->size();
    view->resize(width + extra.width(), height + extra.height());
    view->OnInitialUpdate(&pending);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->InvalidateAll(true);
    CKestraneView* raw = view.get();
    documents_.push_back(std::move(doc));
    views_.push_back(std::move(view));
    return raw;
  }

  void KeepPicture() {
    if (views_.empty()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    views_.front()->grab().save(
        QString::fromStdString(std::string(KESTRANE_VIEW_PICTURES) + "/" + name + ".png"));
  }

  // What the sheet painter gives for the client area at the view's zoom and scroll position
  // (painted with room around it, so what overhangs the window's edge is drawn as inside).
  QImage DirectPaint(CKestraneView* view) {
    constexpr int m = 32;
    const int w = view->ClientWidth() + 2 * m, h = view->ClientHeight() + 2 * m;
    platform::qt::QImageCanvas canvas(w, h);
    const int u = view->GetUnitsPerPixel(), x = view->ScrollX() - m, y = view->ScrollY() - m;
    PaintState& p = GetPaintState();
    p.drawing = &canvas;
    p.units_per_pixel = u;
    p.origin_x = x;
    p.origin_y = y;
    p.visible_left = x;
    p.visible_top = y;
    p.visible_right = x + w;
    p.visible_bottom = y + h;
    PaintSheetLayers(view->SheetNumber(), x * u, y * u, (x + w) * u, (y + h) * u, 1);
    RestoreSavedObjects();
    ResetPaintState();
    return canvas.image().copy(m, m, view->ClientWidth(), view->ClientHeight());
  }

  static int CountDifferent(const QImage& a, const QImage& b, const QRect& area) {
    int differ = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        differ += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
      }
    }
    return differ;
  }

  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_boxes_ = nullptr;
  ViewCircuitHost circuit_;
  CircuitHost* previous_circuit_ = nullptr;
  view::testing::RecordingViewHost host_;
  ViewHost* previous_view_host_ = nullptr;
  view::testing::RecordingPointerActions actions_;
  PointerActions* previous_actions_ = nullptr;
  SheetViewPaintServices paint_services_;
  TestWindows windows_;
  std::vector<std::unique_ptr<CKestraneDoc>> documents_;
  std::vector<std::unique_ptr<CKestraneView>> views_;
  std::unique_ptr<QMdiArea> frames_;
};

}  // namespace view_window
