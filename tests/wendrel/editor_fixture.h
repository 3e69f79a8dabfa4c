#pragma once
// A fresh editor state per test, with a host double that records what the model asked of
// the editor window.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/recording_canvas.h"
#include "platform/text_metrics.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_host.h"
#include "wendrel/editor_state.h"
#include "wendrel/graphic_object.h"

namespace wendrel_test {

class FakeHost : public wendrel::EditorHost {
 public:
  int tool = wendrel::kToolSelect;
  int cursor = 0;
  bool shift = false;
  bool control = false;
  wendrel::GraphicObject* root = nullptr;
  std::string temp_folder;
  bool is_saved = true;
  int title_updates = 0;
  bool undo_enabled = false;
  bool redo_enabled = false;
  std::vector<int> messages;
  std::vector<int> tool_changes;
  // The screen the overlay is shown on: each show draws it in the not-XOR mode, as the canvas does.
  platform::testing::RecordingCanvas screen;
  int overlay_shows = 0;

  int toolMode() const override { return tool; }
  void setToolMode(int mode) override {
    tool_changes.push_back(mode);
    tool = mode;
  }
  int cursorMode() const override { return cursor; }
  void setCursorMode(int mode) override { cursor = mode; }
  bool shiftDown() const override { return shift; }
  bool controlDown() const override { return control; }
  wendrel::GraphicObject* canvasRoot() override { return root; }
  std::string tempFolder() const override { return temp_folder; }
  bool saved() const override { return is_saved; }
  void setSaved(bool saved) override { is_saved = saved; }
  void updateTitle() override { ++title_updates; }
  void enableUndoButton(bool enabled) override { undo_enabled = enabled; }
  void enableRedoButton(bool enabled) override { redo_enabled = enabled; }
  void showMessage(int id) override { messages.push_back(id); }
  void redrawCanvas() override {}
  void showOverlay() override {
    ++overlay_shows;
    wendrel::paintCached(wendrel::editorState().overlay, screen, 0, 0, 1.0,
                         platform::RasterOp::kNotXorPen);
  }
};

// Fresh state; `with_host` installs the double (and a canvas root) so undo steps are recorded.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wendrel::resetEditorState();
    wendrel::editorState().metrics = &metrics_;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-wendrel-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    host_.temp_folder = folder_ + "/";
  }
  void TearDown() override {
    wendrel::resetEditorState();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void InstallHost() {
    host_.root = new wendrel::GraphicObject();
    wendrel::editorState().host = &host_;
  }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }

  // What the overlay holds, painted in the sheet's coordinates: one entry per shape with its
  // pen, e.g. "dot 000000 rect 61 80 139 120" or "solid C0C0C0 ellipse 15 64 26 75" (boxes
  // as the canvas gets them, right and bottom edges excluded).
  static std::vector<std::string> OverlayShapes() {
    wendrel::GraphicObject* overlay = wendrel::editorState().overlay;
    platform::testing::RecordingCanvas canvas;
    wendrel::paintCached(overlay, canvas, -overlay->getX(), -overlay->getY(), 1.0,
                         platform::RasterOp::kNotXorPen);
    std::vector<std::string> shapes;
    std::string pen = "solid 000000";
    std::string move;
    for (const std::string& call : canvas.calls) {
      char style[16];
      int width;
      unsigned color;
      if (std::sscanf(call.c_str(), "pen %15s %d %X", style, &width, &color) == 3) {
        char text[32];
        std::snprintf(text, sizeof text, "%s %06X", style, color);
        pen = text;
      } else if (call.rfind("moveto ", 0) == 0) {
        move = call.substr(7);
      } else if (call.rfind("lineto ", 0) == 0) {
        shapes.push_back(pen + " line " + move + " " + call.substr(7));
      } else if (call.rfind("rectangle ", 0) == 0) {
        shapes.push_back(pen + " rect " + call.substr(10));
      } else if (call.rfind("ellipse ", 0) == 0) {
        shapes.push_back(pen + " ellipse " + call.substr(8));
      }
    }
    return shapes;
  }

  FakeHost host_;
  platform::FixedAdvanceMetrics metrics_{7};
  std::string folder_;
};

}  // namespace wendrel_test
