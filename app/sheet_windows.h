#pragma once
// The sheet table's window layer in the program: each sheet window a document and its
// diagram view in an MDI child of the main frame, the row being the frame's document index.
#include <map>
#include <memory>
#include <string>

#include "sheets/sheet_window.h"

class CMainFrame;
class CKestraneDoc;
class QMdiSubWindow;
class SheetView;

class ProgramSheetWindows final : public SheetWindowLayer {
 public:
  explicit ProgramSheetWindows(CMainFrame* frame);
  ~ProgramSheetWindows() override;

  bool OpenSheetWindow(SheetWindowInfo& info) override;
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override;
  int ApplySheetWindowInfo(SheetWindowInfo* info) override;
  int ActivateSheetWindow(int sheet) override;
  void RemoveSymbolBitmaps(int sheet, const std::string& path) override;
  int CloseSheetWindows(int sheet) override;
  int GetActiveSheet() override;
  void RedrawSheetViews(int sheet, bool update_now) override;
  int AvailableScreenWidth() override;
  void MainClientSize(int* width, int* height) override;
  int FrameExtraWidth() override;
  int FrameExtraHeight() override;
  void ReportTooManySheets() override;

  // The view showing `sheet`, null when it has none.
  SheetView* View(int sheet) const;

 private:
  struct Window {
    SheetWindowInfo info;
    QMdiSubWindow* child = nullptr;
    SheetView* view = nullptr;
    std::unique_ptr<CKestraneDoc> document;
  };
  CMainFrame* frame_;
  std::map<int, Window> windows_;
};
