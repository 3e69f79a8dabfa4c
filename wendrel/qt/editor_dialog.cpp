/*
 * Runs the editor window around the canvas: buttons, scroll bars, zoom, files, help and closing.
 * The constructor publishes the dialog in the shared EditorState, builds the controls and a first
 * sheet, and lets initialise() load the start file. Bit 0 of the call's value picks one of two
 * modes: managing, with its own file buttons, or editing one given file that OK writes back. Edits
 * change the tree of the current sheet, then rebuildDrawing() renews its drawing and the canvas
 * replays it. OK, Cancel and closing the window all end in finish(), where saved_ and file_name_
 * have decided what was asked or written before.
 */
#include "wendrel/qt/editor_dialog.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_help.h"
#include "wendrel/editor_language.h"
#include "wendrel/editor_state.h"
#include "wendrel/graphic_object.h"
#include "wendrel/overlay_feedback.h"
#include "wendrel/qt/diagram_canvas.h"
#include "wendrel/qt/editor_icons.h"
#include "wendrel/qt/qt_property_dialog.h"
#include "wendrel/qt/qt_text_metrics.h"
#include "wendrel/sheet_dialog.h"
#include "wendrel/signal_line.h"
#include "wendrel/undo_ring.h"
#include "wendrel/window_size.h"
#include "wendrel/zoom_steps.h"

namespace wendrel::qt {

namespace {

// Control ids of dialog 5000.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdHelp = 9;
constexpr int kIdVerticalBar = 5001;
constexpr int kIdHorizontalBar = 5002;
constexpr int kIdSelect = 5004;
constexpr int kIdSignalLine = 5005;
constexpr int kIdStepPoint = 5009;
constexpr int kIdSignalElement = 5011;
constexpr int kIdText = 5014;
constexpr int kIdSplit = 5017;
constexpr int kIdZoomUnit = 5020;
constexpr int kIdZoomIn = 5022;
constexpr int kIdInsertRow = 5024;
constexpr int kIdDeleteRow = 5026;
constexpr int kIdZoomOut = 5028;
constexpr int kIdUndo = 5030;
constexpr int kIdRedo = 5032;
constexpr int kIdProperties = 5034;
constexpr int kIdNew = 5036;
constexpr int kIdOpen = 5038;
constexpr int kIdSave = 5040;
constexpr int kIdSaveAs = 5042;
constexpr int kIdDialog = 5000;

// Looked up through the same lookup() as the control ids; being negative, they cannot clash with
// them.
constexpr int kMsgOkManaging = -7;
constexpr int kMsgSaveChanges = -10;

constexpr int kMargin = 5;
constexpr int kToolSide = 26;
constexpr int kGroupGap = 8;
constexpr int kBarExtent = 16;
constexpr int kBottomButtonHeight = 24;
constexpr int kBottomButtonWidth = 90;

// The drawing area plus a margin, as the scroll ranges cover it.
constexpr double kScrollWidth = 4700;
constexpr double kScrollHeight = 3400;

// A tool button shows its "down" icon while its tool is on, else its "up" icon.
struct ToolButton {
  int id;
  int mode;
  int down_icon;
  int up_icon;
};
// buildControls() makes the buttons from this table, but layoutDialog() places only ids listed in
// kTopRow, so a new tool needs an entry in both.
constexpr ToolButton kToolButtons[] = {
    {kIdSelect, kToolSelect, 5050, 5053},
    {kIdStepPoint, kToolStepPoint, 5013, 5021},
    {kIdSignalElement, kToolSignalElement, 5015, 5018},
    {kIdText, kToolText, 5027, 5029},
    {kIdSignalLine, kToolSignalLine, 5023, 5025},
    {kIdSplit, kToolSplit, 5031, 5033},
};

// The icons of the other buttons of the top row.
struct ButtonIcon {
  int button;
  int icon;
};
constexpr ButtonIcon kButtonIcons[] = {
    {kIdInsertRow, 5035}, {kIdDeleteRow, 5037}, {kIdZoomUnit, 5039}, {kIdZoomIn, 5041},
    {kIdZoomOut, 5043},   {kIdUndo, 5045},      {kIdRedo, 5046},
};

// The top row: groups of buttons, in order.
const std::vector<std::vector<int>> kTopRow = {
    {kIdSelect, kIdStepPoint, kIdSignalElement, kIdText, kIdSignalLine, kIdSplit},
    {kIdInsertRow, kIdDeleteRow},
    {kIdZoomUnit, kIdZoomIn, kIdZoomOut},
    {kIdUndo, kIdRedo},
};

// The language and the window size are read from this file, and storeWindowSize() writes the size
// back to it.
std::string programIniPath() { return platform::SettingsFilePath(); }

// Accepts both kinds of separator, so "a/b\\motor.ct" gives "motor.ct". An empty path, as a new
// diagram has, gives "unknown".
std::string lastComponent(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  if (path.empty() || separator == std::string::npos) return "unknown";
  return path.substr(separator + 1);
}

}  // namespace

EditorDialog::EditorDialog(const EditorCall& call)
    : QDialog(nullptr), call_(call), temp_folder_(call.dir, baseFolderPath()) {
  setObjectName(QString::number(kIdDialog));
  texts_.build(call_.texts);
  // The order matters: the language decides the code page, and the code page is needed by the
  // metrics and by toQt() and fromQt().
  language_ = editorLanguage(call_.section, programIniPath(), call_.dir);
  code_page_ = platform::CodePageForLanguage(language_);
  metrics_ = std::make_unique<QtTextMetrics>(code_page_);
  managing_ = (call_.value & 1) != 0;

  dialogs_ = std::make_unique<QtPropertyDialogRunner>(
      this, &texts_, [this](const std::string& text) { return toQt(text); },
      [this](const QString& text) { return fromQt(text); },
      [this](int context) { showHelpPage(context); });

  EditorState& state = editorState();
  state.host = this;
  state.metrics = metrics_.get();
  state.managing_mode = managing_;
  state.dialogs = dialogs_.get();

  buildControls();
  appendChild(canvas_->root(), new DiagramSheet());
  // Comes last because it reads the start file into the current sheet and sets up buttons that
  // must exist by then.
  initialise();
}

EditorDialog::~EditorDialog() {
  EditorState& state = editorState();
  // Each pointer is cleared only if it is still this dialog's own. The canvas is a child widget
  // and is deleted after metrics_ and dialogs_ are freed, so its teardown must find null here and
  // not a dangling pointer.
  if (state.host == this) state.host = nullptr;
  if (state.metrics == metrics_.get()) state.metrics = nullptr;
  if (state.dialogs == dialogs_.get()) state.dialogs = nullptr;
}

// Program texts and file paths are kept as bytes in the code page of the editor language; they
// pass through here on the way to Qt and through fromQt() on the way back.
QString EditorDialog::toQt(const std::string& text) const {
  return QString::fromStdString(platform::CodePageToUtf8(text, code_page_));
}

std::string EditorDialog::fromQt(const QString& text) const {
  return platform::Utf8ToCodePage(text.toStdString(), code_page_);
}

QPushButton* EditorDialog::addButton(int id, bool tool_mode) {
  auto* button = new QPushButton(this);
  button->setObjectName(QString::number(id));
  // Otherwise Enter would press whichever button has the focus; this way it goes to OK, the
  // default button.
  button->setAutoDefault(false);
  if (tool_mode) {
    button->setCheckable(true);
    // The keyboard never presses a tool button.
    button->setFocusPolicy(Qt::NoFocus);
  }
  // Other methods index buttons_ without a test, so a button must be made here before initialise()
  // or layoutDialog() uses its id.
  buttons_[id] = button;
  return button;
}

void EditorDialog::buildControls() {
  for (const ToolButton& tool : kToolButtons) {
    QPushButton* button = addButton(tool.id, true);
    const int mode = tool.mode;
    connect(button, &QPushButton::clicked, this, [this, mode] { chooseTool(mode); });
  }
  const std::pair<int, void (EditorDialog::*)()> actions[] = {
      {kIdInsertRow, &EditorDialog::insertRow}, {kIdDeleteRow, &EditorDialog::deleteRow},
      {kIdZoomUnit, &EditorDialog::zoomUnit},   {kIdZoomIn, &EditorDialog::zoomIn},
      {kIdZoomOut, &EditorDialog::zoomOut},     {kIdUndo, &EditorDialog::undoStep},
      {kIdRedo, &EditorDialog::redoStep},       {kIdProperties, &EditorDialog::sheetProperties},
      {kIdNew, &EditorDialog::newDiagram},      {kIdOpen, &EditorDialog::openFile},
      {kIdHelp, &EditorDialog::showHelp},       {kIdOk, &EditorDialog::onOk},
      {kIdCancel, &EditorDialog::onCancel},
  };
  for (const auto& [id, action] : actions) {
    QPushButton* button = addButton(id, false);
    connect(button, &QPushButton::clicked, this, action);
  }
  // save() and saveAs() return bool and so do not fit the table's pointer type.
  connect(addButton(kIdSave, false), &QPushButton::clicked, this, [this] { save(); });
  connect(addButton(kIdSaveAs, false), &QPushButton::clicked, this, [this] { saveAs(); });
  buttons_[kIdOk]->setDefault(true);

  vertical_ = new QScrollBar(Qt::Vertical, this);
  vertical_->setObjectName(QString::number(kIdVerticalBar));
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  horizontal_->setObjectName(QString::number(kIdHorizontalBar));
  for (QScrollBar* bar : {vertical_, horizontal_}) {
    bar->setFocusPolicy(Qt::NoFocus);
    // The scroll position is part of what the back buffer holds, so each change needs a full
    // replay. The lambda reads canvas_ when it runs, which is why it can be connected before the
    // canvas exists.
    connect(bar, &QScrollBar::valueChanged, this, [this] { canvas_->redraw(); });
  }
  // Made last: once canvas_ is set, the buttons and bars are there too, and layoutDialog() relies
  // on that.
  canvas_ = new DiagramCanvas(this);
}

void EditorDialog::initialise() {
  const QRect desktop = QGuiApplication::primaryScreen() != nullptr
                            ? QGuiApplication::primaryScreen()->geometry()
                            : QRect(0, 0, 1024, 768);
  const std::string stored =
      platform::GetProfileString(call_.section, kWindowSizeKey, "", programIniPath());
  const WindowSize size =
      windowSizeFor(desktop.right() + 1, desktop.bottom() + 1,
                    stored.empty() ? std::nullopt : std::optional<std::string>(stored));
  window_width_ = size.width;
  window_height_ = size.height;

  if (managing_) {
    // The text of OK depends on the mode, so the common loop below leaves it out.
    buttons_[kIdOk]->setText(lookup(kMsgOkManaging));
    buttons_[kIdCancel]->hide();
  } else {
    buttons_[kIdOk]->setText(lookup(kIdOk));
    for (int id : {kIdNew, kIdOpen, kIdSave, kIdSaveAs}) buttons_[id]->hide();
  }
  for (int id : {kIdCancel, kIdHelp, kIdProperties, kIdNew, kIdOpen, kIdSave, kIdSaveAs})
    buttons_[id]->setText(lookup(id));
  for (const auto& group : kTopRow)
    for (int id : group) buttons_[id]->setToolTip(lookup(id));
  for (const ButtonIcon& entry : kButtonIcons)
    buttons_[entry.button]->setIcon(editorIcon(entry.icon));

  cleanUpUndoFiles();
  loadStartFile();
  updateTitle();
  resetUndo();
  // Loading the start file is no edit. The title is written again because its star depends on this
  // flag.
  saved_ = true;
  updateTitle();

  // Set before resize(), which then cannot go below it.
  setMinimumSize(kMinWindowWidth, kMinWindowHeight);
  resize(window_width_, window_height_);
  // On a 1024 by 768 screen the centre is 511, 383, so an 800 by 600 window goes to 111, 83.
  move(desktop.center() - QPoint(window_width_ / 2, window_height_ / 2));
  layoutDialog();
  rebuildDrawing();
  updateToolButtons();
  canvas_->setFocus();
}

void EditorDialog::loadStartFile() {
  if (call_.file.empty()) return;
  // A negative result alone is not treated as damage: if the file does not exist, its name is
  // taken all the same, and OK then creates it.
  const int read = readDiagramFile(editorState().current_sheet, call_.file, false);
  if (read < 0 && std::filesystem::exists(call_.file)) {
    // A damaged file keeps the default diagram; writing that over the user's file loses it.
    start_file_unreadable_ = true;
    // When managing, the name stays empty, so Save asks for a new one. Otherwise it is kept, and
    // onOk() writes to it only once something was edited.
    if (!managing_) file_name_ = call_.file;
    return;
  }
  file_name_ = call_.file;
}

void EditorDialog::rebuildDrawing() {
  // redrawTree() renews the drawing caches of the sheet; canvas_->redraw() alone replays them as
  // they are, which is enough for scrolling and zooming but not after an edit.
  if (DiagramSheet* sheet = editorState().current_sheet) redrawTree(sheet, nullptr);
  canvas_->redraw();
}

// May be asked for before buildControls() has made the canvas, and then gives null.
GraphicObject* EditorDialog::canvasRoot() { return canvas_ != nullptr ? canvas_->root() : nullptr; }

int EditorDialog::cursorMode() const { return canvas_->cursorMode(); }

void EditorDialog::setCursorMode(int mode) { canvas_->setCursorMode(mode); }

void EditorDialog::setToolMode(int mode) {
  // Choosing the current tool again must not end a line being drawn or drop the selection.
  if (mode == tool_mode_) return;
  tool_mode_ = mode;
  if (DiagramSheet* sheet = editorState().current_sheet) destroyUnfinishedLines(sheet);
  // The tool mode also serves as the cursor mode; a value without a case in cursorFor() gives the
  // arrow.
  setCursorMode(mode);
  if (SignalLine* line = lineUnderConstruction()) finishLine(line);  // a tool change ends it
  clearPress();
  removeOverlay();
  if (DiagramSheet* sheet = editorState().current_sheet) deselectTree(sheet);
  rebuildDrawing();
}

void EditorDialog::chooseTool(int mode) {
  setToolMode(mode);
  // Qt toggles a checkable button on each click, so clicking the active tool would leave it
  // unchecked. This sets the checks from tool_mode_ again, even when setToolMode() returned early.
  updateToolButtons();
  canvas_->setFocus();
}

void EditorDialog::updateToolButtons() {
  for (const ToolButton& tool : kToolButtons) {
    const bool down = tool.mode == tool_mode_;
    buttons_[tool.id]->setChecked(down);
    buttons_[tool.id]->setIcon(editorIcon(down ? tool.down_icon : tool.up_icon));
  }
  DiagramSheet* sheet = editorState().current_sheet;
  buttons_[kIdDeleteRow]->setEnabled(sheet != nullptr && sheet->selectedRowBand() != nullptr);
}

void EditorDialog::updateTitle() {
  QString title = lookup(kIdDialog);
  if (managing_) {
    // When managing, an edited motor.ct shows as the dialog's title followed by " [motor.ct]*"; in
    // the other mode the title stands alone.
    title += " [" + toQt(lastComponent(file_name_)) + "]";
    if (!saved_) title += "*";
  }
  setWindowTitle(title);
}

void EditorDialog::enableUndoButton(bool enabled) { buttons_[kIdUndo]->setEnabled(enabled); }
void EditorDialog::enableRedoButton(bool enabled) { buttons_[kIdRedo]->setEnabled(enabled); }

void EditorDialog::showMessage(int message_id) {
  QMessageBox box(QMessageBox::Information, lookup(kIdDialog), lookup(message_id), QMessageBox::Ok,
                  isVisible() ? this : nullptr);
  box.exec();
}

void EditorDialog::redrawCanvas() { canvas_->redraw(); }
void EditorDialog::showOverlay() { canvas_->updateOverlay(); }

// In window pixels at the current zoom; the canvas divides by the zoom to get drawing units.
int EditorDialog::scrollX() const { return horizontal_->value(); }
int EditorDialog::scrollY() const { return vertical_->value(); }

void EditorDialog::scrollByPages(bool horizontal, double fraction) {
  QScrollBar* bar = horizontal ? horizontal_ : vertical_;
  const int page = horizontal ? canvas_->width() : canvas_->height();
  const int target = bar->value() + static_cast<int>(page * fraction);
  // layoutDialog() sets the bar's maximum to the full extent less one page, so the page is added
  // back for clampScroll(), which takes the full extent.
  bar->setValue(clampScroll(target, bar->maximum() + page, page));
}

void EditorDialog::takeModifiers(Qt::KeyboardModifiers modifiers) {
  shift_down_ = (modifiers & Qt::ShiftModifier) != 0;
  control_down_ = (modifiers & Qt::ControlModifier) != 0;
}

// Reached from the canvas and from the dialog itself. True means the key is used up and must not
// go on to the base class.
bool EditorDialog::handleKey(QKeyEvent* event) {
  takeModifiers(event->modifiers());
  // The modifiers that come with a Shift or Control key's own event need not include that key on
  // every platform, so its flag is set by hand; keyReleaseEvent() clears it likewise.
  if (event->key() == Qt::Key_Shift) shift_down_ = true;
  if (event->key() == Qt::Key_Control) control_down_ = true;
  GraphicObject* root = canvas_->root();
  switch (event->key()) {
    // Taken before QDialog sees it, so Escape gives up the current interaction and does not close
    // the window.
    case Qt::Key_Escape:
      root->cancelInteraction();
      rebuildDrawing();
      updateToolButtons();
      return true;
    case Qt::Key_Delete:
      root->deleteSelected();
      rebuildDrawing();
      updateToolButtons();
      return true;
    case Qt::Key_Greater:
      zoomIn();
      return true;
    case Qt::Key_Less:
      // On a keyboard with both signs on one key, Shift turns < into >, so this pair counts as
      // zooming in.
      if (shift_down_)
        zoomIn();
      else
        zoomOut();
      return true;
    default:
      return false;
  }
}

void EditorDialog::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event)) QDialog::keyPressEvent(event);
}

void EditorDialog::keyReleaseEvent(QKeyEvent* event) {
  takeModifiers(event->modifiers());
  if (event->key() == Qt::Key_Shift) shift_down_ = false;
  if (event->key() == Qt::Key_Control) control_down_ = false;
  QDialog::keyReleaseEvent(event);
}

void EditorDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layoutDialog();
  // layoutDialog() moves the bars with their signals blocked, so the replay has to be asked for
  // here.
  canvas_->redraw();
}

void EditorDialog::layoutDialog() {
  if (canvas_ == nullptr) return;
  // Six tool buttons of 26 from x = 5 end at 161, and with the gap of 8 the next group starts at
  // 169.
  int x = kMargin;
  for (const auto& group : kTopRow) {
    for (int id : group) {
      buttons_[id]->setGeometry(x, kMargin, kToolSide, kToolSide);
      x += kToolSide;
    }
    x += kGroupGap;
  }
  QPushButton* properties = buttons_[kIdProperties];
  properties->setGeometry(x, kMargin, std::max(properties->sizeHint().width(), 90), kToolSide);

  const int bottom_row_top = height() - kMargin - kBottomButtonHeight;
  const int canvas_top = kMargin * 2 + kToolSide;
  // An 800 by 600 window gives a canvas of 774 by 514. The lower limit of 0 keeps a tiny window
  // from producing negative sizes.
  const int canvas_width = std::max(0, width() - 2 * kMargin - kBarExtent);
  const int canvas_height = std::max(0, bottom_row_top - kMargin - kBarExtent - canvas_top);
  canvas_->setGeometry(kMargin, canvas_top, canvas_width, canvas_height);
  vertical_->setGeometry(kMargin + canvas_width, canvas_top, kBarExtent, canvas_height);
  horizontal_->setGeometry(kMargin, canvas_top + canvas_height, canvas_width, kBarExtent);

  std::vector<QPushButton*> row;
  for (int id : {kIdOk, kIdNew, kIdOpen, kIdSave, kIdSaveAs, kIdCancel, kIdHelp})
    if (!buttons_[id]->isHidden()) row.push_back(buttons_[id]);
  const int count = static_cast<int>(row.size());
  const int free_space = width() - 2 * kMargin - count * kBottomButtonWidth;
  // With three buttons in 800 pixels, 520 are free, the gap is held to 10 and the row starts at
  // 255. Too little room gives a gap of 0, and a single button avoids dividing by zero.
  const int gap = count > 1 ? std::clamp(free_space / (count - 1), 0, 10) : 0;
  int left = (width() - (count * kBottomButtonWidth + (count - 1) * gap)) / 2;
  for (QPushButton* button : row) {
    button->setGeometry(left, bottom_row_top, kBottomButtonWidth, kBottomButtonHeight);
    left += kBottomButtonWidth + gap;
  }

  const std::pair<QScrollBar*, std::pair<double, int>> bars[] = {
      {horizontal_, {kScrollWidth, canvas_width}}, {vertical_, {kScrollHeight, canvas_height}}};
  for (const auto& [bar, extent] : bars) {
    const int maximum = scrollMaximum(extent.first, zoom_);
    const int page = extent.second;
    // Read before setRange(), which may itself move the value.
    const int position = bar->value();
    // Without this, each step below could trigger a redraw with half-set ranges. The signals come
    // back at the end of each pass, and the callers redraw themselves.
    const QSignalBlocker quiet(bar);
    // The range stops one page short of the full extent, so the last position shows the far edge.
    // If everything fits, it shrinks to 0.
    bar->setRange(0, std::max(0, maximum - page));
    bar->setPageStep(std::max(1, scrollPageStep(page)));
    bar->setSingleStep(std::max(1, scrollLineStep(page)));
    bar->setValue(clampScroll(position, maximum, page));
  }
}

void EditorDialog::refresh() {
  rebuildDrawing();
  updateToolButtons();
  canvas_->setFocus();
}

// The new zoom with the scroll positions it brings, kept within the new ranges.
void EditorDialog::setZoom(double zoom, int scroll_x, int scroll_y) {
  zoom_ = zoom;
  // The ranges depend on zoom_, so they are renewed before the new positions are set; with the old
  // ranges, a position further out after zooming in would be cut off.
  layoutDialog();
  horizontal_->setValue(scroll_x);
  vertical_->setValue(scroll_y);
  buttons_[kIdZoomUnit]->setEnabled(!isUnitZoom(zoom_));
  buttons_[kIdZoomIn]->setEnabled(canZoomIn(zoom_));
  buttons_[kIdZoomOut]->setEnabled(canZoomOut(zoom_));
  layoutDialog();
  canvas_->redraw();
}

void EditorDialog::zoomUnit() {
  // The positions are worked out from the old zoom_, before setZoom() replaces it.
  setZoom(1.0, scrollAfterUnitZoom(horizontal_->value(), zoom_),
          scrollAfterUnitZoom(vertical_->value(), zoom_));
}

void EditorDialog::zoomIn() {
  // The keys call this as well, so a disabled button alone would not hold the zoom within its
  // limits.
  if (canZoomIn(zoom_))
    setZoom(zoomedIn(zoom_), scrollAfterZoomIn(horizontal_->value()),
            scrollAfterZoomIn(vertical_->value()));
}

void EditorDialog::zoomOut() {
  if (canZoomOut(zoom_))
    setZoom(zoomedOut(zoom_), scrollAfterZoomOut(horizontal_->value()),
            scrollAfterZoomOut(vertical_->value()));
}

void EditorDialog::insertRow() {
  if (DiagramSheet* sheet = editorState().current_sheet) sheet->insertRow();
  refresh();
}

void EditorDialog::deleteRow() {
  if (DiagramSheet* sheet = editorState().current_sheet) sheet->deleteRow();
  refresh();
}

void EditorDialog::undoStep() {
  wendrel::undo();
  rebuildDrawing();
  canvas_->setFocus();
}

void EditorDialog::redoStep() {
  wendrel::redo();
  rebuildDrawing();
  canvas_->setFocus();
}

void EditorDialog::sheetProperties() {
  // A press still pending must not carry over into the tree as it is after the properties dialog.
  clearPress();
  editSheetProperties();
  rebuildDrawing();
  updateToolButtons();
  canvas_->setFocus();
}

bool EditorDialog::writeTo(const std::string& path) {
  std::string error;
  // On false the user has already been told. Callers then leave file_name_ and saved_ as they are,
  // so the changes still count as unsaved.
  if (writeCircuitFile(path, &error)) return true;
  if (error.empty()) error = "the file cannot be written";
  QMessageBox box(QMessageBox::Warning, lookup(kIdDialog),
                  toQt(path) + "\n" + QString::fromStdString(error), QMessageBox::Ok, this);
  box.exec();
  return false;
}

void EditorDialog::dropUnfinishedLines() {
  DiagramSheet* sheet = editorState().current_sheet;
  if (sheet == nullptr) return;
  // A line still at its first point is no line yet: it is never written, whatever tool is in
  // hand, and neither is the junction it started from.
  SignalLine* drawn = lineUnderConstruction();
  if (drawn != nullptr && drawn->pointCount() <= 1) finishLine(drawn);
  destroyUnfinishedLines(sheet);
}

bool EditorDialog::save() {
  // Unfinished lines and the selection go before the write, so that neither is part of the diagram
  // when it is written.
  dropUnfinishedLines();
  if (canvas_->root() != nullptr) deselectTree(canvas_->root());
  rebuildDrawing();
  // saveAs() then asks for the name, and its result, false on cancel, is passed on to askToSave().
  if (file_name_.empty()) return saveAs();
  if (!writeTo(file_name_)) return false;
  saved_ = true;
  updateTitle();
  return true;
}

bool EditorDialog::saveAs() {
  QFileDialog dialog(this, QString(), toQt(file_name_.empty() ? "unknown" : file_name_),
                     "Schaltkreis Datei (*.ct)");
  dialog.setObjectName("save_as");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed as "motor" becomes "motor.ct".
  dialog.setDefaultSuffix("ct");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  bool written = false;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const std::string path = fromQt(dialog.selectedFiles().front());
    // Done only after the user has accepted, so a cancelled file dialog does not itself drop a
    // line being drawn.
    dropUnfinishedLines();
    if (writeTo(path)) {
      // Taken over only after a successful write; a failed one keeps the old name for the next
      // Save.
      file_name_ = path;
      saved_ = true;
      updateTitle();
      written = true;
    }
  }
  rebuildDrawing();
  canvas_->setFocus();
  return written;
}

// True tells the caller to go on, whether the changes were written or given up; false means stay.
// Callers ask only when saved_ is false.
bool EditorDialog::askToSave() {
  QMessageBox box(QMessageBox::Question, lookup(kIdDialog), lookup(kMsgSaveChanges),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  switch (box.exec()) {
    case QMessageBox::Yes:
      // A failed or cancelled save keeps the changes and the dialog.
      return save();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void EditorDialog::openFile() {
  if (!saved_ && !askToSave()) return;
  QFileDialog dialog(this, QString(), QString(), "Schaltkreis Datei (*.ct)");
  dialog.setObjectName("open");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string path = fromQt(dialog.selectedFiles().front());
  // The press is dropped before the read changes the tree it may refer to.
  clearPress();
  if (readDiagramFile(editorState().current_sheet, path, false) < 0) {
    showFileProblem(path);
    return;
  }
  file_name_ = path;
  // Name, undo and saved_ change only after a read that did not fail, and in the same order as in
  // initialise().
  resetUndo();
  saved_ = true;
  updateTitle();
  refresh();
}

void EditorDialog::showFileProblem(const std::string& path) {
  QMessageBox box(QMessageBox::Warning, lookup(kIdDialog), toQt(path), QMessageBox::Ok, this);
  box.exec();
}

void EditorDialog::newDiagram() {
  if (!saved_ && !askToSave()) return;
  // The press and the overlay are cleared while the old sheet still exists, since it is destroyed
  // just below.
  clearPress();
  removeOverlay();
  EditorState& state = editorState();
  if (DiagramSheet* old = state.current_sheet) {
    removeChild(canvas_->root(), old);
    old->destroy();
  }
  appendChild(canvas_->root(), new DiagramSheet());
  // With no name, the next Save goes through saveAs() and cannot overwrite the previous file.
  file_name_.clear();
  resetUndo();
  saved_ = true;
  updateTitle();
  refresh();
}

void EditorDialog::showHelp() { showHelpPage(kEditorHelpTopic); }

void EditorDialog::showHelpPage(int context) {
  const std::string path = editorHelpPage(call_.dir, context, language_);
  const QString page = toQt(path);
  // A page that is not there would leave the desktop's viewer to fail out of sight.
  std::error_code error;
  // The error code form does not throw, so an unreadable folder counts as a missing page. The path
  // is its own argument, so spaces in it need no quoting. Either failure shows the user the path.
  if (!std::filesystem::is_regular_file(path, error) ||
      !QProcess::startDetached("xdg-open", {page})) {
    QMessageBox box(QMessageBox::Warning, lookup(kIdDialog), page, QMessageBox::Ok, this);
    box.exec();
  }
}

void EditorDialog::onOk() {
  if (managing_) {
    // When managing, OK writes only through this question; answering No still finishes with 1.
    if (!saved_ && !askToSave()) return;
    finish(1);
    return;
  }
  dropUnfinishedLines();
  if (canvas_->root() != nullptr) deselectTree(canvas_->root());
  rebuildDrawing();
  if (start_file_unreadable_ && saved_) {
    // Nothing was edited: the default diagram must not replace the file that did not read.
    finish(0);
    return;
  }
  // A failed write keeps the dialog open with the edits in it. Without a file name nothing is
  // written and the result is still 1.
  if (!file_name_.empty() && !writeTo(file_name_)) return;
  finish(1);
}

void EditorDialog::onCancel() {
  // The Cancel button is hidden in this mode, but closing the window still leads here.
  if (managing_) {
    if (!saved_ && !askToSave()) return;
    finish(0);
    return;
  }
  if (!saved_) {
    QMessageBox box(QMessageBox::Question, lookup(kIdDialog), lookup(kMsgSaveChanges),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    // Enter pressed by mistake then keeps the editor open.
    box.setDefaultButton(QMessageBox::Cancel);
    switch (box.exec()) {
      case QMessageBox::Yes:
        // onOk() writes and finishes by itself; if the write fails, returning here leaves the
        // dialog open.
        onOk();
        return;
      case QMessageBox::No:
        break;
      default:
        return;
    }
  }
  finish(0);
}

// QDialog's own accept() and reject() would close at once; sent this way, each route asks or
// writes first.
void EditorDialog::accept() { onOk(); }
void EditorDialog::reject() { onCancel(); }

void EditorDialog::closeEvent(QCloseEvent* event) {
  // Qt must not close the window by itself: onCancel() decides, and finish() hides it if the user
  // agrees. Once finished_ is set, a late close event asks nothing more.
  event->ignore();
  if (!finished_) onCancel();
}

void EditorDialog::storeWindowSize() {
  // A new user's settings file may not be there yet, nor its folder: the size is kept all the
  // same, in the file the program writes its own settings to.
  const std::string ini = programIniPath();
  std::error_code ignored;
  // A failure here is passed over: losing the window size must not stop the editor from closing.
  std::filesystem::create_directories(std::filesystem::path(ini).parent_path(), ignored);
  platform::WriteProfileString(call_.section, kWindowSizeKey, formatWindowSize(width(), height()),
                               ini);
}

void EditorDialog::finish(int result) {
  // Only the first result counts; a second call would store the size and end the dialog again.
  if (finished_) return;
  finished_ = true;
  // Set before done(), which ends the dialog and lets the caller go on. The size is stored for 0
  // as well as for 1.
  result_flag_ = result;
  storeWindowSize();
  QDialog::done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace wendrel::qt
