#pragma once
// The progress window of printing and image export (dialog 155): the document's name and two
// of the sheet's texts, a progress bar and Cancel. While it is up, `PrintAbortProc` lets it
// paint and take keys and left-button clicks; every other input, and every other window's
// painting (a job holds the drawing state), waits until the job ends.

#include <QDialog>
#include <cstdint>
#include <string>

#include "view/tiff_export.h"

class QProgressBar;

inline constexpr int kProgressDialogId = 155;
// The captions of the job's window: printing, and the TIFF export (message texts).
inline constexpr int kPrintingCaptionText = 633;
inline constexpr int kTiffExportCaptionText = 653;

class CProgressDlg : public QDialog, public view::OutputProgress {
 public:
  // Shows the document's name and the sheet's first two texts under message text
  // `caption_text`, and is the job's progress window (PrintAbortProc's) until it goes.
  CProgressDlg(QWidget* parent, int caption_text, const std::string& document, int sheet);
  ~CProgressDlg() override;

  bool Cancelled() const { return cancelled_; }
  // OutputProgress
  void SetRange(std::int64_t count) override;
  void SetPosition(std::int64_t position) override;
  bool KeepGoing() override;
  // Advances the bar by `delta` steps.
  void Step(std::int64_t delta);

 protected:
  void reject() override;  // Cancel, Escape and the close box

 private:
  QProgressBar* bar_ = nullptr;
  std::int64_t range_ = 0, position_ = 0;
  bool cancelled_ = false;
  int calls_ = 0;
};

// The painter's callback while a job runs: 1 to go on, 0 once Cancel was pressed. Without a
// progress window, 1. Every tenth call advances the bar by ten.
int PrintAbortProc();
