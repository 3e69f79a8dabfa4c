#pragma once
// The sheet table's window layer in the program: each sheet window a document, its child frame
// (an MDI child of the main frame) and its diagram view, the row being the frame's document
// index. The window record of a sheet is filled from its frame and document.
#include <map>
#include <memory>
#include <string>

#include <QSize>

#include "sheets/sheet_window.h"

class CChildFrame;
class CMainFrame;
class CKestraneDoc;
class SheetView;

// Fills `record` from a document and a child frame; either may be null and is then derived from
// the other (the frame's active view's document, the document's first view's frame). The record
// is returned; it is left as it was when neither is given.
SheetWindowInfo& CopyViewState(SheetWindowInfo& record, CKestraneDoc* document, CChildFrame* frame);

class ProgramSheetWindows final : public SheetWindowLayer {
 public:
  explicit ProgramSheetWindows(CMainFrame* frame);
  ~ProgramSheetWindows() override;

  bool OpenSheetWindow(SheetWindowInfo& info) override;
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override;
  int ApplySheetWindowInfo(SheetWindowInfo* info) override;
  int ActivateSheetWindow(int sheet) override;
  void RemoveSymbolBitmaps(int sheet, const std::string& path) override;
  // Library windows: their pos.txt and the title it gives their folder.
  void WriteLibraryPositions(int sheet) override;
  bool ReadLibraryTitle(const std::string& folder, std::string* title) override;
  int CloseSheetWindows(int sheet) override;
  int GetActiveSheet() override;
  void RedrawSheetViews(int sheet, bool update_now) override;
  int AvailableScreenWidth() override;
  void MainClientSize(int* width, int* height) override;
  int FrameExtraWidth() override;
  int FrameExtraHeight() override;
  void ReportTooManySheets() override;
  void DeleteAutosaveFiles(int sheet) override;
  // Close, Save, Save As and Stop are the File and run commands themselves.
  int CloseSheetWindow(int sheet) override;
  int SaveSheet(int sheet) override;
  int SaveSheetAs(int sheet) override;
  void StopSimulation(int sheet) override;
  // The save question before a close is the program's message box.
  int ShowMessageById(int number, int sheet, int flags) override;
  // An edit made outside a command (an object's dialog, the diagram editor) shows in the
  // menus and keys at once: Undo is not left greyed until the mouse next moves.
  void UpdateCommandStates(int sheet) override;

  // The view showing `sheet`, null when it has none.
  SheetView* View(int sheet) const;
  // The frame showing `sheet`, null when it has none.
  CChildFrame* Frame(int sheet) const;
  // The active child frame, null when none is active.
  CChildFrame* ActiveFrame() const;
  // The record of the active child frame, null when none is active.
  SheetWindowInfo* GetActiveSheetWindowInfo();
  // The zoom commands and the wheel: the active frame's zoom by `factor` about the middle of
  // its view; 1 when it changed.
  int ZoomActiveSheet(double factor);
  // The previous-view command: the active frame returns to its remembered view; 0 without an
  // active frame.
  int RestoreActivePreviousView();
  // The reset-view command: the active frame shows scale 1.0 from the drawing's origin, the
  // view before it remembered; 0 without an active frame.
  int ResetActiveView();
  // The view-mode command: the active view switches between mode 2 and 0; 0 without one.
  int ToggleActiveViewMode();
  // A second window on the active sheet with its own zoom and scroll (the sheet keeps its one
  // record, of its first window); 1 when opened, 0 without an active sheet window.
  int OpenActiveSheetAgain();
  // The active frame remembers its view (nothing without one).
  void RememberActiveView();
  // A kind-8 event with `code` for the active sheet's window (nothing without one).
  void AnnounceActiveWindowChange(int code);

 private:
  // Sizes and places a new window in the main window's work area, wholly inside it.
  void PlaceNewWindow(CChildFrame* child, QSize size, int windows_before);
  // A child frame around a new view of `document`, in the work area; the view.
  SheetView* MakeFrameAndView(CKestraneDoc* document, CChildFrame* child);
  // When a view of `sheet` goes: the next one becomes the sheet's window, and the last one
  // takes the document and the table entry with it.
  void WatchView(SheetView* view, int sheet);
  struct Window {
    SheetWindowInfo info;
    // The window the record describes; further windows on the sheet are its document's views.
    CChildFrame* child = nullptr;
    SheetView* view = nullptr;
    std::unique_ptr<CKestraneDoc> document;
  };
  void SendWindowChange(int sheet, int code);

  CMainFrame* frame_;
  std::map<int, Window> windows_;
};
