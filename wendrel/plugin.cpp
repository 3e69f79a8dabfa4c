// The plug-in library's one export: the editor dialog run modally on one circuit file.
// Everything the call creates goes with it, so the program can unload the library after.

#include <QApplication>
#include <memory>

#include "wendrel/cipher_binding.h"
#include "wendrel/editor_state.h"
#include "wendrel/qt/editor_dialog.h"
#include "wendrel/undo_ring.h"
#include "wendrel/wendrel_entry.h"

namespace {

// One editor at a time: a call from inside a running editor is refused.
bool g_running = false;

class RunningScope {
 public:
  RunningScope() { g_running = true; }
  ~RunningScope() { g_running = false; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
};

int runEditor(const wendrel::qt::EditorCall& call) {
  wendrel::resetEditorState();
  int result = 0;
  {
    const bool ciphers = wendrel::bindCipherLibrary(call.dir);
    wendrel::qt::EditorDialog dialog(call);
    if (!ciphers) dialog.showMessage(wendrel::kMsgNoCipherLibrary);
    dialog.exec();
    wendrel::cleanUpUndoFiles();
    result = dialog.result_flag();
  }
  wendrel::unbindCipherLibrary();
  wendrel::resetEditorState();
  return result;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int openWendrel(const char* dir, const char* file,
                                                                  char** texts, const char* section,
                                                                  int value) {
  if (g_running) return 0;
  const RunningScope running;
  wendrel::qt::EditorCall call;
  call.dir = dir != nullptr ? dir : "";
  call.file = file != nullptr ? file : "";
  call.section = section != nullptr ? section : "";
  call.value = value;
  call.texts = texts;
  if (QApplication::instance() != nullptr) return runEditor(call);
  // Without the caller's application the editor brings its own for the call.
  static char name[] = "wendrel";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  QApplication application(argc, argv);
  return runEditor(call);
}
