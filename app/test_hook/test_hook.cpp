/*
 * Runs a script of steps against the main frame, one step to a line of the file that
 * KESTRANE_TEST_HOOK names. InstallTestHook reads the script and watches the frame; its first
 * paint queues RunSteps, which tries the built-in verbs, then the added waiting steps, then the
 * added plain ones. A step that has to wait leaves the loop and resumes it later at the next
 * index. Added verbs sit in two shared maps and must be there before their line is reached.
 */
#include "app/test_hook/test_hook.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QObject>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QCoreApplication>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "app/shell/main_frame.h"
#include "app/menus/menus_part.h"
#include "app/qt/qt_menu_surface.h"

namespace {

// What the first sheet window shows of its sheet (its view's client area, without scroll
// bars); null without a sheet window.
QWidget* FirstSheetClient(CMainFrame* frame) {
  auto* view = frame->findChild<QAbstractScrollArea*>("SheetView");
  return view != nullptr ? view->viewport() : nullptr;
}

// The map is built on first use, so a step can be added whatever the order in which static objects
// are initialised.
std::map<std::string, TestHookStep>& AddedSteps() {
  static std::map<std::string, TestHookStep> steps;
  return steps;
}

std::map<std::string, TestHookWaitingStep>& AddedWaitingSteps() {
  static std::map<std::string, TestHookWaitingStep> steps;
  return steps;
}

// The exit status of the copy that start_copy ran; -1 before it ended.
int g_copy_exit = -1;

std::string FrameReport(CMainFrame* frame) {
  std::string report;
  report += "caption=" + frame->windowTitle().toStdString() + "\n";
  report += "size=" + std::to_string(frame->width()) + "x" + std::to_string(frame->height()) + "\n";
  // The grabbed image counts device pixels and the size above logical ones: at a device pixel
  // ratio of 2, a frame of 800x600 gives a grab of 1600x1200.
  const QImage grab = frame->grab().toImage();
  report += "grab=" + std::to_string(grab.width()) + "x" + std::to_string(grab.height()) + "\n";
  report += "status=" + frame->PaneText(0) + "\n";
  report += "sheet_windows=" + std::to_string(frame->MdiArea()->subWindowList().size()) + "\n";
  if (QWidget* sheet = FirstSheetClient(frame)) {
    report += "sheet_size=" + std::to_string(sheet->width()) + "x" +
              std::to_string(sheet->height()) + "\n";
    // How much of the sheet's picture is not blank paper.
    const QImage picture = sheet->grab().toImage();
    long inked = 0;
    // The mask drops the alpha byte, so opaque white, 0xFFFFFFFF, counts as blank.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        inked += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    report += "sheet_inked=" + std::to_string(inked) + "\n";
  }
  if (g_copy_exit != -1) report += "copy_exit=" + std::to_string(g_copy_exit) + "\n";
  return report;
}

// Writes an item before its submenu's items, which carry a depth one higher: an item=1 line is
// followed by the item=2 lines it opens.
void DumpMenu(const QMenu* menu, int depth, std::string& out) {
  for (const QAction* action : menu->actions()) {
    out += "item=" + std::to_string(depth) + " ";
    if (action->isSeparator()) {
      out += "-\n";
      continue;
    }
    // An action without the property reads as 0 here.
    out += std::to_string(action->property(kMessageIdProperty).toInt()) +
           " enabled=" + (action->isEnabled() ? "1" : "0") +
           " checked=" + (action->isChecked() ? "1" : "0") + " " + action->text().toStdString() +
           "\n";
    if (action->menu() != nullptr) DumpMenu(action->menu(), depth + 1, out);
  }
}

// The menu bar and the toolbar as Qt shows them: "menu=" per top-level menu with its items,
// then "button=" per visible toolbar button with the command it runs.
std::string MenuReport(CMainFrame* frame) {
  std::string out;
  for (const QAction* top : frame->menuBar()->actions()) {
    out += "menu=" + top->text().toStdString() + "\n";
    if (top->menu() != nullptr) DumpMenu(top->menu(), 1, out);
  }
  int buttons = 0;
  for (const QAction* button : frame->ToolBar()->actions()) {
    if (!button->isVisible()) continue;
    ++buttons;
    // A property of 46870 gives index 6; an index without an entry is reported as command=0.
    const int index = button->property(kMessageIdProperty).toInt() - 46864;
    const CommandEntry* entry = GetMenusPart().Menus().FindCommandEntry(index);
    out += "button=" + std::to_string(index) +
           " command=" + std::to_string(entry != nullptr ? entry->commandId : 0) +
           " enabled=" + (button->isEnabled() ? "1" : "0") + "\n";
  }
  out += "buttons=" + std::to_string(buttons) + "\n";
  return out;
}

// A resumed run passes the index after the waiting step as first, so finished steps are not
// repeated.
void RunSteps(CMainFrame* frame, const std::vector<std::string>& steps, std::size_t first = 0) {
  for (std::size_t i = first; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    // Only the first blank separates: "grab my sheet.png" has the argument "my sheet.png". Without
    // a blank the whole line is the verb, and an empty line is skipped without a message.
    const auto blank = step.find(' ');
    const std::string verb = step.substr(0, blank);
    const std::string argument =
        blank == std::string::npos ? std::string() : step.substr(blank + 1);
    if (verb == "grab") {
      if (!frame->grab().save(QString::fromStdString(argument), "PNG"))
        std::fprintf(stderr, "kestrane: test hook cannot write %s\n", argument.c_str());
    } else if (verb == "grab_sheet") {
      // The first sheet window's picture alone, without the frame around it.
      QWidget* sheet = FirstSheetClient(frame);
      if (sheet == nullptr || !sheet->grab().save(QString::fromStdString(argument), "PNG"))
        std::fprintf(stderr, "kestrane: test hook cannot write %s\n", argument.c_str());
    } else if (verb == "report") {
      std::ofstream(argument) << FrameReport(frame);
    } else if (verb == "menus") {
      std::ofstream(argument) << MenuReport(frame);
    } else if (verb == "start_copy") {
      // A second start of the program in <folder> on <name>, as a user would start it there;
      // the remaining steps run once it has ended (it hands its name over and ends).
      const auto space = argument.find(' ');
      auto* copy = new QProcess(frame);
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      // The copy inherits the environment; with the variable left in, it would run this same
      // script itself.
      environment.remove("KESTRANE_TEST_HOOK");
      copy->setProcessEnvironment(environment);
      // The folder ends at the first blank and so cannot hold one, while the name after it can.
      copy->setWorkingDirectory(QString::fromStdString(argument.substr(0, space)));
      // The steps and the index are captured by value because this call has returned by the time
      // the copy ends. With frame as the context, the callback is dropped if the frame is
      // destroyed first.
      QObject::connect(copy, &QProcess::finished, frame, [frame, steps, i, copy](int code) {
        // After a crash the exit code means nothing, so 256 is recorded in its place.
        g_copy_exit = copy->exitStatus() == QProcess::NormalExit ? code : 256;
        copy->deleteLater();
        RunSteps(frame, steps, i + 1);
      });
      copy->start(QCoreApplication::applicationFilePath(),
                  {QString::fromStdString(
                      space == std::string::npos ? std::string() : argument.substr(space + 1))});
      return;
    } else if (verb == "close") {
      frame->close();
    } else if (auto waiting = AddedWaitingSteps().find(verb);
               waiting != AddedWaitingSteps().end()) {
      // The rest runs when the step says so, from the event loop.
      waiting->second(frame, argument, [frame, steps, i] { RunSteps(frame, steps, i + 1); });
      // The loop must end here even if the step called its continuation at once: the nested
      // RunSteps has then run the rest already, and going on would run it twice.
      return;
    } else if (auto added = AddedSteps().find(verb); added != AddedSteps().end()) {
      added->second(frame, argument);
    } else if (!verb.empty()) {
      std::fprintf(stderr, "kestrane: test hook step unknown: %s\n", step.c_str());
    }
  }
}

// Waits for the frame's first paint, then runs the steps once from the event loop.
class FirstPaintWatcher final : public QObject {
 public:
  FirstPaintWatcher(CMainFrame* frame, std::vector<std::string> steps)
      : QObject(frame), frame_(frame), steps_(std::move(steps)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint) {
      // Set before the steps are queued, since the filter stays installed and later paints must
      // not start the script again.
      done_ = true;
      // Queued rather than called, so that the paint is over before a step grabs the frame, which
      // paints it anew.
      QTimer::singleShot(0, frame_, [frame = frame_, steps = steps_] { RunSteps(frame, steps); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CMainFrame* frame_;
  std::vector<std::string> steps_;
  bool done_ = false;
};

}  // namespace

std::vector<std::string> ReadTestHookSteps(const std::string& path) {
  std::vector<std::string> steps;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // A script with CRLF line ends would otherwise leave the carriage return at the end of the
    // last word, such as a report's file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    steps.push_back(line);
  }
  return steps;
}

// Returns false only when the variable names a file that cannot be opened; an unset or empty
// variable is no error and installs nothing.
bool InstallTestHook(CMainFrame* frame) {
  const char* path = std::getenv("KESTRANE_TEST_HOOK");
  if (path == nullptr || *path == '\0') return true;
  // ReadTestHookSteps returns no steps for a file it cannot open, just as for an empty one, so the
  // failure has to be caught here.
  std::ifstream probe(path);
  if (!probe) {
    std::fprintf(stderr, "kestrane: cannot read the test hook %s\n", path);
    return false;
  }
  // The frame is the watcher's parent and deletes it.
  frame->installEventFilter(new FirstPaintWatcher(frame, ReadTestHookSteps(path)));
  return true;
}

// Adding a verb again replaces its step. A verb that RunSteps handles itself, or that is also a
// waiting step, never reaches this map.
void AddTestHookStep(const std::string& verb, TestHookStep step) {
  AddedSteps()[verb] = std::move(step);
}

void AddTestHookWaitingStep(const std::string& verb, TestHookWaitingStep step) {
  AddedWaitingSteps()[verb] = std::move(step);
}

// Blocks the caller but keeps events running. The condition is tested before the clock, so it is
// tried at least once, and one that holds already returns without running any events.
bool RunTestHookEventsUntil(const std::function<bool()>& done, int timeout_ms) {
  constexpr int kPollMs = 20;
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeout_ms) return false;
    // The nested loop lets paints and timers run for about 20 ms between two tests.
    QEventLoop loop;
    QTimer::singleShot(kPollMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// Returns at once; the first test comes a poll later, so `then` does not run inside this call.
void WaitForTestHookCondition(std::function<bool()> condition, int timeout_ms,
                              std::function<void(bool met)> then) {
  constexpr int kPollMs = 20;
  auto* timer = new QTimer(qApp);
  // Counts polls, not time: 5000 ms gives 251 of them, and a timeout of 0 still gives one.
  auto left = std::make_shared<int>(timeout_ms / kPollMs + 1);
  QObject::connect(timer, &QTimer::timeout,
                   [timer, left, condition = std::move(condition), then = std::move(then)] {
                     const bool met = condition();
                     if (!met && --*left > 0) return;
                     // Once only, even when `then` runs an event loop of its own.
                     timer->stop();
                     // Deleting the timer directly would destroy this running lambda, and `then`
                     // with it, before the call below.
                     timer->deleteLater();
                     then(met);
                   });
  timer->start(kPollMs);
}
