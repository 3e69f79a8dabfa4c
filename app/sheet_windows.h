#pragma once
// The sheet table's window layer in the program: each circuit sheet in an MDI child of the
// main frame whose widget paints the sheet row, the row being the frame's document index.
#include <map>

#include "app/sheet_painter.h"
#include "sheets/sheet_window.h"

class CMainFrame;
class QMdiSubWindow;
class SheetWindow;

class ProgramSheetWindows final : public SheetWindowLayer, public SheetPainter {
 public:
  explicit ProgramSheetWindows(CMainFrame* frame) : frame_(frame) {}

  bool OpenSheetWindow(SheetWindowInfo& info) override;
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override;
  int ApplySheetWindowInfo(SheetWindowInfo* info) override;
  int ActivateSheetWindow(int sheet) override;
  int CloseSheetWindows(int sheet) override;
  int GetActiveSheet() override;
  void RedrawSheetViews(int sheet, bool update_now) override;
  int AvailableScreenWidth() override;
  void MainClientSize(int* width, int* height) override;
  void ReportTooManySheets() override;

  void Paint(int sheet_row, QPainter& painter, const QRect& area) override;
  // The widget showing `sheet`, null when it has none.
  SheetWindow* Widget(int sheet) const;

 private:
  struct Window {
    SheetWindowInfo info;
    QMdiSubWindow* child = nullptr;
    SheetWindow* widget = nullptr;
  };
  CMainFrame* frame_;
  std::map<int, Window> windows_;
};
