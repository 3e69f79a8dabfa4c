/*
 * Shows how far a print or export job has come and lets the user cancel it while the job keeps the
 * window thread busy. The job calls KeepGoing again and again, directly or through PrintAbortProc,
 * which finds the window in g_progress. Each call handles the waiting events through a filter that
 * holds back most input to other windows, then reports whether Cancel was pressed. Without these
 * calls the window would neither repaint nor notice the button.
 */
#include "view/qt/progress_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/message_texts.h"
#include "platform/code_page.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/paint_state_services.h"

namespace {

CProgressDlg* g_progress = nullptr;

// The Cancel button's text, as every dialog of the program has it.
constexpr int kCancelText = 204;

// Progress bars count in int: large ranges are shown in proportion.
constexpr std::int64_t kBarSteps = 1'000'000;

// Lets only the progress window's paints, keys and left-button presses through.
class JobInputFilter : public QObject {
 public:
  explicit JobInputFilter(QWidget* window) : window_(window) {}
  bool eventFilter(QObject* target, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(target);
    // A target that is not a widget is never the window's own. The cases that also test for null
    // let such targets through, among them the QWindow that hands keys on to its widgets.
    // Returning true drops the event.
    const bool own = widget != nullptr && (widget == window_ || window_->isAncestorOf(widget));
    switch (event->type()) {
      case QEvent::Paint:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return !own && widget != nullptr;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        return !own || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Timer:
        return !own && widget != nullptr;
      default:
        return false;
    }
  }

 private:
  QWidget* window_;
};

}  // namespace

CProgressDlg::CProgressDlg(QWidget* parent, int caption_text, const std::string& document,
                           int sheet)
    : QDialog(parent) {
  // The language's texts and the sheet's are stored in the language's code page.
  const int code_page = platform::CodePageForLanguage(GetPaintServices().LanguageNumber());
  const auto shown = [code_page](const std::string& text) {
    return QString::fromStdString(platform::CodePageToUtf8(text, code_page));
  };
  const auto message = [&shown](int number) {
    const char* text = GetMessageText(number);
    return shown(text != nullptr ? text : "");
  };
  // An unknown sheet has no row; its two labels are then empty, and the window still opens.
  const SheetRow* row = GetSheetRow(sheet);
  const auto text = [row](int i) {
    return row != nullptr ? row->descriptions[i].value_or(std::string()) : std::string();
  };
  const std::string text1 = text(0), text2 = text(1);
  setObjectName(QString::number(kProgressDialogId));
  setWindowTitle(message(caption_text));
  auto* layout = new QVBoxLayout(this);
  for (const std::string& text : {document, text1, text2})
    layout->addWidget(new QLabel(shown(text), this));
  bar_ = new QProgressBar(this);
  // With both ends at 0 Qt shows a busy bar, until SetRange gives a real count.
  bar_->setRange(0, 0);
  layout->addWidget(bar_);
  auto* cancel = new QPushButton(message(kCancelText), this);
  cancel->setObjectName("cancel");
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  layout->addWidget(cancel);
  setModal(false);
  show();
  g_progress = this;
}

CProgressDlg::~CProgressDlg() {
  // A later window may have taken the place over, so only the current one clears it.
  if (g_progress == this) g_progress = nullptr;
}

// The base class is not called, so the window stays open and only the flag is set. The job learns
// of it from the next KeepGoing and the window goes when its owner destroys it.
void CProgressDlg::reject() { cancelled_ = true; }

void CProgressDlg::SetRange(std::int64_t count) {
  range_ = std::max<std::int64_t>(0, count);
  // A negative count has become 0, which leaves the bar in its busy state.
  bar_->setRange(0, static_cast<int>(std::min(range_, kBarSteps)));
  SetPosition(0);
}

void CProgressDlg::SetPosition(std::int64_t position) {
  position_ = std::clamp<std::int64_t>(position, 0, range_);
  // With a range of 4,000,000, position 1,000,000 is shown as step 250,000 of 1,000,000. Ranges up
  // to kBarSteps are shown unscaled.
  const std::int64_t shown =
      range_ <= kBarSteps ? position_ : position_ * kBarSteps / std::max<std::int64_t>(1, range_);
  bar_->setValue(static_cast<int>(shown));
}

void CProgressDlg::Step(std::int64_t delta) { SetPosition(position_ + delta); }

bool CProgressDlg::KeepGoing() {
  // Nine calls leave the bar alone and the tenth moves it by ten, so it advances one step a call
  // on average with fewer updates.
  if (++calls_ >= 10) {
    calls_ = 0;
    Step(10);
  }
  JobInputFilter filter(this);
  // The filter is in place for this one round of events only; between calls the application
  // handles input as usual.
  qApp->installEventFilter(&filter);
  QApplication::processEvents();
  qApp->removeEventFilter(&filter);
  return !cancelled_;
}

int PrintAbortProc() { return g_progress == nullptr || g_progress->KeepGoing() ? 1 : 0; }
