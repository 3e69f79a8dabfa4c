/*
 * Runs the main frame's own dialogs and supplies what they show. The window list works through an
 * adapter over the MDI area: the dialog asks for the windows first, then names one by its index in
 * that answer to activate, minimise, close or preview it. The about box and the splash share one
 * set of texts copied from the settings, while the info note and the link opener work from the ini
 * file's path. The dialogs run modally and hand back their end code; the splash is returned as a
 * widget that the caller owns.
 */
#include "app/program/frame_dialogs.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "app/view_events/child_frame.h"
#include "app/shell/main_frame.h"
#include "app/services/run_program.h"
#include "app/services/settings_file.h"
#include "dialogs/about_dialog.h"
#include "dialogs/qt/about_splash.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/info_dialog.h"
#include "dialogs/window_list_dialog.h"
#include "platform/code_page.h"
#include "platform/qt/qimage_canvas.h"
#include "view/qt/kestrane_doc.h"
#include "view/view_utilities.h"
#include "view/window_preview.h"

namespace {

class MdiWindowList final : public WindowListSource {
 public:
  MdiWindowList(QMdiArea& area, bool can_activate, int code_page)
      : area_(area), can_activate_(can_activate), code_page_(code_page) {}

  std::vector<ListedWindow> Windows() override {
    // The frames are collected anew on each call, and their order fixes what an index means until
    // the next one. Before the first call no index is valid.
    frames_.clear();
    // Qt lists the stacking order bottom first; the list shows the top first.
    const QList<QMdiSubWindow*> stack = area_.subWindowList(QMdiArea::StackingOrder);
    // Windows that are not sheet frames are skipped here, before the titles are built, so entry i
    // of the result and frames_[i] stay the same window.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (auto* child = qobject_cast<CChildFrame*>(*it)) frames_.push_back(child);
    std::vector<ListedWindow> windows;
    for (CChildFrame* child : frames_)
      windows.push_back({platform::Utf8ToCodePage(child->windowTitle().toStdString(), code_page_),
                         child->isMinimized()});
    return windows;
  }
  bool CanActivate() override { return can_activate_; }
  void Activate(int index) override {
    if (QMdiSubWindow* w = At(index)) {
      // A minimised window is restored before it is made active, so that its contents come up and
      // not just its title bar.
      if (w->isMinimized()) w->showNormal();
      area_.setActiveSubWindow(w);
      w->raise();
    }
  }
  void ToggleMinimised(int index) override {
    QMdiSubWindow* w = At(index);
    if (w == nullptr) return;
    if (w->isMinimized()) {
      w->showNormal();
    } else {
      w->showMinimized();
    }
  }
  void Close(int index) override {
    if (QMdiSubWindow* w = At(index)) w->close();
  }
  bool PaintPreview(int index, platform::Canvas& canvas, platform::Size size) override {
    // A closed window or a frame without a document gives false, with nothing painted. A document
    // with a back buffer is previewed from that bitmap; without one the sheet itself is drawn,
    // together with the view's overlay.
    CChildFrame* child = At(index);
    if (child == nullptr) return false;
    CKestraneDoc* doc = child->GetFrameDocument();
    if (doc == nullptr) return false;
    if (platform::qt::QImageCanvas* bitmap = doc->BackBuffer())
      return view::PaintBitmapPreview(canvas, size, *bitmap, doc->SheetWidth(), doc->SheetHeight());
    return view::PaintSheetPreview(canvas, size, doc->SheetNumber(),
                                   doc->GetViewOverlayPrimitive());
  }

 private:
  CChildFrame* At(int index) {
    // A window closed since the list was made is gone from it.
    if (index < 0 || index >= static_cast<int>(frames_.size())) return nullptr;
    const QList<QMdiSubWindow*> live = area_.subWindowList();
    // The kept pointer is only compared with the live windows' addresses, never followed, so a
    // frame that was deleted meanwhile does no harm here. Each action goes through this check
    // because the list can be older than the area's state.
    return live.contains(frames_[index]) ? frames_[index] : nullptr;
  }

  QMdiArea& area_;
  bool can_activate_;
  int code_page_;
  std::vector<CChildFrame*> frames_;
};

}  // namespace

CKestraneDoc* ActiveSheetDocument(CMainFrame& frame) {
  QMdiArea* area = frame.MdiArea();
  QMdiSubWindow* window = area->activeSubWindow();
  if (window == nullptr) window = area->currentSubWindow();
  // The cast gives null for a null window as well as for one of another class, so both cases end
  // in the null result.
  auto* child = qobject_cast<CChildFrame*>(window);
  return child != nullptr ? child->GetFrameDocument() : nullptr;
}

int RunWindowListDialog(QMdiArea& area, bool can_activate, int code_page) {
  MdiWindowList source(area, can_activate, code_page);
  CWindowListDlg dialog(source);
  return RunModalDialog(dialog);
}

namespace {

struct AboutTexts {
  std::array<std::string, kAboutLineCount> lines;
  std::array<std::string, kAboutLinkCount> links;
};

AboutTexts AboutTextsOf(const AppSettings& settings) {
  AboutTexts texts;
  // The copies run to the end of the settings' arrays, so these must not hold more entries than
  // kAboutLineCount and kAboutLinkCount.
  std::copy(std::begin(settings.aboutText), std::end(settings.aboutText), texts.lines.begin());
  std::copy(std::begin(settings.linkText), std::end(settings.linkText), texts.links.begin());
  return texts;
}

}  // namespace

int RunAboutBox(const AppSettings& settings) {
  const AboutTexts texts = AboutTextsOf(settings);
  CAboutDlg dialog(texts.lines, texts.links);
  return RunModalDialog(dialog);
}

std::unique_ptr<QWidget> MakeProgramSplash(const AppSettings& settings, bool show, int code_page) {
  const AboutTexts texts = AboutTextsOf(settings);
  return MakeAboutSplash(texts.lines, texts.links, show, code_page);
}

int RunInfoNote(const AppSettings& settings, const std::string& ini_path) {
  // Its box is kept in the settings from OK on, also in a new user's first session.
  MakeSettingsFolder(ini_path);
  CInfoDlg dialog(ini_path, kProgramSection, settings.linkText[0]);
  return RunModalDialog(dialog);
}

LinkOpener ProgramLinkOpener(const std::string& ini_path) {
  LinkOpener opener;
  opener.run = [](const std::vector<std::string>& arguments) { return RunProgram(arguments); };
  // The path is captured by value because the opener is used after this function has returned,
  // when the reference may no longer be valid.
  opener.read_key = [ini_path](const std::string& key) -> std::optional<std::string> {
    std::string value;
    // A read that does not answer 1 becomes nullopt, which keeps a missing key apart from a key
    // whose value is empty.
    if (ReadRegistryString(ini_path, key, "", &value) != 1) return std::nullopt;
    return value;
  };
  return opener;
}
