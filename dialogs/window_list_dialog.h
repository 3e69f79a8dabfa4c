#pragma once
// The window list: the sheet windows in stacking order (top first), with buttons to bring one
// to the top, minimise or restore it and close it, and a small picture of the one selected.

#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"

inline constexpr int kWindowListDialogId = 2755;
inline constexpr int kWindowListLines = 1000;
inline constexpr int kWindowListActivate = 3259;
inline constexpr int kWindowListMinimize = 3260;
inline constexpr int kWindowListRestoreText = 3261;
inline constexpr int kWindowListClose = 3262;
inline constexpr int kWindowListPreviewCheck = 3099;
inline constexpr int kWindowListPreview = 1014;
inline constexpr int kWindowListCaption = 3258;

struct ListedWindow {
  std::string title;
  bool minimised = false;
};

// The frame's sheet windows as the dialog sees them; indices are positions in Windows().
class WindowListSource {
 public:
  virtual ~WindowListSource() = default;
  virtual std::vector<ListedWindow> Windows() = 0;
  // False while the frame has no run-time menu: nothing can be activated.
  virtual bool CanActivate() = 0;
  virtual void Activate(int index) = 0;
  // Restores a minimised window, minimises any other.
  virtual void ToggleMinimised(int index) = 0;
  virtual void Close(int index) = 0;
  // Paints the window's sheet into the preview; false when there is nothing to show.
  virtual bool PaintPreview(int index, platform::Canvas& canvas, platform::Size size) = 0;
};

class CWindowListDlg : public DialogLogic {
 public:
  explicit CWindowListDlg(WindowListSource& source) : source_(source) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override { host.End(kDialogOk); }
  void OnCommand(DialogHost& host, int control) override;
  void OnSelChange(DialogHost& host, int control) override;
  void OnDoubleClick(DialogHost& host, int control) override;
  bool PaintFrame(int control, platform::Canvas& canvas, platform::Size size) override;

  // Lists the windows again and selects the first; the count.
  int FillWindowList(DialogHost& host);

 private:
  void OnSelectionChange(DialogHost& host);
  void OnActivate(DialogHost& host);

  WindowListSource& source_;
  std::vector<ListedWindow> listed_;
  int selected_ = -1;
  bool preview_ = true;
};
