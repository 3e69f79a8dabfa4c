#include "app/test_hook/sheet_compare_hook_step.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/shell/main_frame.h"
#include "app/test_hook/test_hook.h"
#include "platform/qt/snapshot_compare.h"

namespace {

constexpr int kToleranceDivisor = 200;  // one pixel in 200, as the painter's picture tests
constexpr int kWaitMs = 5000;

void RunSheetCompareStep(CMainFrame* frame, const std::string& argument) {
  const size_t blank = argument.find(' ');
  if (blank == std::string::npos) {
    std::fprintf(stderr, "kestrane: compare_sheet needs <report> <png>\n");
    return;
  }
  const std::string report = argument.substr(0, blank);
  std::ofstream out(report);
  const QImage reference(QString::fromStdString(argument.substr(blank + 1)));
  auto* view = frame->findChild<QAbstractScrollArea*>("SheetView");
  if (reference.isNull() || view == nullptr) {
    out << "reference=none\n";
    return;
  }
  const int pixels = reference.width() * reference.height();
  // The sheet may still be painting its parts: the picture is taken again until it matches
  // within the painter tests' tolerance or the time is up, as a test waits on a condition.
  QImage part;
  int changed = pixels;
  bool fits = true;
  RunTestHookEventsUntil(
      [&] {
        const QImage shown = view->viewport()->grab().toImage();
        fits = shown.width() >= reference.width() && shown.height() >= reference.height();
        if (!fits) return true;
        part = shown.copy(0, 0, reference.width(), reference.height());
        changed = platform::qt::CountChangedPixels(part, reference);
        return changed <= pixels / kToleranceDivisor;
      },
      kWaitMs);
  if (!fits) {
    out << "reference=larger than the window\n";
    return;
  }
  out << "reference=" << reference.width() << 'x' << reference.height() << '\n'
      << "pixels=" << pixels << '\n'
      << "changed=" << changed << '\n';
  part.save(QString::fromStdString(report + ".png"), "PNG");
}

}  // namespace

void AddSheetCompareHookStep() { AddTestHookStep("compare_sheet", &RunSheetCompareStep); }
