#pragma once
// The editor's main window: tool buttons, the canvas with its scroll bars, the file buttons
// and OK/Cancel. It is the model's EditorHost. Object names of the controls are their ids.

#include <QDialog>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "wendrel/editor_host.h"
#include "wendrel/editor_texts.h"
#include "wendrel/temp_folder.h"

class QPushButton;
class QScrollBar;

namespace wendrel::qt {

class DiagramCanvas;
class QtPropertyDialogRunner;
class QtTextMetrics;

struct EditorCall {
  std::string dir;
  std::string file;
  std::string section;
  int value = 0;
  char** texts = nullptr;
};

class EditorDialog : public QDialog, public EditorHost {
 public:
  explicit EditorDialog(const EditorCall& call);
  ~EditorDialog() override;

  // 1 after OK, else 0.
  int result_flag() const { return result_flag_; }

  // EditorHost.
  int toolMode() const override { return tool_mode_; }
  void setToolMode(int mode) override;
  int cursorMode() const override;
  void setCursorMode(int mode) override;
  bool shiftDown() const override { return shift_down_; }
  bool controlDown() const override { return control_down_; }
  GraphicObject* canvasRoot() override;
  std::string tempFolder() const override { return temp_folder_.path(); }
  bool saved() const override { return saved_; }
  void setSaved(bool saved) override { saved_ = saved; }
  void updateTitle() override;
  void enableUndoButton(bool enabled) override;
  void enableRedoButton(bool enabled) override;
  void showMessage(int message_id) override;
  void redrawCanvas() override;
  void showOverlay() override;

  // For the canvas.
  double zoom() const { return zoom_; }
  int scrollX() const;
  int scrollY() const;
  void scrollByPages(bool horizontal, double fraction);
  void takeModifiers(Qt::KeyboardModifiers modifiers);
  // The dialog's keys (Escape, Delete, zoom keys); true when taken.
  bool handleKey(QKeyEvent* event);
  void updateToolButtons();
  QString toQt(const std::string& text) const;
  std::string fromQt(const QString& text) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void accept() override;

 private:
  void buildControls();
  QPushButton* addButton(int id, bool tool_mode);
  void initialise();
  void layoutDialog();
  void loadStartFile();
  void chooseTool(int mode);
  void refresh();
  void zoomUnit();
  void zoomIn();
  void zoomOut();
  void setZoom(double zoom, int scroll_x, int scroll_y);
  void insertRow();
  void deleteRow();
  void undoStep();
  void redoStep();
  void sheetProperties();
  // Takes away a line that has its first point only, with the junction it started from.
  void dropUnfinishedLines();
  bool save();
  bool saveAs();
  void openFile();
  void newDiagram();
  void showHelp();
  void showHelpPage(int context);
  void showFileProblem(const std::string& path);
  void onOk();
  void onCancel();
  // -10 with Yes, No, Cancel; Yes saves: false when the caller should stop.
  bool askToSave();
  bool writeTo(const std::string& path);
  void storeWindowSize();
  void finish(int result);
  QString lookup(int id) const { return toQt(texts_.lookup(id)); }
  void rebuildDrawing();

  EditorCall call_;
  EditorTexts texts_;
  TempFolder temp_folder_;
  int language_ = 49;  // the program's, for the code page and the help pages
  int code_page_ = 1252;
  std::unique_ptr<QtTextMetrics> metrics_;
  std::unique_ptr<QtPropertyDialogRunner> dialogs_;
  std::string file_name_;
  bool saved_ = true;
  bool managing_ = false;
  bool start_file_unreadable_ = false;
  int tool_mode_ = kToolSelect;
  double zoom_ = 1.0;
  bool shift_down_ = false;
  bool control_down_ = false;
  int result_flag_ = 0;
  bool finished_ = false;
  int window_width_ = 650;
  int window_height_ = 520;
  std::map<int, QPushButton*> buttons_;
  DiagramCanvas* canvas_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
};

}  // namespace wendrel::qt
