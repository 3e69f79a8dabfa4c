#pragma once
// The editor's module-wide state in one object that tests reset: the live object registry (and
// the staging one a reader fills), the overlay, the press state, the current sheet, the
// editor-wide defaults, the wrapper values of the circuit file, and the installed host.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text_metrics.h"
#include "wendrel/editor_host.h"
#include "wendrel/object_registry.h"
#include "wendrel/record_io.h"

namespace wendrel {

class DiagramSheet;
class GraphicObject;
class PropertyDialogRunner;
class SignalLineHook;

// The drawing area every diagram must fit in.
inline constexpr double kDrawingAreaWidth = 4678;
inline constexpr double kDrawingAreaHeight = 3312;

struct SheetDefaults {
  double description_width = 595.0;
  int32_t description_columns = 7;
  int32_t max_steps = 50;
  double step_width = 20.0;
  double row_height = 79.0;
};

// The "DXF" line of the circuit-file wrapper: a name and seven numbers.
struct WrapperValues {
  std::string name = "O00";
  int32_t numbers[7] = {10240, 10240, 0, 0, 0, 0, 0};
};

struct PressState {
  int32_t pressed_id = -1;  // by id: a destroyed object is then simply not found
  double x = -1;
  double y = -1;
};

struct EditorState {
  EditorState();
  ~EditorState();

  ObjectRegistry live;
  ObjectRegistry* registry = &live;  // where objects register and are found
  GraphicObject* overlay = nullptr;
  DiagramSheet* current_sheet = nullptr;
  SheetDefaults defaults;
  WrapperValues wrapper;
  PressState press;
  bool managing_mode = false;

  EditorHost* host = nullptr;
  const platform::TextMetrics* metrics = nullptr;  // fits texts of exported records
  DecipherFunction decipher = nullptr;             // bound from the text library when present
  SignalLineHook* signal_lines = nullptr;          // installed by the signal tools
  PropertyDialogRunner* dialogs = nullptr;         // runs property dialogs; none: they stay shut
  int32_t default_signal_type = 18;                // kind of the next signal element placed
  int32_t line_under_construction = -1;            // by id, like the press

  // Undo ring.
  int undo_index = 51;
  int undo_count = -1;
  int redo_count = 0;
};

EditorState& editorState();
// Tears down every object and starts with fresh state (tests; a new editor run).
void resetEditorState();

GraphicObject* pressedObject();
void setPressed(GraphicObject* object, double absolute_x, double absolute_y);
void clearPress();

// Host conveniences that do nothing without a host.
int currentToolMode();
void showEditorMessage(int message_id);

// Makes `registry` the active one for a scope (the reader fills a staging registry).
class ActiveRegistryScope {
 public:
  explicit ActiveRegistryScope(ObjectRegistry* registry);
  ~ActiveRegistryScope();
  ActiveRegistryScope(const ActiveRegistryScope&) = delete;
  ActiveRegistryScope& operator=(const ActiveRegistryScope&) = delete;

 private:
  ObjectRegistry* previous_;
};

}  // namespace wendrel
