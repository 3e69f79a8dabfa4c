// Opening a property dialog: built, laid out and painted. A double-click on a component must
// show its dialog within 50 ms (the valve configuration with ten full picture lists within
// 100 ms), or it feels slow.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/picture_lists.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/file_preview_dialog.h"
#include "dialogs/qt/preview_popup.h"
#include "dialogs/qt/symbol_combo_box.h"
#include "dialogs/testing/every_dialog.h"
#include "dialogs/window_list_dialog.h"
#include "units/unit_settings.h"

namespace {

void Open(DialogLogic& logic) {
  CTableDialog dialog(logic, nullptr);
  dialog.Initialize();
  QPixmap picture = dialog.grab();
  benchmark::DoNotOptimize(picture);
}

void BM_OpenEveryDialog(benchmark::State& state) {
  EveryDialog every;
  DialogLogic& logic = *every.dialogs()[static_cast<size_t>(state.range(0))];
  state.SetLabel(std::to_string(logic.Template().id));
  for (auto _ : state) Open(logic);
}
BENCHMARK(BM_OpenEveryDialog)->DenseRange(0, 34)->Unit(benchmark::kMillisecond);

void BM_OpenValveWithFullPictureLists(benchmark::State& state) {
  constexpr int kPictures = 64;
  // Every entry a named component with a preview to draw.
  for (int k = 0; k < kPictureListKinds; ++k)
    SetPictureListNames(static_cast<PictureListKind>(k),
                        std::vector<std::string>(kPictures, "V_C" + std::to_string(k)));
  SetSymbolPreviewPainter([](const std::string&, QPainter& painter, const QRect& target) {
    painter.drawRect(target.adjusted(2, 2, -3, -3));
    painter.drawLine(target.topLeft(), target.bottomRight());
    return true;
  });
  ParameterRecord record;
  CValveConfigDlg logic(record, "Valve", {kPictures, kPictures, kPictures, kPictures});
  for (auto _ : state) Open(logic);
}
BENCHMARK(BM_OpenValveWithFullPictureLists)->Unit(benchmark::kMillisecond);

// The file dialog with its panel, on a folder of a few hundred files, showing one.
void BM_OpenFilePreviewDialog(benchmark::State& state) {
  for (auto _ : state) {
    CFilePreviewDlg dialog(true, "ct", std::string(), nullptr);
    dialog.setDirectory(QDir::tempPath());
    dialog.ShowFile("/tmp/none.ct");
    QPixmap picture = dialog.grab();
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(BM_OpenFilePreviewDialog)->Unit(benchmark::kMillisecond);

// The library menu's popup moving from a small preview to a large one and back.
void BM_ShowPreviewPopup(benchmark::State& state) {
  CPreviewPopup popup({});
  popup.CreatePopup();
  std::vector<unsigned char> small(300, 1), large(3000, 1);
  for (auto _ : state) {
    popup.ShowMetafile(large.data(), large.size(), 8, 40);
    QPixmap picture = popup.grab();
    popup.ShowMetafile(small.data(), small.size(), 8, 40);
    benchmark::DoNotOptimize(picture);
  }
  popup.HidePopup();
}
BENCHMARK(BM_ShowPreviewPopup)->Unit(benchmark::kMillisecond);

// The window list over as many sheet windows as the sheet table holds (127), listed anew in the
// dialog's window as after each Close: under 2 ms.
class ManyWindows final : public WindowListSource {
 public:
  std::vector<ListedWindow> Windows() override {
    std::vector<ListedWindow> windows;
    for (int i = 0; i < 127; ++i)
      windows.push_back(
          {"/home/user/circuits/plant section " + std::to_string(i) + ".ct", i % 9 == 0});
    return windows;
  }
  bool CanActivate() override { return true; }
  void Activate(int) override {}
  void ToggleMinimised(int) override {}
  void Close(int) override {}
  bool PaintPreview(int, platform::Canvas&, platform::Size) override { return false; }
};

void BM_ListWindows127(benchmark::State& state) {
  ManyWindows source;
  CWindowListDlg logic(source);
  CTableDialog dialog(logic, nullptr);
  dialog.Initialize();
  for (auto _ : state) benchmark::DoNotOptimize(logic.FillWindowList(dialog));
}
BENCHMARK(BM_ListWindows127)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The unit digits go to a file of the benchmark's own, never the user's settings.
  SetUnitSettingsStore({"/tmp/kestrane-bench-dialogs.ini", "Kestrane"});
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
