/*
 * Shows a file dialog with a panel below its list: a picture frame beside six lines of text on the
 * chosen file. A change of selection goes through ShowFile, which refreshes the texts at once and
 * leaves the picture to the frame's next paint. JPEG and GIF files are decoded on one worker
 * thread, while other files are drawn directly during the paint. The atomic flags and the
 * mutex-guarded bitmap carry the result back, and a queued repaint makes PaintFrame look again.
 * The worker uses the dialog's members, so it must be joined before they go.
 */
#include "dialogs/qt/file_preview_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/ascii_case.h"
#include "platform/code_page.h"
#include "platform/message_box.h"
#include "sheets/file_header_readers.h"

namespace {

FilePreviewPictures* g_pictures = nullptr;

constexpr int kFrameMargin = 2;   // the window colour starts inside this
constexpr int kPictureInset = 2;  // the picture keeps 4 pixels of the frame free
constexpr int kFrameLeft = 6;     // the frame's distance from the panel's left edge
int g_code_page = 1252;

// Lowers only `text`, so `tail` must be given in lower case: "A.JPG" ends with "jpg", but nothing
// in capitals could ever match a tail of "JPG".
bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  if (tail.size() > text.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (platform::AsciiLower(text[text.size() - tail.size() + i]) != tail[i]) return false;
  return true;
}

enum class PictureKind { kNone, kJpeg, kGif };

// Goes by the name alone and asks for no dot. The answer chooses between the worker (JPEG, GIF)
// and drawing inside the paint (kNone).
PictureKind KindOf(const std::string& path) {
  if (EndsWithNoCase(path, "jpg") || EndsWithNoCase(path, "jpe") || EndsWithNoCase(path, "jpeg"))
    return PictureKind::kJpeg;
  if (EndsWithNoCase(path, "gif")) return PictureKind::kGif;
  return PictureKind::kNone;
}

// Up to the last separator, either kind.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// For texts from the file readers, which are in the set code page. Paths are UTF-8 here and go
// through QString::fromStdString instead.
QString FromCodePage(const std::string& text) {
  return QString::fromStdString(platform::CodePageToUtf8(text, g_code_page));
}

// The order is that of texts_: BuildPanel names the labels by it, panel_text searches it, and
// ShowFileTexts writes by the same index.
const int kTextIds[6] = {kPreviewFolder,       kPreviewSize,         kPreviewDate,
                         kPreviewDescription1, kPreviewDescription2, kPreviewDescription3};

}  // namespace

// The picture frame: paints what the dialog decides.
class CFilePreviewDlg::Frame : public QWidget {
 public:
  // The dialog is kept in owner_ apart from the Qt parent, because the row layout in BuildPanel
  // moves the frame under the panel.
  explicit Frame(CFilePreviewDlg* owner) : QWidget(owner), owner_(owner) {
    setFixedSize(kPreviewFramePixels, kPreviewFramePixels);
    setObjectName(QString::number(kPreviewFrame));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_->PaintFrame(painter, rect());
  }

 private:
  CFilePreviewDlg* owner_;
};

// Scales by the tighter side, keeps the proportions and centres the result; small pictures are
// enlarged too. A 200x100 picture in a 96x96 area at (2,2) gets scale 0.48, so 96x48 at (2,26). An
// empty picture or area gives an empty rectangle, which callers take as nothing to draw.
QRect FitPictureInto(const QSize& picture, const QRect& area) {
  if (picture.width() <= 0 || picture.height() <= 0 || area.width() <= 0 || area.height() <= 0)
    return QRect();
  const double scale =
      std::min(double(area.width()) / picture.width(), double(area.height()) / picture.height());
  // At least one pixel, so a very flat picture stays visible: 1000x1 into 100x100 would otherwise
  // round to a height of 0.
  const int w = std::max(1, int(std::lround(picture.width() * scale)));
  const int h = std::max(1, int(std::lround(picture.height() * scale)));
  return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
}

// Runs on the worker thread. The read itself cannot be interrupted, so `cancel` is looked at
// before and after it; a cancelled or failed read gives a null picture.
FilePreviewPictures::Decoded QtFilePreviewPictures::DecodePicture(const std::string& path,
                                                                  bool jpeg,
                                                                  const std::atomic<bool>& cancel) {
  Decoded out;
  if (cancel.load()) return out;
  QImageReader reader(QString::fromStdString(path), jpeg ? "jpeg" : "gif");
  out.picture = reader.read();
  if (cancel.load()) out.picture = QImage();
  return out;
}

bool QtFilePreviewPictures::DrawFilePreview(const std::string&, QPainter&, const QRect&) {
  return false;  // the stored-preview player is not here yet
}

bool QtFilePreviewPictures::DrawPictureFileFitted(const std::string& path, QPainter& painter,
                                                  const QRect& frame) {
  QImageReader reader(QString::fromStdString(path));
  const QByteArray format = reader.format().toLower();
  if (format != "bmp" && format != "png") return false;  // user pictures the program writes
  const QImage picture = reader.read();
  // A failed read leaves a null picture, whose size gives an empty target and so false.
  const QRect target = FitPictureInto(picture.size(), frame);
  if (target.isEmpty()) return false;
  painter.drawImage(target, picture);
  return true;
}

// The pointer is not owned and must outlive its use; null brings back the Qt pictures. A dialog
// picks its pictures when constructed, so a change reaches only dialogs made later.
void SetFilePreviewPictures(FilePreviewPictures* pictures) { g_pictures = pictures; }

void SetFilePreviewCodePage(int code_page) { g_code_page = code_page; }

FilePreviewPictures& CurrentFilePreviewPictures() {
  static QtFilePreviewPictures qt_pictures;
  return g_pictures ? *g_pictures : qt_pictures;
}

CFilePreviewDlg::CFilePreviewDlg(bool open, const std::string& default_extension,
                                 const std::string& file_name, QWidget* parent)
    : QFileDialog(parent), pictures_(CurrentFilePreviewPictures()) {
  setObjectName("CFilePreviewDlg");
  // The panel needs Qt's own dialog: BuildPanel adds to its layout, and
  // AllowEveryFileForStarDotStar looks for its file system model.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Saving asks nothing about an existing file: the callers decide.
  setOption(QFileDialog::DontConfirmOverwrite);
  setDefaultSuffix(QString::fromStdString(default_extension));
  BuildPanel();
  connect(this, &QFileDialog::currentChanged, this,
          [this](const QString& path) { ShowFile(path.toStdString()); });
  // Qt reads "*.*" as names with a dot; here it means every file. Qt applies a chosen filter
  // itself first, so the widening follows it.
  connect(
      this, &QFileDialog::filterSelected, this, [this] { AllowEveryFileForStarDotStar(); },
      Qt::QueuedConnection);
  if (!file_name.empty()) selectFile(QString::fromStdString(file_name));
}

// The thread must be joined here at the latest: it works on the members, and destroying a joinable
// std::thread ends the program.
CFilePreviewDlg::~CFilePreviewDlg() { StopWorker(); }

void CFilePreviewDlg::BuildPanel() {
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(kFrameLeft, 0, 0, 0);
  frame_ = new Frame(this);
  row->addWidget(frame_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  for (int i = 0; i < 6; ++i) {
    texts_[i] = new QLabel(panel);
    texts_[i]->setObjectName(QString::number(kTextIds[i]));
    // Descriptions come from files, so anything in them that looks like markup is shown as
    // written.
    texts_[i]->setTextFormat(Qt::PlainText);
    column->addWidget(texts_[i]);
  }
  column->addStretch(1);
  row->addLayout(column, 1);
  // The panel becomes a new last row across all columns of the grid; with another kind of layout
  // it is simply appended.
  auto* grid = qobject_cast<QGridLayout*>(layout());
  if (grid)
    grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
  else if (layout())
    layout()->addWidget(panel);
}

QLabel* CFilePreviewDlg::panel_text(int id) const {
  for (int i = 0; i < 6; ++i)
    if (kTextIds[i] == id) return texts_[i];
  return nullptr;
}

QWidget* CFilePreviewDlg::picture_frame() const { return frame_; }

void CFilePreviewDlg::showEvent(QShowEvent* event) {
  // done() leaves this set. Without the reset, a dialog shown again would get no repaint when a
  // decode finishes.
  closing_.store(false);
  QFileDialog::showEvent(event);
  AllowEveryFileForStarDotStar();
  // A file chosen before the dialog showed has not been selected in its list yet (the folder
  // loads later): the panel shows it at once.
  const QStringList chosen = selectedFiles();
  if (current_file_.empty() && chosen.size() == 1 && QFileInfo(chosen.front()).isFile())
    ShowFile(chosen.front().toStdString());
}

void CFilePreviewDlg::AllowEveryFileForStarDotStar() {
  // The patterns are what the chosen filter holds in its last parentheses.
  const QString filter = selectedNameFilter();
  const qsizetype open = filter.lastIndexOf('(');
  const qsizetype close = filter.lastIndexOf(')');
  // "All files (*.*)" gives "*.*"; a filter without parentheses is taken whole as the patterns.
  const QString inner = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
  const QStringList patterns = inner.split(QRegularExpression("[ ;]"), Qt::SkipEmptyParts);
  if (!patterns.contains("*.*")) return;
  if (auto* model = findChild<QFileSystemModel*>()) model->setNameFilters({"*"});
}

void CFilePreviewDlg::ShowFile(const std::string& path) {
  current_file_ = path;
  ShowFileTexts();
  frame_->update();
}

void CFilePreviewDlg::ShowFileTexts() {
  // The same file is not read again when it is reported twice. An empty path goes on, so that the
  // labels are cleared.
  if (shown_texts_for_ == current_file_ && !current_file_.empty()) return;
  shown_texts_for_ = current_file_;
  for (QLabel* t : texts_) t->clear();
  if (current_file_.empty()) return;
  texts_[0]->setText(QString::fromStdString(FolderOf(current_file_)));
  std::string size, date, line1, line2, line3;
  if (FormatFileSizeAndDate(current_file_.c_str(), &size, &date)) {
    texts_[1]->setText(FromCodePage(size));
    texts_[2]->setText(FromCodePage(date));
  }
  if (ReadFileDescriptions(current_file_.c_str(), &line1, &line2, &line3)) {
    texts_[3]->setText(FromCodePage(line1));
    texts_[4]->setText(FromCodePage(line2));
    texts_[5]->setText(FromCodePage(line3));
  }
}

// Each paint takes one step, by the flags. Say B is chosen while A decodes: this paint cancels A,
// and the worker's end asks for another. That one finds a result not meant for B, drops it and
// asks again, and the third starts B's decode. With B's bitmap ready, the next paint draws it.
void CFilePreviewDlg::PaintFrame(QPainter& painter, const QRect& frame) {
  const QColor menu = QApplication::palette().color(QPalette::Button);
  const QColor window = QApplication::palette().color(QPalette::Base);
  if (busy_.load()) {
    painter.fillRect(frame, menu);
    // Only asks the worker to stop. Waiting for it here would block the window; its queued repaint
    // carries on with the new file.
    if (current_file_ != decoding_) cancel_.store(true);
    return;
  }
  painter.fillRect(frame.adjusted(kFrameMargin, kFrameMargin, -kFrameMargin, -kFrameMargin),
                   window);
  if (current_file_.empty()) return;
  const PictureKind kind = KindOf(current_file_);
  if (kind == PictureKind::kNone) {
    if (!pictures_.DrawFilePreview(current_file_, painter, frame))
      pictures_.DrawPictureFileFitted(current_file_, painter, frame);
    return;
  }
  if (ready_.load()) {
    std::unique_lock lock(picture_mutex_);
    if (decoded_for_ == current_file_) {
      painter.drawImage(frame.topLeft(), decoded_);
      return;
    }
    // Another file's picture: dropped, and this one's decoded on the next paint.
    decoded_ = QImage();
    decoded_for_.clear();
    ready_.store(false);
    frame_->update();
    return;
  }
  painter.fillRect(frame, menu);
  StartWorker(current_file_, kind == PictureKind::kJpeg, frame.size());
}

// Runs on the window's thread, with busy_ clear. The worker gets its own copies of path and size,
// as current_file_ may change while it decodes.
void CFilePreviewDlg::StartWorker(const std::string& path, bool jpeg, const QSize& area) {
  // The worker before has ended (busy is clear): its thread only needs joining.
  if (worker_.joinable()) worker_.join();
  cancel_.store(false);
  // Set before the thread starts; a quick worker could otherwise clear it first and leave it set
  // for good.
  busy_.store(true);
  decoding_ = path;
  try {
    worker_ = std::thread([this, path, jpeg, area] {
      QImage bitmap(area, QImage::Format_RGB32);
      bitmap.fill(Qt::white);
      FilePreviewPictures::Decoded decoded = pictures_.DecodePicture(path, jpeg, cancel_);
      if (!cancel_.load()) {
        // A picture without width or height leaves the frame white.
        const QRect target = FitPictureInto(
            decoded.picture.size(),
            QRect(QPoint(0, 0), area)
                .adjusted(kPictureInset, kPictureInset, -kPictureInset, -kPictureInset));
        if (!target.isEmpty()) {
          QPainter painter(&bitmap);
          painter.setRenderHint(QPainter::SmoothPixmapTransform);
          painter.drawImage(target, decoded.picture);
        }
      }
      {
        std::unique_lock lock(picture_mutex_);
        decoded_ = bitmap;
        // A cancelled decode is stored under no name, so it matches no chosen file, even if the
        // user has gone back to the same one.
        decoded_for_ = cancel_.load() ? std::string() : path;
      }
      const std::string report = std::move(decoded.report);
      // ready_ before busy_: a paint that finds busy_ clear must already see the result, or it
      // would start a second decode.
      ready_.store(true);
      busy_.store(false);
      // Widgets and message boxes belong to the window's thread, so the report and the repaint are
      // queued to it. A closing dialog gets neither.
      if (!closing_.load())
        QMetaObject::invokeMethod(
            this,
            [this, report] {
              if (!report.empty()) platform::ShowMessageBox(0, report, platform::kMbError);
              frame_->update();
            },
            Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    // No thread could be started: with busy_ clear again, a later paint can try once more.
    busy_.store(false);
    decoding_.clear();
  }
}

// closing_ is set first, so that a worker ending meanwhile queues nothing. The join then waits
// until a read under way returns. Calling it twice does no harm, as done() and the destructor do.
void CFilePreviewDlg::StopWorker() {
  closing_.store(true);
  cancel_.store(true);
  if (worker_.joinable()) worker_.join();
}

void CFilePreviewDlg::done(int result) {
  StopWorker();
  QFileDialog::done(result);
}
