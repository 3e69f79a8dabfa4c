#pragma once
// What the diagram model asks of the editor window around it: the tool and cursor modes, the
// canvas root, the temporary folder, the saved flag and title, the Undo and Redo buttons,
// messages and key states. The editor dialog implements it; tests use a double. Without a
// host installed the model runs headless: no undo steps are recorded and no messages shown.

#include <string>

namespace wendrel {

class GraphicObject;

// Tool modes of the editor.
inline constexpr int kToolSelect = 0;
inline constexpr int kToolStepPoint = 1;
inline constexpr int kToolSignalElement = 2;
inline constexpr int kToolSignalLine = 4;
inline constexpr int kToolSplit = 5;
inline constexpr int kToolText = 9;

// Cursor modes shown over the canvas. A tool's own cursor has the tool's number.
inline constexpr int kCursorNormal = 0;
inline constexpr int kCursorStepPoint = kToolStepPoint;
inline constexpr int kCursorSignalElement = kToolSignalElement;
inline constexpr int kCursorSignalLine = kToolSignalLine;
inline constexpr int kCursorText = kToolText;
inline constexpr int kCursorMove = 3;
inline constexpr int kCursorNoDrop = 6;
inline constexpr int kCursorOverPoint = 7;
inline constexpr int kCursorSizeVertical = 10;
inline constexpr int kCursorSizeNeSw = 11;
inline constexpr int kCursorSizeNwSe = 12;
inline constexpr int kCursorSizeHorizontal = 13;
inline constexpr int kCursorRowHeight = 14;
inline constexpr int kCursorColumnWidth = 15;

// Message ids of the editor's texts.
inline constexpr int kMsgNoCipherLibrary = -9;
inline constexpr int kMsgTooWide = -11;
inline constexpr int kMsgTooHigh = -12;

class EditorHost {
 public:
  virtual ~EditorHost() = default;

  virtual int toolMode() const = 0;
  // Switches the tool the way the tool buttons do (cursor, press state, overlay, selection).
  virtual void setToolMode(int mode) = 0;
  virtual int cursorMode() const = 0;
  virtual void setCursorMode(int mode) = 0;
  virtual bool shiftDown() const = 0;
  virtual bool controlDown() const = 0;

  // The canvas's root object, parent of the current sheet; nullptr before the canvas exists.
  virtual GraphicObject* canvasRoot() = 0;
  // Folder of undo snapshots and the scratch copy, ending with its separator.
  virtual std::string tempFolder() const = 0;

  virtual bool saved() const = 0;
  virtual void setSaved(bool saved) = 0;
  virtual void updateTitle() = 0;
  virtual void enableUndoButton(bool enabled) = 0;
  virtual void enableRedoButton(bool enabled) = 0;

  virtual void showMessage(int message_id) = 0;
  virtual void redrawCanvas() = 0;
  // Shows the overlay's primitives over the canvas (drawing them again removes them).
  virtual void showOverlay() = 0;
};

}  // namespace wendrel
