/*
 * Builds a modal Qt dialog from a table of control specs and lets the dialog's logic reach the
 * widgets by numeric id. The runner makes the widgets in table order, registers them with a
 * WidgetHost and adds the OK, Cancel and Help buttons before the logic fills anything in. From
 * then on texts, checks and selections pass through the host in both directions, until the logic
 * accepts the values on OK or the dialog is dismissed. Dialog and host live on the stack of one
 * run, so the logic must not keep the host afterwards.
 */
#include "wendrel/qt/qt_property_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "wendrel/qt/editor_icons.h"

namespace wendrel::qt {

namespace {

// Red sits in the lowest byte, not the highest: "FF8000" gives red 0, green 128, blue 255. The
// text must start with a hex number, since std::stoul throws when it finds none.
QColor colourOf(const std::string& hex) {
  const unsigned value = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// A DialogHost over the widgets of one property dialog.
class WidgetHost : public DialogHost {
 public:
  // Both converters are held by reference and must outlive the host; run passes the runner's own
  // members.
  WidgetHost(QDialog* dialog, const std::function<QString(const std::string&)>& to_qt,
             const std::function<std::string(const QString&)>& from_qt)
      : dialog_(dialog), to_qt_(to_qt), from_qt_(from_qt) {}

  // Controls with kIdStatic share that id, so they are left out of the map and the logic cannot
  // address them. A second widget with another id already in use would replace the first in the
  // map.
  void add(int id, QWidget* widget) {
    widget->setObjectName(QString::number(id));
    if (id != kIdStatic) widgets_[id] = widget;
  }
  // Null for an unregistered id. qobject_cast passes null through, so the setters below then do
  // nothing and the getters return an empty or neutral value.
  QWidget* widget(int id) const {
    const auto found = widgets_.find(id);
    return found != widgets_.end() ? found->second : nullptr;
  }

  void SetCaption(const std::string& text) override { dialog_->setWindowTitle(to_qt_(text)); }
  // The casts pick the widget's kind. A combo that is not editable keeps its state, because its
  // text follows from the selected item.
  void SetText(int control, const std::string& text) override {
    QWidget* w = widget(control);
    const QString value = to_qt_(text);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(value);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(value);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(value);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && combo->isEditable())
      combo->setEditText(value);
    // Undoes the conversion in GetText: "a\r\nb" is shown as "a\nb" and read back as "a\r\nb".
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
      QString lines = value;
      lines.replace("\r\n", "\n");
      multi->setPlainText(lines);
    }
  }
  std::string GetText(int control) override {
    QWidget* w = widget(control);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return from_qt_(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(w)) return from_qt_(combo->currentText());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
      // The editor keeps its lines joined with CR LF.
      QString lines = multi->toPlainText();
      lines.replace("\n", "\r\n");
      return from_qt_(lines);
    }
    if (auto* label = qobject_cast<QLabel*>(w)) return from_qt_(label->text());
    return {};
  }
  void SetTextLimit(int control, int characters) override {
    if (auto* edit = qobject_cast<QLineEdit*>(widget(control))) edit->setMaxLength(characters);
  }
  void SetCheck(int control, bool checked) override {
    if (auto* button = qobject_cast<QAbstractButton*>(widget(control))) button->setChecked(checked);
  }
  bool GetCheck(int control) override {
    auto* button = qobject_cast<QAbstractButton*>(widget(control));
    return button != nullptr && button->isChecked();
  }
  void SetComboItems(int control, const std::vector<std::string>& items) override {
    auto* combo = qobject_cast<QComboBox*>(widget(control));
    if (combo == nullptr) return;
    combo->clear();
    // makeControl sets this property on colour lists. Their items are hex colours shown as
    // swatches with an empty text, so a choice can be read back by index only.
    const bool colours = combo->property("colours").toBool();
    for (const std::string& item : items) {
      if (colours) {
        QPixmap swatch(40, 12);
        swatch.fill(colourOf(item));
        combo->addItem(QIcon(swatch), QString());
      } else {
        combo->addItem(to_qt_(item));
      }
    }
    if (colours) combo->setIconSize(QSize(40, 12));
    // Qt selects the first item added to an empty combo; this leaves nothing selected until the
    // logic makes a choice.
    combo->setCurrentIndex(-1);
  }
  void SetComboSelection(int control, int index) override {
    if (auto* combo = qobject_cast<QComboBox*>(widget(control))) combo->setCurrentIndex(index);
  }
  // -1 stands both for no selection and for a control that is not a combo.
  int GetComboSelection(int control) override {
    auto* combo = qobject_cast<QComboBox*>(widget(control));
    return combo != nullptr ? combo->currentIndex() : -1;
  }
  std::string GetComboItemText(int control, int index) override {
    auto* combo = qobject_cast<QComboBox*>(widget(control));
    return combo != nullptr && index >= 0 && index < combo->count()
               ? from_qt_(combo->itemText(index))
               : std::string();
  }
  void Enable(int control, bool enabled) override {
    if (QWidget* w = widget(control)) w->setEnabled(enabled);
  }
  void Show(int control, bool shown) override {
    if (QWidget* w = widget(control)) w->setVisible(shown);
  }
  void SetFocus(int control) override {
    if (QWidget* w = widget(control)) w->setFocus(Qt::OtherFocusReason);
  }
  // makeControl builds no slider, so these calls have nothing to act on and the position reads as
  // 0.
  void SetSliderRange(int, int, int) override {}
  void SetSliderPosition(int, int) override {}
  int GetSliderPosition(int) override { return 0; }
  void SetSliderTicks(int, int, int) override {}
  // Lets the logic close the dialog itself. This way out does not go through logic.ok, and a
  // result other than kDialogOk makes run return false.
  void End(int result) override {
    dialog_->done(result == kDialogOk ? QDialog::Accepted : QDialog::Rejected);
  }

 private:
  QDialog* dialog_;
  const std::function<QString(const std::string&)>& to_qt_;
  const std::function<std::string(const QString&)>& from_qt_;
  std::map<int, QWidget*> widgets_;
};

// The dialog owns the returned widget as its parent; the caller still has to register it and put
// it in a row. `groups` must be the same map for all controls of one dialog.
QWidget* makeControl(const ControlSpec& spec, QDialog* dialog,
                     std::map<int, QButtonGroup*>* groups) {
  switch (spec.kind) {
    case ControlKind::kEdit: {
      auto* edit = new QLineEdit(dialog);
      if (spec.limit > 0) edit->setMaxLength(spec.limit);
      return edit;
    }
    case ControlKind::kMultiEdit:
      return new QPlainTextEdit(dialog);
    case ControlKind::kCombo: {
      auto* combo = new QComboBox(dialog);
      // A combo with a limit takes typed values too.
      if (spec.limit > 0) {
        combo->setEditable(true);
        combo->lineEdit()->setMaxLength(spec.limit);
      }
      return combo;
    }
    case ControlKind::kColorList: {
      auto* combo = new QComboBox(dialog);
      combo->setProperty("colours", true);
      return combo;
    }
    case ControlKind::kCheck:
      return new QCheckBox(dialog);
    case ControlKind::kRadio: {
      auto* radio = new QRadioButton(dialog);
      // A new map entry starts as null, so the first radio button of a group creates it. Without
      // the groups Qt would treat all radio buttons of the dialog as one exclusive set.
      QButtonGroup*& group = (*groups)[spec.group];
      if (group == nullptr) group = new QButtonGroup(dialog);
      group->addButton(radio);
      return radio;
    }
    // The rows are flat and nothing is nested, so a group box becomes a bold heading above the
    // controls that follow it.
    case ControlKind::kGroupBox: {
      auto* heading = new QLabel(dialog);
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
      return heading;
    }
    default:
      return new QLabel(dialog);
  }
}

// Edits and combos stay beside what precedes them, other kinds open a new row. Label, edit, label,
// combo thus gives two rows of two. `joins_row` keeps any kind on the current row.
bool startsRow(const ControlSpec& spec) {
  if (spec.joins_row) return false;
  switch (spec.kind) {
    case ControlKind::kEdit:
    case ControlKind::kCombo:
    case ControlKind::kColorList:
      return false;
    default:
      return true;
  }
}

}  // namespace

QtPropertyDialogRunner::QtPropertyDialogRunner(QWidget* parent, const EditorTexts* texts,
                                               std::function<QString(const std::string&)> to_qt,
                                               std::function<std::string(const QString&)> from_qt,
                                               std::function<void(int)> help)
    : parent_(parent),
      texts_(texts),
      to_qt_(std::move(to_qt)),
      from_qt_(std::move(from_qt)),
      help_(std::move(help)) {}

bool QtPropertyDialogRunner::run(PropertyDialog& logic) {
  QDialog dialog(parent_);
  dialog.setObjectName(QString::number(logic.dialogId()));
  WidgetHost host(&dialog, to_qt_, from_qt_);
  auto* column = new QVBoxLayout(&dialog);
  QHBoxLayout* row = nullptr;
  std::map<int, QButtonGroup*> groups;
  for (const ControlSpec& spec : logic.controls()) {
    QWidget* control = makeControl(spec, &dialog, &groups);
    // Only labels and buttons take their text from the table; edits and combos stay empty until
    // logic.init fills them.
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(to_qt_(spec.text));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setText(to_qt_(spec.text));
      const QIcon icon = dialogControlIcon(logic.dialogId(), spec.id);
      button->setIcon(icon);
      // A picture is shown at its own size.
      if (!icon.isNull()) button->setIconSize(icon.availableSizes().value(0, button->iconSize()));
    }
    host.add(spec.id, control);
    if (row == nullptr || startsRow(spec)) {
      row = new QHBoxLayout();
      column->addLayout(row);
    }
    row->addWidget(control);
  }
  auto* buttons = new QHBoxLayout();
  column->addLayout(buttons);
  auto* ok = new QPushButton(&dialog);
  auto* cancel = new QPushButton(&dialog);
  auto* help = new QPushButton(&dialog);
  // Registered like the table's controls, so the logic can caption, enable or hide them by id; no
  // text is set here.
  host.add(kIdOk, ok);
  host.add(kIdCancel, cancel);
  host.add(kIdHelp, help);
  ok->setDefault(true);
  for (QPushButton* button : {ok, cancel, help}) buttons->addWidget(button);
  // Context 0 means there is no help page to open.
  const int context = logic.helpContext();
  help->setEnabled(context != 0);

  // A reported problem shows the allowed range, such as "1 .. 99", puts the focus on the field and
  // leaves the dialog open. Capturing locals by reference works because exec below returns before
  // they go out of scope.
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    if (const std::optional<RangeProblem> problem = logic.ok(host)) {
      QMessageBox box(QMessageBox::Warning, dialog.windowTitle(),
                      QString("%1 .. %2").arg(problem->minimum).arg(problem->maximum),
                      QMessageBox::Ok, &dialog);
      box.exec();
      if (QWidget* field = host.widget(problem->control)) field->setFocus();
      return;
    }
    dialog.accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(help, &QPushButton::clicked, &dialog, [this, context] { help_(context); });

  // Must come after all controls are registered: the host silently ignores ids it does not know,
  // so values set earlier would be lost.
  logic.init(host, *texts_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace wendrel::qt
