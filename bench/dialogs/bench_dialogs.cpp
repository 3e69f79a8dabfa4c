// Opening a property dialog: built, laid out and painted. A double-click on a component must
// show its dialog within 50 ms (the valve configuration with ten full picture lists within
// 100 ms), or it feels slow.
#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "dialogs/picture_lists.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/testing/every_dialog.h"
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
  for (int k = 0; k < kPictureListKinds; ++k)
    SetPictureListSize(static_cast<PictureListKind>(k), kPictures);
  ParameterRecord record;
  CValveConfigDlg logic(record, "Valve", {kPictures, kPictures, kPictures, kPictures});
  for (auto _ : state) Open(logic);
}
BENCHMARK(BM_OpenValveWithFullPictureLists)->Unit(benchmark::kMillisecond);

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
