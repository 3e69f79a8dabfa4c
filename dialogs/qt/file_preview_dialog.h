#pragma once
// The program's file dialog: Qt's own (non-native) file dialog with a panel under it that shows
// the chosen file's folder, size, date, three description lines and a picture. A circuit file
// shows its stored preview; JPEG and GIF pictures are decoded on a worker thread so that a large
// picture never stalls the dialog. One worker runs at a time; it shares four flags with the
// window and touches no widget: it draws into an image of its own and asks the window to
// repaint.

#include <QFileDialog>
#include <QImage>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class QLabel;
class QPainter;
class QRect;

// The picture services the panel draws with. Decoding runs on the worker thread; the drawing
// calls on the window's.
class FilePreviewPictures {
 public:
  virtual ~FilePreviewPictures() = default;
  struct Decoded {
    QImage picture;      // null when nothing could be decoded
    std::string report;  // a message for the user, shown by the window; empty for none
  };
  // Decodes a JPEG (ConvertJpegFile) or GIF (the GIF reader) picture; gives up early when
  // `cancel` is set.
  virtual Decoded DecodePicture(const std::string& path, bool jpeg,
                                const std::atomic<bool>& cancel) = 0;
  // Draws the file's stored preview into `frame`; false when it has none (DrawFilePreview).
  virtual bool DrawFilePreview(const std::string& path, QPainter& painter, const QRect& frame) = 0;
  // Draws the file as a picture fitted into `frame`; false when it is none (DrawPictureFileFitted).
  virtual bool DrawPictureFileFitted(const std::string& path, QPainter& painter,
                                     const QRect& frame) = 0;
};

// Qt's image readers in place of the image library; no stored-preview player yet, so circuit
// files show their texts and a blank frame.
class QtFilePreviewPictures : public FilePreviewPictures {
 public:
  Decoded DecodePicture(const std::string& path, bool jpeg,
                        const std::atomic<bool>& cancel) override;
  bool DrawFilePreview(const std::string& path, QPainter& painter, const QRect& frame) override;
  bool DrawPictureFileFitted(const std::string& path, QPainter& painter,
                             const QRect& frame) override;
};

// The services every new file dialog uses; null puts Qt's back. The caller keeps ownership.
void SetFilePreviewPictures(FilePreviewPictures* pictures);
// The code page the panel reads a file's folder and descriptions in: the program's language's.
void SetFilePreviewCodePage(int code_page);
FilePreviewPictures& CurrentFilePreviewPictures();

// Where a decoded picture lands in the frame: scaled to fit `area`, aspect kept, centred along
// the other axis. Empty for a picture without width or height.
QRect FitPictureInto(const QSize& picture, const QRect& area);

// Which panel text a static shows.
inline constexpr int kPreviewFolder = 1099;
inline constexpr int kPreviewSize = 1098;
inline constexpr int kPreviewDate = 1101;
inline constexpr int kPreviewDescription1 = 1100;
inline constexpr int kPreviewDescription2 = 1103;
inline constexpr int kPreviewDescription3 = 1105;
inline constexpr int kPreviewFrame = 1011;
inline constexpr int kPreviewFramePixels = 134;

class CFilePreviewDlg : public QFileDialog {
 public:
  // `default_extension` is added to a typed name without one.
  CFilePreviewDlg(bool open, const std::string& default_extension, const std::string& file_name,
                  QWidget* parent);
  // Waits for a running worker: its picture belongs to this dialog.
  ~CFilePreviewDlg() override;

  // The file the panel shows (the dialog's current file).
  const std::string& current_file() const { return current_file_; }
  // The panel's static `id` (kPreviewFolder ...), or null.
  QLabel* panel_text(int id) const;
  QWidget* picture_frame() const;
  bool decoding() const { return busy_.load(); }

  // Shows `path` in the panel as if the user had selected it.
  void ShowFile(const std::string& path);

 protected:
  void done(int result) override;
  void showEvent(QShowEvent* event) override;

 private:
  class Frame;
  friend class Frame;

  void BuildPanel();
  void ShowFileTexts();
  void PaintFrame(QPainter& painter, const QRect& frame);
  void StartWorker(const std::string& path, bool jpeg, const QSize& area);
  void StopWorker();
  void AllowEveryFileForStarDotStar();

  FilePreviewPictures& pictures_;
  Frame* frame_ = nullptr;
  QLabel* texts_[6] = {};
  std::string current_file_;
  std::string shown_texts_for_;  // the file the statics were last filled for

  // Shared with the worker. Only the worker clears busy and sets ready; the window sets cancel
  // and closing (and clears cancel when it starts a worker).
  std::atomic<bool> busy_{false};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> closing_{false};
  std::atomic<bool> ready_{false};
  std::mutex picture_mutex_;  // guards the two below
  QImage decoded_;            // the finished picture, 134 x 134
  std::string decoded_for_;   // whose it is
  std::string decoding_;      // the file the worker decodes (window thread only)
  std::thread worker_;
};
