/*
 * Turns the control table of a DialogLogic into Qt widgets and carries values and events between
 * the two. Build makes the widgets in table order and files them by id in widgets_; the setters
 * and getters find them there and pass over an id or widget type they do not handle. Widget
 * signals reach the logic through Notify, which shuts out nested calls and keeps the first
 * exception in failure_ for Run to rethrow. Texts are in the dialog's code page on the logic's
 * side and UTF-8 on the way to and from Qt. The runner installed at the end makes one window for
 * each dialog the program runs.
 */
#include "dialogs/qt/dialog_window.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <QHeaderView>
#include <QVBoxLayout>
#include <optional>

#include "dialogs/component_properties_dialog.h"
#include "dialogs/dialog_colors.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/qt/file_preview_dialog.h"
#include "dialogs/qt/font_chooser.h"
#include "dialogs/qt/hyperlink.h"
#include "dialogs/qt/list_item_pictures.h"
#include "dialogs/qt/symbol_combo_box.h"
#include "dialogs/qt/valve_dialog_owner.h"
#include "dialogs/picture_list_dialogs.h"
#include "platform/code_page.h"
#include "platform/qt/qimage_canvas.h"
#include "units/number_text.h"

namespace {

// Used when a caller asks for no limit; it is also the maximum length a QLineEdit starts with.
constexpr int kMaxLineEditLength = 32767;

// The kinds Build may put beside a label or beside one another. Other kinds take a full row unless
// the table joins them to the row before.
bool IsField(ControlKind k) {
  return k == ControlKind::kEdit || k == ControlKind::kCombo || k == ControlKind::kSlider ||
         k == ControlKind::kListBox || k == ControlKind::kPictureList ||
         k == ControlKind::kColorList || k == ControlKind::kLineStyleList ||
         k == ControlKind::kLineWidthList || k == ControlKind::kRadio || k == ControlKind::kSpin ||
         k == ControlKind::kEditCombo;
}

// A frame the window fills with its own colour inside a two-pixel margin and, when the logic
// names a file, with that file's stored preview.
class PictureFrame : public QWidget {
 public:
  PictureFrame(DialogLogic& logic, int id, QWidget* parent)
      : QWidget(parent), logic_(logic), id_(id) {
    setFixedSize(kPreviewFramePixels, kPreviewFramePixels);
  }

 protected:
  // A path from the logic wins over the logic's own drawing. Both are asked for at every paint, so
  // a changed choice needs no more than Repaint on the frame's id.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(inside, palette().color(QPalette::Base));
    const std::string path = logic_.FramePicturePath(id_);
    if (!path.empty()) CurrentFilePreviewPictures().DrawFilePreview(path, painter, inside);
    // A frame the logic draws itself: on a surface of the inside's size in the window colour.
    if (path.empty() && inside.width() > 0 && inside.height() > 0) {
      // The logic draws on its own canvas, which is copied to the window if PaintFrame returns
      // true; otherwise the plain fill from above stays.
      platform::qt::QImageCanvas canvas(inside.width(), inside.height());
      canvas.FillRect({0, 0, inside.width(), inside.height()}, platform::kColorWindow);
      if (logic_.PaintFrame(id_, canvas, {inside.width(), inside.height()}))
        painter.drawImage(inside.topLeft(), canvas.image());
    }
  }

 private:
  // Held by reference: the logic has to outlive the frame, and so the dialog that owns it.
  DialogLogic& logic_;
  int id_;
};

}  // namespace

// Sets nothing but the title. The widgets are made by Initialize, either called by the owner or by
// Run when it finds none.
CTableDialog::CTableDialog(DialogLogic& logic, QWidget* parent, int code_page)
    : QDialog(parent), logic_(logic), code_page_(code_page) {
  setWindowTitle(
      QString::fromStdString(platform::CodePageToUtf8(logic.Template().caption, code_page_)));
}

// The gate for calls into the logic. A handler that calls SetText makes the edit emit textChanged
// at once; in_logic_ is then set, so the nested call is dropped and the handler is not entered
// again. After a failure the logic is not called any more.
template <typename F>
void CTableDialog::Notify(F&& call) {
  if (in_logic_ || failure_) return;
  in_logic_ = true;
  try {
    call();
  } catch (...) {
    // An exception must not travel through Qt's signal and event code, so it is kept here and
    // thrown again by Run once the event loop has returned.
    failure_ = std::current_exception();
    in_logic_ = false;
    // Closes through the base class, without asking OnCancel of a logic that has just failed.
    QDialog::done(kDialogCancel);
    return;
  }
  in_logic_ = false;
}

// The order matters: OnInitDialog fills controls by id, so they must exist first, and the size is
// taken once their texts and entries are in. Running under Notify keeps the signals of that
// filling away from the logic.
void CTableDialog::Initialize() {
  Build();
  Notify([&] { logic_.OnInitDialog(*this); });
  adjustSize();
}

int CTableDialog::Run() {
  // An owner may have called Initialize already, as the splash window does; building again would
  // give the window a second set of controls.
  if (widgets_.empty()) Initialize();
  // The valve configuration that the properties dialog's button runs opens over it.
  std::optional<ScopedValveDialogOwner> valve_owner;
  // Declared outside the condition so that the registration lasts until Run returns, not just for
  // this line.
  if (logic_.Template().id == kComponentPropertiesDialogId) valve_owner.emplace(this);
  // When OnInitDialog threw, the window has been closed before its loop began; exec would show it
  // again, so it is skipped.
  const int result = failure_ ? kDialogCancel : exec();
  if (failure_) std::rethrow_exception(failure_);
  return result;
}

// Null for an unknown id. The callers' qobject_cast passes null on as null, so they need no test
// of their own.
QWidget* CTableDialog::control(int id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

void CTableDialog::Build() {
  auto* outer = new QVBoxLayout(this);
  // Each section (the dialog, each group box) is a grid: a row per label with its fields in
  // the following columns, so that fields of the same place line up.
  QGridLayout* grid = new QGridLayout;
  outer->addLayout(grid);
  // A row of -1 means that the current grid has no row yet, so nothing can join one.
  int row = -1, column = 0;
  auto new_row = [&] {
    ++row;
    column = 0;
  };
  QHBoxLayout* buttons = new QHBoxLayout;
  buttons->addStretch();
  ControlKind previous = ControlKind::kGroupBox;
  for (const ControlSpec& spec : logic_.Template().controls) {
    QWidget* w = Make(spec);
    // Controls under kIdStatic share that id and cannot be addressed later. If another id came
    // twice, the later widget would take its place.
    if (spec.id != kIdStatic) widgets_[spec.id] = w;
    // These three go to the bottom row wherever they stand in the table. previous is left as it
    // was, so they do not disturb how their neighbours are joined.
    if (spec.id == kIdOk || spec.id == kIdCancel || spec.id == kIdHelp) {
      buttons->addWidget(w);
      continue;
    }
    // Everything after a group box goes into its grid until the next group box; the table has no
    // way back to the section before. Adding the widgets to that grid also makes them children of
    // the box.
    if (spec.kind == ControlKind::kGroupBox) {
      auto* box = static_cast<QGroupBox*>(w);
      outer->addWidget(box);
      grid = new QGridLayout(box);
      row = -1;
      previous = spec.kind;
      continue;
    }
    const bool open = row >= 0 && column > 0;
    // starts_row overrules everything, then joins_row joins any kind. Without either, a label
    // joins a radio button, and a field joins a label or another field. For label, edit, label,
    // edit this gives two rows: the second label follows an edit and so opens a new row.
    const bool on_row =
        open && !spec.starts_row &&
        (spec.joins_row || (spec.kind == ControlKind::kLabel && previous == ControlKind::kRadio) ||
         (IsField(spec.kind) && (previous == ControlKind::kLabel || IsField(previous))));
    previous = spec.kind;
    if (on_row) {
      grid->addWidget(w, row, column++);
      continue;
    }
    new_row();
    if (spec.kind != ControlKind::kLabel && !IsField(spec.kind)) {
      grid->addWidget(w, row, 0, 1, -1);  // checks and buttons take a row of their own
      column = 0;                         // and nothing joins them
      continue;
    }
    // A field without a label stands under the fields of the rows with one.
    if (IsField(spec.kind) && spec.kind != ControlKind::kRadio) column = 1;
    // A label that opens a row takes column 0 and its edit column 1. An edit that opens a row was
    // moved to column 1 above, so the two edits line up; a radio button starts at column 0.
    grid->addWidget(w, row, column++);
  }
  outer->addLayout(buttons);
  // The window keeps to its layout's size hint: the user cannot resize it, and hiding a control or
  // widening a text changes its size.
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

// Makes the widget for one table entry and connects its signals to the logic. The widgets are
// children of the window or of a widget inside it, so Qt deletes them with it.
QWidget* CTableDialog::Make(const ControlSpec& spec) {
  const QString text = QString::fromStdString(platform::CodePageToUtf8(spec.text, code_page_));
  const int id = spec.id;
  switch (spec.kind) {
    case ControlKind::kLabel:
      return new QLabel(text, this);
    case ControlKind::kEdit:
    case ControlKind::kMultiEdit: {
      auto* edit = new QLineEdit(this);
      // Remembered for a kSpin entry, which steps the edit made last before it; the table must
      // list the edit first.
      last_edit_ = id;
      if (spec.limit > 0) edit->setMaxLength(spec.limit);
      // Wide enough for its limit, at most forty characters.
      const int chars = spec.limit > 0 ? std::min(spec.limit, 40) : 16;
      // One digit more than the limit, plus 12 pixels: a limit of 5 gives the width of six zeros,
      // no limit that of 17, and a limit of 100 is cut to 40 and gives 41.
      edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(chars + 1, '0')) + 12);
      connect(edit, &QLineEdit::textChanged, this,
              [this, id] { Notify([&] { logic_.OnEditChange(*this, id); }); });
      return edit;
    }
    case ControlKind::kCombo:
    case ControlKind::kPictureList:
    case ControlKind::kColorList:
    case ControlKind::kLineStyleList:
    case ControlKind::kLineWidthList: {
      auto* combo =
          spec.kind == ControlKind::kPictureList ? new CSymbolComboBox(this) : new QComboBox(this);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      if (spec.kind != ControlKind::kCombo && spec.kind != ControlKind::kPictureList)
        combo->setIconSize(QSize(kListItemWidth, kListItemHeight));
      // activated is emitted for a choice by the user, not for setCurrentIndex, so
      // SetComboSelection does not come back as a selection change.
      connect(combo, &QComboBox::activated, this,
              [this, id] { Notify([&] { logic_.OnSelChange(*this, id); }); });
      // Read again by SetComboItems, which draws swatches or line samples for some kinds.
      combo->setProperty("kind", static_cast<int>(spec.kind));
      return combo;
    }
    case ControlKind::kEditCombo: {
      auto* combo = new QComboBox(this);
      combo->setEditable(true);
      // Enter in the edit part must not add the typed text to the list, whose indexes the logic
      // relies on.
      combo->setInsertPolicy(QComboBox::NoInsert);
      if (spec.limit > 0) combo->lineEdit()->setMaxLength(spec.limit);
      combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(QString(24, '0')) + 12);
      connect(combo, &QComboBox::activated, this,
              [this, id] { Notify([&] { logic_.OnSelChange(*this, id); }); });
      // Picking an entry with another text changes the edit part too, so the logic then hears both
      // OnSelChange and OnEditChange.
      connect(combo, &QComboBox::editTextChanged, this,
              [this, id] { Notify([&] { logic_.OnEditChange(*this, id); }); });
      combo->setProperty("kind", static_cast<int>(spec.kind));
      return combo;
    }
    case ControlKind::kListView: {
      auto* view = new QTreeWidget(this);
      view->setRootIsDecorated(false);
      view->setSelectionMode(QAbstractItemView::ExtendedSelection);
      view->setSelectionBehavior(QAbstractItemView::SelectRows);
      // Qt opens no editor by itself; the double-click handler below does, and it picks the
      // column.
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      view->setMinimumHeight(140);
      connect(view, &QTreeWidget::itemSelectionChanged, this,
              [this, id] { Notify([&] { logic_.OnSelChange(*this, id); }); });
      // A double-click edits the row's last column in place.
      connect(view, &QTreeWidget::itemDoubleClicked, this,
              [view](QTreeWidgetItem* item) { view->editItem(item, view->columnCount() - 1); });
      // The edit is over when the item changes; the logic hears of it once the editor is gone,
      // since what it answers may rebuild the rows.
      connect(view, &QTreeWidget::itemChanged, this,
              [this, id, view](QTreeWidgetItem* item, int column) {
                // itemChanged also comes from SetListViewRows, which sets in_logic_ to be told
                // apart from the user.
                if (in_logic_ || column != view->columnCount() - 1) return;
                const int row = view->indexOfTopLevelItem(item);
                const std::string text =
                    platform::Utf8ToCodePage(item->text(column).toStdString(), code_page_);
                // Row and text were taken above and are copied into the call, because the item may
                // be gone when it runs. With the dialog as its context, the queued call is dropped
                // if the dialog is destroyed first.
                QMetaObject::invokeMethod(
                    this,
                    [this, id, row, text] {
                      Notify([&] { logic_.OnListValueEdited(*this, id, row, text); });
                    },
                    Qt::QueuedConnection);
              });
      return view;
    }
    case ControlKind::kFontButton: {
      auto* button = new QPushButton(text, this);
      // Push buttons in a QDialog are auto-default and would take the Enter key; it is left to OK.
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this,
              [this, id] { Notify([&] { logic_.OnCommand(*this, id); }); });
      return button;
    }
    case ControlKind::kListBox: {
      auto* list = new QListWidget(this);
      list->setMinimumWidth(320);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      // Also emitted when the program changes the row; Notify drops those changes the logic makes
      // from its own handlers.
      connect(list, &QListWidget::currentRowChanged, this,
              [this, id] { Notify([&] { logic_.OnSelChange(*this, id); }); });
      connect(list, &QListWidget::itemDoubleClicked, this,
              [this, id] { Notify([&] { logic_.OnDoubleClick(*this, id); }); });
      return list;
    }
    case ControlKind::kPictureFrame:
      return new PictureFrame(logic_, id, this);
    case ControlKind::kLink:
      return new CHyperLink(logic_.LinkState(id), this);
    case ControlKind::kCheck: {
      auto* check = new QCheckBox(text, this);
      // clicked, unlike toggled, is not emitted by setChecked, so SetCheck causes no command.
      connect(check, &QCheckBox::clicked, this,
              [this, id] { Notify([&] { logic_.OnCommand(*this, id); }); });
      return check;
    }
    case ControlKind::kRadio: {
      auto* radio = new QRadioButton(text, this);
      // A reference to the map's slot: the first radio button of a group number creates the group
      // and the later ones find it. Without groups, Qt would make all radio buttons under the same
      // parent exclude one another.
      QButtonGroup*& group = radio_groups_[spec.group];
      if (!group) group = new QButtonGroup(this);
      group->addButton(radio);
      connect(radio, &QRadioButton::clicked, this,
              [this, id] { Notify([&] { logic_.OnCommand(*this, id); }); });
      return radio;
    }
    case ControlKind::kGroupBox:
      return new QGroupBox(text, this);
    case ControlKind::kButton: {
      auto* button = new QPushButton(text, this);
      button->setAutoDefault(false);
      // OK and Cancel go through the accept and reject overrides, the same way Qt takes for
      // Escape, so the logic is asked in either case.
      if (id == kIdOk) {
        button->setDefault(true);
        connect(button, &QPushButton::clicked, this, [this] { accept(); });
      } else if (id == kIdCancel) {
        connect(button, &QPushButton::clicked, this, [this] { reject(); });
      } else {
        connect(button, &QPushButton::clicked, this,
                [this, id] { Notify([&] { logic_.OnCommand(*this, id); }); });
      }
      return button;
    }
    case ControlKind::kCheckList: {
      auto* list = new QListWidget(this);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setMinimumWidth(180);
      // A check box the user clicks is a command of the list.
      connect(list, &QListWidget::itemChanged, this,
              [this, id] { Notify([&] { logic_.OnCommand(*this, id); }); });
      return list;
    }
    case ControlKind::kUpDown: {
      auto* pair = new QWidget(this);
      auto* layout = new QHBoxLayout(pair);
      layout->setContentsMargins(0, 0, 0, 0);
      // Up reports -1 and down 1, as for a position in a list that counts downwards. The arrows of
      // MakeSpin go the other way: up adds 1 to a number.
      for (int step : {-1, 1}) {
        auto* arrow = new QToolButton(pair);
        arrow->setArrowType(step < 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(step < 0 ? "up" : "down");
        connect(arrow, &QToolButton::clicked, this,
                [this, id, step] { Notify([&] { logic_.OnSpin(*this, id, step); }); });
        layout->addWidget(arrow);
      }
      layout->addStretch();
      return pair;
    }
    case ControlKind::kSlider: {
      auto* slider = new QSlider(Qt::Horizontal, this);
      slider->setMinimumWidth(200);
      slider->setTickPosition(QSlider::TicksBelow);
      // Every move by the user ends here: a drag when the mouse lets go, keys, wheel and
      // page steps at once.
      connect(slider, &QSlider::valueChanged, this, [this, id, slider] {
        // During a drag the slider is down and its changes are passed over; sliderReleased then
        // reports the final position once.
        if (!slider->isSliderDown()) Notify([&] { logic_.OnSliderMoved(*this, id); });
      });
      connect(slider, &QSlider::sliderReleased, this,
              [this, id] { Notify([&] { logic_.OnSliderMoved(*this, id); }); });
      return slider;
    }
    case ControlKind::kSpin:
      return MakeSpin(last_edit_);
  }
  // Reached for a kind the switch does not handle; its text is shown as a label.
  return new QLabel(text, this);
}

// Two arrows that step the whole number in `buddy` by one within the range, as a spin button
// set to show its value in the edit before it does.
QWidget* CTableDialog::MakeSpin(int buddy) {
  auto* spin = new QWidget(this);
  auto* arrows = new QVBoxLayout(spin);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  // The range lives in properties of the widget, 0 to 100 until SetSliderRange sets another. That
  // method also knows a spin button by their presence.
  spin->setProperty("minimum", 0);
  spin->setProperty("maximum", 100);
  for (const int step : {1, -1}) {
    auto* arrow = new QToolButton(spin);
    arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setObjectName(step > 0 ? "up" : "down");
    arrow->setAutoRepeat(true);
    arrow->setFixedHeight(arrow->sizeHint().height() / 2 + 2);
    arrows->addWidget(arrow);
    connect(arrow, &QToolButton::clicked, this, [this, spin, buddy, step] {
      // Controls under kIdStatic are not in widgets_, so there would be no edit to read or write.
      if (buddy == kIdStatic) return;
      const long minimum = spin->property("minimum").toInt();
      const long maximum = spin->property("maximum").toInt();
      // The sum is clamped, not the typed number: at 100 in a range of 0 to 100 the up arrow gives
      // 101 and so 100 again, and a typed 250 also becomes 100.
      const long value = std::clamp(ReadLong(GetText(buddy)) + step, minimum, maximum);
      // This runs outside Notify, so the edit's textChanged reaches the logic just as typing does.
      SetText(buddy, std::to_string(value));
    });
  }
  return spin;
}

// Does not close the window by itself: OnOK may find a wrong entry and leave it open, and closes
// it by calling End.
void CTableDialog::accept() {
  Notify([&] { logic_.OnOK(*this); });
}

void CTableDialog::reject() {
  // Notify does nothing after a failure, so without this line Escape and the close box would no
  // longer close the window.
  if (failure_) return QDialog::reject();
  Notify([&] { logic_.OnCancel(*this); });
}

// The result becomes the return value of exec and so of Run. The base class's done closes without
// passing through accept or reject again.
void CTableDialog::End(int result) {
  ended_ = true;
  QDialog::done(result);
}

void CTableDialog::SetCaption(const std::string& text) {
  setWindowTitle(QString::fromStdString(platform::CodePageToUtf8(text, code_page_)));
}

// A combo box that is not editable matches no branch and keeps its choice; that is set with
// SetComboSelection.
void CTableDialog::SetText(int id, const std::string& text) {
  const QString t = QString::fromStdString(platform::CodePageToUtf8(text, code_page_));
  QWidget* w = control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setText(t);
  else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
    c->setEditText(t);
  else if (auto* l = qobject_cast<QLabel*>(w))
    SetShownLabelText(l, t);
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(t);
  else if (auto* g = qobject_cast<QGroupBox*>(w))
    g->setTitle(t);
}

// A dialog on screen keeps its size: a label whose text changes while the user works (a path,
// a count) keeps the width it was shown with and cuts what does not fit, instead of widening
// the dialog under the user's hands.
void CTableDialog::SetShownLabelText(QLabel* label, const QString& text) {
  // Done once for a label: the Ignored policy set here fails the test the next time, so the width
  // it had at the first change on screen stays. The minimum width keeps the layout from squeezing
  // a label whose size hint no longer counts.
  if (isVisible() && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) {
    label->setMinimumWidth(label->width());
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
  }
  label->setText(text);
}

// Gives an empty text for an unknown id and for a combo box that is not editable; GetComboItemText
// reads the entries of the latter.
std::string CTableDialog::GetText(int id) {
  QString t;
  QWidget* w = control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w))
    t = e->text();
  else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
    t = c->currentText();
  else if (auto* l = qobject_cast<QLabel*>(w))
    t = l->text();
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    t = b->text();
  // What the code page lacks becomes '?'.
  return platform::Utf8ToCodePage(t.toStdString(), code_page_);
}

void CTableDialog::SetTextLimit(int id, int characters) {
  QLineEdit* e = qobject_cast<QLineEdit*>(control(id));
  if (auto* c = qobject_cast<QComboBox*>(control(id)); c && c->isEditable()) e = c->lineEdit();
  // Zero or less lifts the limit. A text already longer than the new limit is cut by Qt.
  if (e) e->setMaxLength(characters > 0 ? characters : kMaxLineEditLength);
}

void CTableDialog::SetCheck(int id, bool checked) {
  auto* b = qobject_cast<QAbstractButton*>(control(id));
  if (!b) return;
  QButtonGroup* group = b->group();
  // An exclusive group keeps one button on; unmarking all needs it off for a moment.
  if (group && !checked) group->setExclusive(false);
  // Marking one button of an exclusive group unmarks the others.
  b->setChecked(checked);
  if (group && !checked) group->setExclusive(true);
}

bool CTableDialog::GetCheck(int id) {
  auto* b = qobject_cast<QAbstractButton*>(control(id));
  return b && b->isChecked();
}

// Replaces the entries of a list box or combo box and leaves none chosen; the caller sets the
// selection afterwards.
void CTableDialog::SetComboItems(int id, const std::vector<std::string>& items) {
  if (auto* list = qobject_cast<QListWidget*>(control(id))) {
    list->clear();
    for (const std::string& item : items)
      list->addItem(QString::fromStdString(platform::CodePageToUtf8(item, code_page_)));
    list->setCurrentRow(-1);
    return;
  }
  auto* c = qobject_cast<QComboBox*>(control(id));
  if (!c) return;
  const auto kind = static_cast<ControlKind>(c->property("kind").toInt());
  if (auto* symbols = dynamic_cast<CSymbolComboBox*>(c)) {
    // The entries are component names, drawn as their pictures.
    symbols->SetEntries(items, -1);
    return;
  }
  c->clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const QString text = QString::fromStdString(platform::CodePageToUtf8(items[i], code_page_));
    switch (kind) {
      case ControlKind::kColorList:
        // Entry i shows colour i of the table, so the texts must come in the table's order;
        // entries past its end use 0. The line widths below work the same way.
        c->addItem(ColorSwatch(i < kDialogColors.size() ? kDialogColors[i] : 0), text);
        break;
      case ControlKind::kLineStyleList:
        c->addItem(LineStyleSample(static_cast<int>(i)), text);
        break;
      case ControlKind::kLineWidthList:
        c->addItem(LineWidthSample(i < kDialogLineWidths.size() ? kDialogLineWidths[i] : 0), text);
        break;
      default:
        c->addItem(text);
    }
  }
  // Qt chooses the first entry when an empty combo box is filled; this takes that choice back.
  c->setCurrentIndex(-1);
}

void CTableDialog::SetComboSelection(int id, int index) {
  if (auto* list = qobject_cast<QListWidget*>(control(id))) {
    // An index outside the list clears the selection instead of keeping the old one.
    list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
    return;
  }
  if (auto* c = qobject_cast<QComboBox*>(control(id)))
    c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

int CTableDialog::GetComboSelection(int id) {
  if (auto* list = qobject_cast<QListWidget*>(control(id))) return list->currentRow();
  auto* c = qobject_cast<QComboBox*>(control(id));
  return c ? c->currentIndex() : -1;
}

std::string CTableDialog::GetComboItemText(int id, int index) {
  // An index out of range, such as the -1 of an empty selection, gives an empty text, so the
  // result of GetComboSelection can be passed on untested.
  if (auto* list = qobject_cast<QListWidget*>(control(id))) {
    if (index < 0 || index >= list->count()) return {};
    return platform::Utf8ToCodePage(list->item(index)->text().toStdString(), code_page_);
  }
  auto* c = qobject_cast<QComboBox*>(control(id));
  if (!c || index < 0 || index >= c->count()) return {};
  if (auto* symbols = dynamic_cast<CSymbolComboBox*>(c)) return symbols->EntryName(index);
  return platform::Utf8ToCodePage(c->itemText(index).toStdString(), code_page_);
}

void CTableDialog::SetBold(int id, bool bold) {
  if (QWidget* w = control(id)) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
  }
}

// update only schedules the paint, so several calls in one handler end in a single repaint.
void CTableDialog::Repaint(int id) {
  if (QWidget* w = control(id)) w->update();
}

void CTableDialog::Enable(int id, bool enabled) {
  if (QWidget* w = control(id)) w->setEnabled(enabled);
}

void CTableDialog::Show(int id, bool shown) {
  if (QWidget* w = control(id)) w->setVisible(shown);
}

void CTableDialog::SetFocus(int id) {
  if (QWidget* w = control(id)) {
    // With this reason a QLineEdit does not select its text by itself, as it does for the Tab key.
    w->setFocus(Qt::OtherFocusReason);
    // A refused number is typed over, as when the user tabs to it.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
  }
}

// Serves sliders and spin buttons alike. A spin button's edit is not touched: a number outside the
// new range stays until the next click on an arrow clamps it.
void CTableDialog::SetSliderRange(int id, int minimum, int maximum) {
  if (auto* s = qobject_cast<QSlider*>(control(id))) s->setRange(minimum, maximum);
  if (QWidget* spin = control(id); spin && spin->property("minimum").isValid()) {
    spin->setProperty("minimum", minimum);
    spin->setProperty("maximum", maximum);
  }
}

void CTableDialog::SetSliderPosition(int id, int position) {
  // Called outside a handler, a changed position is reported to the logic as a move.
  if (auto* s = qobject_cast<QSlider*>(control(id))) s->setValue(position);
}

int CTableDialog::GetSliderPosition(int id) {
  auto* s = qobject_cast<QSlider*>(control(id));
  return s ? s->value() : 0;
}

void CTableDialog::SetSliderTicks(int id, int frequency, int page) {
  if (auto* s = qobject_cast<QSlider*>(control(id))) {
    s->setTickInterval(frequency);
    s->setPageStep(page);
  }
}

void CTableDialog::SetListRows(int id, const std::vector<CheckListRow>& rows) {
  auto* list = qobject_cast<QListWidget*>(control(id));
  if (!list) return;
  // The old value is put back at the end, not false: the call may come from inside a handler, and
  // clearing the flag would let signals into the logic before that handler is done.
  const bool was = in_logic_;
  in_logic_ = true;  // filling the list is no user's click
  // This silences the list widget itself; its model still tells the view of the new rows, so they
  // are shown.
  list->blockSignals(true);
  list->clear();
  for (const CheckListRow& row : rows) {
    auto* item = new QListWidgetItem(
        QString::fromStdString(platform::CodePageToUtf8(row.text, code_page_)), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
  }
  list->blockSignals(false);
  in_logic_ = was;
}

std::vector<CheckListRow> CTableDialog::GetListRows(int id) {
  std::vector<CheckListRow> rows;
  auto* list = qobject_cast<QListWidget*>(control(id));
  if (!list) return rows;
  for (int i = 0; i < list->count(); ++i)
    rows.push_back({platform::Utf8ToCodePage(list->item(i)->text().toStdString(), code_page_),
                    list->item(i)->checkState() == Qt::Checked});
  return rows;
}

void CTableDialog::SetListSelection(int id, int index) {
  if (auto* list = qobject_cast<QListWidget*>(control(id)))
    list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
}

int CTableDialog::GetListSelection(int id) {
  auto* list = qobject_cast<QListWidget*>(control(id));
  return list ? list->currentRow() : -1;
}

void CTableDialog::SetListViewColumns(int id, const std::vector<ListViewColumn>& columns) {
  auto* view = qobject_cast<QTreeWidget*>(control(id));
  if (!view) return;
  QStringList headings;
  for (const ListViewColumn& c : columns)
    headings << QString::fromStdString(platform::CodePageToUtf8(c.heading, code_page_));
  view->setColumnCount(static_cast<int>(columns.size()));
  view->setHeaderLabels(headings);
  // Widths in dialog units, a quarter of the average character width each.
  const int average = std::max(1, view->fontMetrics().averageCharWidth());
  int total = 0;
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    // With an average character width of 6 pixels, a column 60 units wide gets 60 * 6 / 4 = 90
    // pixels.
    const int pixels = columns[i].width * average / 4;
    view->setColumnWidth(i, pixels);
    total += pixels;
  }
  view->setMinimumWidth(total + 8);
}

void CTableDialog::SetListViewRows(int id, const std::vector<ListViewRow>& rows) {
  auto* view = qobject_cast<QTreeWidget*>(control(id));
  if (!view) return;
  const bool was = in_logic_;
  in_logic_ = true;  // filling the list is no user's action
  view->clear();
  QList<QTreeWidgetItem*> items;
  for (const ListViewRow& row : rows) {
    auto* item = new QTreeWidgetItem;
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
      item->setText(i, QString::fromStdString(platform::CodePageToUtf8(row[i], code_page_)));
    // Without this flag editItem would open no editor on the double-click. It holds for the whole
    // row; the double-click handler is what keeps editing to the last column.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    items << item;
  }
  view->addTopLevelItems(items);
  in_logic_ = was;
}

std::vector<ListViewRow> CTableDialog::GetListViewRows(int id) {
  std::vector<ListViewRow> rows;
  auto* view = qobject_cast<QTreeWidget*>(control(id));
  if (!view) return rows;
  rows.reserve(view->topLevelItemCount());
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    ListViewRow row;
    // Each row is read to the view's column count, so a row filled with fewer texts comes back
    // with empty ones at its end.
    for (int c = 0; c < view->columnCount(); ++c)
      row.push_back(
          platform::Utf8ToCodePage(view->topLevelItem(i)->text(c).toStdString(), code_page_));
    rows.push_back(std::move(row));
  }
  return rows;
}

void CTableDialog::SetListViewSelection(int id, const std::vector<int>& rows) {
  auto* view = qobject_cast<QTreeWidget*>(control(id));
  if (!view) return;
  const bool was = in_logic_;
  in_logic_ = true;
  view->clearSelection();
  bool first = true;
  for (int row : rows) {
    QTreeWidgetItem* item = view->topLevelItem(row);
    if (!item) continue;
    // The first valid row becomes the current one, where keyboard movement starts. NoUpdate keeps
    // that from changing the selection, which setSelected builds row by row.
    if (first) view->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    first = false;
    item->setSelected(true);
  }
  in_logic_ = was;
}

std::vector<int> CTableDialog::GetListViewSelection(int id) {
  std::vector<int> rows;
  auto* view = qobject_cast<QTreeWidget*>(control(id));
  if (!view) return rows;
  for (QTreeWidgetItem* item : view->selectedItems())
    rows.push_back(view->indexOfTopLevelItem(item));
  // selectedItems promises no row order; the logic gets the indexes ascending.
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool CTableDialog::ChooseFont(int id, FontChoice& font) {
  (void)id;
  return RunFontChooser(this, font);
}

void InstallQtDialogRunner(std::function<QWidget*()> parent, int code_page) {
  // parent is asked anew for each dialog, so the owner is the window that fits at that moment; an
  // empty function or a null result gives a dialog without an owner.
  SetDialogRunner([parent = std::move(parent), code_page](DialogLogic& logic) {
    QWidget* owner = parent ? parent() : nullptr;
    // The properties dialog registers itself as owner while it runs, so the valve configuration
    // opened from it is modal over it and not over the window behind.
    if (logic.Template().id == kValveConfigDialogId && ValveDialogOwner())
      owner = ValveDialogOwner();
    // The window lives for this one run. A failure kept by the dialog leaves through Run, and the
    // window is destroyed on the way out.
    CTableDialog dialog(logic, owner, code_page);
    return dialog.Run();
  });
}
