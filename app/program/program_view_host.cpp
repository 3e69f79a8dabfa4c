#include "app/program/program_view_host.h"

// The model's headers before Qt's: Qt's keyword macros would rename their members.
#include "kb/selection_predicates.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <QMetaObject>

#include "app/view_events/child_frame.h"
#include "app/command_switch/command_switch.h"
#include "app/services/command_path.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/main_frame.h"
#include "app/menus/menus_part.h"
#include "app/qt/qt_menu_surface.h"
#include "app/program/sheet_view.h"
#include "app/program/sheet_windows.h"
#include "app/library/library_folder_name.h"
#include "app/services/folders.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/code_page.h"
#include "view/view_mouse_edit.h"
#include "view/view_placement.h"
#include "app/services/status_texts.h"
#include "app/view_events/view_events_hints.h"
#include "pilgrew/pilgrew.h"
#include "sheets/file_shell.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "commands/command_ids.h"
#include "app/menus/not_built_commands.h"
#include "commands/command_tables.h"

namespace {
// Pane 0 carries the hints.
constexpr int kHintPane = 0;

// The path or name a numbered command's hint shows; false when the entry is not there.
bool HintPath(const CommandHint& hint, std::string* shown) {
  switch (hint.range) {
    case CommandHintRange::kLibraryItem:
      return GetFileShell().LibraryIndexEntryPath(hint.index, shown);
    case CommandHintRange::kRecentComponent:
      if (const RecentComponent* entry = GetCommandSwitch().Recent().At(hint.index)) {
        *shown = entry->name;
        return true;
      }
      return false;
    case CommandHintRange::kRecentFile: {
      const RecentFileList& files = GetRecentFileList();
      if (hint.index >= static_cast<int>(files.size()) || !files[hint.index]) return false;
      *shown = *files[hint.index];
      return true;
    }
    case CommandHintRange::kProjectMember: {
      const ProjectRecord* project = GetProjectRecord();
      if (project == nullptr || hint.index >= static_cast<int>(project->members.size())) {
        return false;
      }
      *shown = project->members[hint.index];
      return true;
    }
    case CommandHintRange::kLibraryFolder: {
      const std::string folder =
          platform::JoinPath(BaseFolderPath(), NumberedLibraryFolderName(hint.index));
      if (!IsFolder(folder.c_str())) return false;
      *shown = folder;
      return true;
    }
    case CommandHintRange::kNone:
      break;
  }
  return false;
}
// Every menu of the program, the context menus among them, reports the entry the pointer or
// the keys highlight as a command hint of the active sheet.
class MenuHintWatch final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    // Each menu is connected once to this watch (a later one connects again).
    const auto self = reinterpret_cast<quintptr>(this);
    if (menu == nullptr || menu->property(kWatchedProperty).value<quintptr>() == self) return false;
    menu->setProperty(kWatchedProperty, QVariant::fromValue(self));
    QObject::connect(menu, &QMenu::hovered, this, [](QAction* action) {
      const int id = action != nullptr ? action->property(kMessageIdProperty).toInt() : 0;
      if (id < names::kMenuMessageBase) return;  // not one of the run-time menus' entries
      ViewEvent e;
      e.kind = ViewEventKind::kCommandHint;
      e.code = id - names::kMenuMessageBase;
      ::HandleViewEvent(e);
    });
    return false;
  }

 private:
  static constexpr char kWatchedProperty[] = "kestraneHintWatched";
};

}  // namespace

void ProgramViewEventShell::ShowCommandStatusText(int sheet, int command) {
  const SheetRow* row = sheet > 0 ? GetSheetRow(sheet) : nullptr;
  // The play word of project-list windows comes with those windows: until then none plays.
  const CommandHint hint = CommandHintOf(command, row != nullptr ? row->type : 0, 0);
  if (hint.range == CommandHintRange::kNone) {
    // A command not built yet says so; a numbered entry still shows what it names.
    ShowMessageInStatusBar(commands::IsNotBuilt(command) ? kMessageNotAvailableYet : hint.text);
    return;
  }
  std::string shown;
  if (!HintPath(hint, &shown)) return;
  // A component's name is a stored text already; a path has the file system's UTF-8.
  if (hint.range != CommandHintRange::kRecentComponent)
    shown = platform::Utf8ToCodePage(shown, frame_->TextCodePage());
  frame_->SetPaneText(kHintPane, shown);
}

void ProgramViewEventShell::PlacePendingInsertPoint(int sheet) {
  InsertPoint& pending = GetCommandSwitch().PendingInsertPoint();
  if (!pending.IsSet()) return;
  const InsertPoint at = pending;
  pending = InsertPoint{};  // taken up once, whatever becomes of it
  SheetView* view = windows_ != nullptr ? windows_->View(sheet) : nullptr;
  CChildFrame* frame = windows_ != nullptr ? windows_->Frame(sheet) : nullptr;
  if (view == nullptr || frame == nullptr) return;
  const ChildFramePlacement& placement = frame->Placement();
  // Grid units to client pixels; a point far outside the window stays a representable one.
  auto pixel = [&](int grid, int scroll) {
    const double v = (grid - scroll / static_cast<double>(kFrameUnit)) * placement.zoom;
    return static_cast<int>(std::clamp(std::isfinite(v) ? v : 0.0, -1e6, 1e6));
  };
  const QPointF point(pixel(at.x, placement.scroll_x), pixel(at.y, placement.scroll_y));
  // The press takes the selection (the inserted objects) into a drag; the release that ends
  // the synthesized click soon after is ignored, so they follow the pointer until the next click.
  view->SetViewMode(kViewModeSynthesizedPress);
  GetDragState().synthesized_press_clock = platform::NowMs();
  QWidget* target = view->viewport();
  const QPointF global = target->mapToGlobal(point);
  QCoreApplication::postEvent(
      target, new QMouseEvent(QEvent::MouseButtonPress, point, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      target, new QMouseEvent(QEvent::MouseMove, point, global, Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier));
}

std::vector<std::string> ProgramViewEventShell::RecentComponents() {
  std::vector<std::string> names;
  for (const RecentComponent& entry : GetCommandSwitch().Recent().Entries()) {
    names.push_back(entry.name);
  }
  return names;
}

std::string ProgramViewEventShell::TranslatedSymbolName(const std::string& name) {
  const char* text = name.empty() ? nullptr : DLLGetSymText(name.c_str(), nullptr, language_);
  return text != nullptr ? text : std::string();
}

void ProgramViewEventShell::OpenAnyFile(const std::string& path, int left, int top, int width,
                                        int height, double scale) {
  ::OpenAnyFile(nullptr, path.c_str(), nullptr, left, top, width, height, scale);
}

void ProgramViewEventShell::PushStatusPaneText(int pane, const std::string& text) {
  frame_->PushPaneText(pane, text);
}

void ProgramViewEventShell::PopStatusPaneText(int pane) { frame_->PopPaneText(pane); }

ProgramViewHost::ProgramViewHost(CMainFrame* frame, ProgramSheetWindows* windows)
    : frame_(frame), windows_(windows), shell_(frame, windows) {
  previous_shell_ = SetViewEventShell(&shell_);
  if (qApp != nullptr) {
    menu_hints_ = std::make_unique<MenuHintWatch>();
    qApp->installEventFilter(menu_hints_.get());
  }
}

ProgramViewHost::~ProgramViewHost() { SetViewEventShell(previous_shell_); }

int ProgramViewHost::HandleViewEvent(const ViewEvent& event) { return ::HandleViewEvent(event); }

void ProgramViewHost::RememberView(int sheet) {
  if (CChildFrame* child = windows_->Frame(sheet)) child->RememberView();
}

void ProgramViewHost::UpdateZoomCommandStates() { CurrentCommandPath().UpdateZoomCommandStates(); }

void ProgramViewHost::PostMainFrameCommand(int id) {
  QMetaObject::invokeMethod(
      frame_, [frame = frame_, id] { frame->OnMenuCommand(id); }, Qt::QueuedConnection);
}

void ProgramViewHost::OnMenuCommand(int id) { frame_->OnMenuCommand(id); }

SheetWindowInfo* ProgramViewHost::GetSheetWindowInfo(int sheet) {
  return windows_->GetSheetWindowInfo(sheet);
}

int ProgramViewHost::ApplySheetWindowInfo(SheetWindowInfo* info) {
  return windows_->ApplySheetWindowInfo(info);
}

int ProgramViewHost::ActivateSheetWindow(int sheet) { return windows_->ActivateSheetWindow(sheet); }

int ProgramViewHost::GetActiveSheet() { return windows_->GetActiveSheet(); }

void ProgramViewHost::SetPaneText(int pane, const std::string& text) {
  frame_->SetPaneText(pane, text);
}

void ProgramViewHost::RaiseBusy() { frame_->RaiseBusy(); }

void ProgramViewHost::LowerBusy() { frame_->LowerBusy(); }

int ProgramViewHost::RegisterViewWindow(void* document) {
  return frame_->RegisterViewWindow(document);
}

bool ProgramViewHost::ExitRequested() { return frame_->ExitRequested(); }

bool ProgramViewHost::FindMenuNodeByShortcut(int modifiers, int key, MenuShortcut* node) {
  const MenuNode* found = GetMenusPart().Menus().FindMenuNodeByShortcut(modifiers, key);
  if (found == nullptr) return false;
  node->command = found->commandId;
  node->flags = found->flags;
  return true;
}

bool ProgramViewHost::FindMenuNodeByCommand(int command, MenuShortcut* node) {
  const MenuNode* found = GetMenusPart().Menus().FindMainNode(command);
  if (found == nullptr) return false;
  node->command = found->commandId;
  node->flags = found->flags;
  return true;
}

bool ProgramViewHost::SetToolbarState(int command, int state) {
  return GetMenusPart().Menus().SetToolbarEntryState(command, state);
}
