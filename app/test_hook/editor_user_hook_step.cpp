/*
 * Plays a user's clicks and keys into a sheet window and the diagram editor, and reports what they
 * show as pixel hashes and counts. Clicks enter through Qt's window system entry with made-up time
 * stamps, while keys are sent straight to a widget. An action may start a modal loop that returns
 * only when its dialog closes, so the steps that wait set up their wait first and let the action
 * run from the event loop. The wait then goes on inside the new loop, and the next steps run
 * there.
 */
#include "app/test_hook/editor_user_hook_step.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/program/sheet_view.h"
#include "app/test_hook/test_hook.h"
#include "dialogs/diagram_branch.h"
#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

// Qt's entry for a mouse event as the window system reports it (see sheet_click_hook_step.cpp).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace {

constexpr int kEditorWaitMs = 10000;
constexpr char kEditorName[] = "5000";
constexpr char kCanvasName[] = "5003";
constexpr QRgb kGridGrey = 0xC0C0C0;
// Clicks of separate actions lie further apart than a double-click; its two clicks closer.
constexpr int kClickSpacingMs = 10000;
constexpr int kDoubleClickGapMs = 100;

// Time stamp of the latest click, in milliseconds, not tied to a real clock. All steps share it
// and only move it forward, so clicks from two steps do not merge into a double-click.
int g_time = 0;

// Null when no view shows the active sheet.
SheetView* ActiveSheetView() {
  const int row = GetSheetTable().windows->GetActiveSheet();
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* view = qobject_cast<SheetView*>(widget);
        view != nullptr && view->SheetNumber() == row)
      return view;
  return nullptr;
}

// Gives the first match in table order but walks on to the end, because `count` takes in every
// match on the sheet. `count` is set even when the result is null.
KbObject* FirstDiagramDrawing(int row, int* count) {
  KbObject* first = nullptr;
  *count = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || !CarriesFunctionDiagram(o)) continue;
    if (first == nullptr) first = o;
    ++*count;
  }
  return first;
}

// Turns sheet units into viewport pixels: at 10 units a pixel and scrolled by 20, x = 1234 becomes
// 123 - 20 = 103. The lower bound of 1 keeps the division from meeting zero.
QPoint PixelOf(SheetView* view, double x, double y) {
  const int units = std::max(1, view->UnitsPerPixel());
  return {static_cast<int>(x / units) - view->ScrollX(),
          static_cast<int>(y / units) - view->ScrollY()};
}

// Mixes in the pixels row by row, so their order counts, but not the picture's width or height.
// The mask drops the top byte, which holds no colour. The unsigned product wraps around by design,
// and the text is 16 hex digits plus the closing zero.
std::string Hash(const QImage& picture) {
  std::uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      hash = (hash ^ (picture.pixel(x, y) & 0xFFFFFF)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Covers just the part of the drawing that is visible in the viewport, so two hashes can be
// compared only at the same scroll position and scale. The box is normalized because its corners
// may come in either order.
std::string DrawingPicture(SheetView* view, const KbObject* o) {
  const QRect box = QRect(PixelOf(view, o->box[0], o->box[1]), PixelOf(view, o->box[2], o->box[3]))
                        .normalized()
                        .intersected(view->viewport()->rect());
  return Hash(view->viewport()->grab(box).toImage().convertToFormat(QImage::Format_RGB32));
}

// A modal window that is hidden counts as none.
QWidget* ActiveModal() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal->isVisible() ? modal : nullptr;
}

QWidget* ShownEditor() {
  QWidget* modal = ActiveModal();
  return modal != nullptr && modal->objectName() == kEditorName ? modal : nullptr;
}

// Presses and releases the left button at `at` of `client`, through the window system's entry.
void ClickAt(QWidget* client, QPoint at, int time) {
  // The entry takes a top-level window, so the point is mapped from the widget to that window
  // first. Qt then finds the widget and judges from the time stamps whether two presses make a
  // double-click.
  QWidget* top = client->window();
  const QPointF local(client->mapTo(top, at));
  const QPointF global(client->mapToGlobal(at));
  qt_handleMouseEvent(top->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton,
                      QEvent::MouseButtonPress, Qt::NoModifier, time);
  qt_handleMouseEvent(top->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton,
                      QEvent::MouseButtonRelease, Qt::NoModifier, time + 1);
}

// From g_time 20000 the presses are stamped 30000 and 30100. g_time stays at 30000, so the next
// click, at 40000, is still 9900 ms after the second press.
void DoubleClickAt(QWidget* client, QPoint at) {
  g_time += kClickSpacingMs;
  ClickAt(client, at, g_time);
  ClickAt(client, at, g_time + kDoubleClickGapMs);
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  if (target == nullptr) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

void WriteGrabReport(QWidget* window, const std::string& png, const std::string& report) {
  window->grab().save(QString::fromStdString(png));
  std::ofstream out(report);
  out << "title=" << window->windowTitle().toStdString() << '\n'
      << "size=" << window->width() << 'x' << window->height() << '\n';
  // A window without the canvas, such as a dialog the editor opened, gets only the title and size
  // lines.
  if (auto* canvas = window->findChild<QWidget*>(kCanvasName)) {
    const QImage picture = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int grey = 0, black = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb colour = picture.pixel(x, y) & 0xFFFFFF;
        // Each comparison adds 1 or 0.
        grey += colour == kGridGrey;
        black += colour == 0;
      }
    out << "canvas=" << Hash(picture) << '\n'
        << "grey=" << grey << '\n'
        << "black=" << black << '\n';
  }
}

// One action of `editor_play`; false when it names nothing there is.
bool Play(const std::string& argument) {
  std::istringstream words(argument);
  std::string action;
  words >> action;
  QWidget* window = ActiveModal();
  if (window == nullptr) return false;
  if (action == "button") {
    int id = 0;
    words >> id;
    auto* button = window->findChild<QPushButton*>(QString::number(id));
    if (button == nullptr || !button->isEnabled()) return false;
    // If the button opens a modal dialog, click() returns only once that dialog has closed;
    // RunPlayStep has its wait running by then.
    button->click();
    return true;
  }
  if (action == "click" || action == "double_click") {
    int x = 0, y = 0;
    words >> x >> y;
    QWidget* canvas = window->findChild<QWidget*>(kCanvasName);
    if (canvas == nullptr) return false;
    if (action == "click") {
      g_time += kClickSpacingMs;
      ClickAt(canvas, {x, y}, g_time);
    } else {
      DoubleClickAt(canvas, {x, y});
    }
    return true;
  }
  if (action == "type") {
    std::string id, text;
    words >> id;
    // Skips the blanks after the id and keeps those inside the text: "type 7 two words" types "two
    // words" into control 7.
    std::getline(words >> std::ws, text);
    auto* control = window->findChild<QWidget*>(QString::fromStdString(id));
    if (control == nullptr) return false;
    control->setFocus(Qt::OtherFocusReason);
    // What the control holds is replaced, as after Ctrl+A.
    SendKey(control, Qt::Key_A, Qt::ControlModifier, QString());
    // Key code 0 leaves the character's text as all that the event carries, so any character can
    // be typed without a key table.
    for (const QChar c : QString::fromStdString(text))
      SendKey(control, 0, Qt::NoModifier, QString(c));
    return true;
  }
  if (action == "key") {
    std::string name;
    words >> name;
    // 0 marks a name that is not known here.
    const int key = name == "Escape" ? Qt::Key_Escape : name == "Delete" ? Qt::Key_Delete : 0;
    if (key == 0) return false;
    // With no focused widget the modal window itself gets the key.
    QWidget* focused = QApplication::focusWidget();
    SendKey(focused != nullptr ? focused : window, key, Qt::NoModifier, QString());
    return true;
  }
  if (action == "grab") {
    std::string png, report;
    words >> png >> report;
    WriteGrabReport(window, png, report);
    return true;
  }
  return false;
}

// The action runs from the event loop. The steps after it go on from the loop it leaves
// running once it is handled: a dialog it opened (whose loop runs inside the action), the
// window's own, or, when it closed the window, the loop around it once that one has returned.
void RunPlayStep(CMainFrame*, const std::string& argument, std::function<void()> go_on) {
  QTimer::singleShot(0, [argument, go_on] {
    // The pointer turns null when the window is destroyed, so the wait below can ask about it
    // after the action has closed it.
    const QPointer<QWidget> window = ActiveModal();
    if (window.isNull()) {
      std::fprintf(stderr, "kestrane: editor_play %s: nothing to do\n", argument.c_str());
      go_on();
      return;
    }
    // Taken before the action, as the depth of the loop that this window runs in.
    const int level = QThread::currentThread()->loopLevel();
    auto handled = std::make_shared<bool>(false);
    // Has to be set up before Play: an action that opens a dialog does not return until it closes,
    // and the steps that drive that dialog would never start.
    WaitForTestHookCondition(
        [window, level, handled] {
          // A closed window's loop may still be unwinding. If it ran at level 2, the steps wait
          // for level 1, so that they do not run inside a loop that is about to end.
          if (window.isNull() || !window->isVisible())
            return QThread::currentThread()->loopLevel() < level;
          // While the window stays up, either another modal window has taken its place or the
          // action has returned.
          return ActiveModal() != window.data() || *handled;
        },
        kEditorWaitMs, [go_on](bool) { go_on(); });
    // An action that finds nothing to do is only reported; the steps still go on.
    if (!Play(argument))
      std::fprintf(stderr, "kestrane: editor_play %s: nothing to do\n", argument.c_str());
    *handled = true;
  });
}

// Works in stages, each begun by the one before: select the drawing with a click, hash its
// picture, double-click it, then wait for the editor and write the report.
void RunDoubleClickStep(CMainFrame*, const std::string& argument, std::function<void()> go_on) {
  const std::string report = argument;
  SheetView* view = ActiveSheetView();
  int count = 0;
  KbObject* drawing = view != nullptr ? FirstDiagramDrawing(view->SheetNumber(), &count) : nullptr;
  if (drawing == nullptr) {
    std::ofstream(report) << "drawing=none\n";
    go_on();
    return;
  }
  const QPoint at = PixelOf(view, (drawing->box[0] + drawing->box[2]) / 2.0,
                            (drawing->box[1] + drawing->box[3]) / 2.0);
  // A click selects the drawing first, as the double-click's first press does: its picture
  // then is the one Undo brings back.
  g_time += kClickSpacingMs;
  ClickAt(view->viewport(), at, g_time);
  // The index is kept rather than the pointer, and the entry is looked up again at each use, since
  // it may be empty by then.
  const int index = LocateObject(drawing);
  WaitForTestHookCondition(
      [index] {
        const KbObject* o = ObjectTableEntry(index);
        return o != nullptr && o->mark == 1;
      },
      kEditorWaitMs,
      [view, index, at, report, go_on](bool) {
        // Reached on a timeout too, so the double-click is tried even when the mark was not seen.
        KbObject* selected = ObjectTableEntry(index);
        const std::string before = selected != nullptr ? DrawingPicture(view, selected) : "none";
        // The editor's modal loop starts inside the double-click: the clicks go from the event
        // loop, and the wait runs on in the editor's loop.
        QTimer::singleShot(0, [view, at] { DoubleClickAt(view->viewport(), at); });
        WaitForTestHookCondition(
            [] { return ShownEditor() != nullptr; }, kEditorWaitMs,
            [report, before, go_on](bool shown) {
              std::ofstream out(report);
              out << "picture_before=" << before << '\n' << "shown=" << (shown ? 1 : 0) << '\n';
              // The editor is looked up again, so title and size are written only while it is
              // still there.
              if (QWidget* editor = ShownEditor())
                out << "title=" << editor->windowTitle().toStdString() << '\n'
                    << "size=" << editor->width() << 'x' << editor->height() << '\n';
              go_on();
            });
      });
}

// Without an active sheet view the report is just "drawings=0".
void RunDrawingStep(CMainFrame*, const std::string& argument) {
  SheetView* view = ActiveSheetView();
  int count = 0;
  KbObject* drawing = view != nullptr ? FirstDiagramDrawing(view->SheetNumber(), &count) : nullptr;
  std::ofstream out(argument);
  out << "drawings=" << count << '\n';
  if (drawing != nullptr) out << "picture=" << DrawingPicture(view, drawing) << '\n';
}

}  // namespace

void AddEditorUserHookSteps() {
  // The two waiting steps end by calling go_on; editor_drawing is done when it returns.
  AddTestHookWaitingStep("editor_double_click", &RunDoubleClickStep);
  AddTestHookStep("editor_drawing", &RunDrawingStep);
  AddTestHookWaitingStep("editor_play", &RunPlayStep);
}
