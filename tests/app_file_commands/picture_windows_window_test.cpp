// Picture windows in the real program, in-process on the offscreen platform: File > Open of a
// GIF, a JPEG, a BMP and a placeable WMF made here gives four picture windows, each painted as
// its picture's pixels; a workspace written then reopens the GIF's window after it closed.
#include <gif_lib.h>

#include <QColor>
#include <QImage>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "app/file_commands/file_commands.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/session/workspace_file.h"
#include "app/program/sheet_view.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/dib_format.h"
#include "view/metafile_format.h"

namespace {

using PictureWindowsTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::PixelOf;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;

// Every picture: 64 x 48 pixels, its left half red, its right half blue.
constexpr int kWidth = 64, kHeight = 48;
const QColor kLeft(220, 30, 30), kRight(30, 30, 220);

QImage HalvesImage() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) image.setPixelColor(x, y, x < kWidth / 2 ? kLeft : kRight);
  return image;
}

bool WriteHalvesGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (gif == nullptr) return false;
  GifColorType colors[2] = {
      {static_cast<GifByteType>(kLeft.red()), static_cast<GifByteType>(kLeft.green()),
       static_cast<GifByteType>(kLeft.blue())},
      {static_cast<GifByteType>(kRight.red()), static_cast<GifByteType>(kRight.green()),
       static_cast<GifByteType>(kRight.blue())}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  bool ok = EGifPutScreenDesc(gif, kWidth, kHeight, 1, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(kWidth);
  for (int x = 0; x < kWidth; ++x) row[x] = x < kWidth / 2 ? 0 : 1;
  for (int y = 0; ok && y < kHeight; ++y) ok = EGifPutLine(gif, row.data(), kWidth) == GIF_OK;
  GifFreeMapObject(map);
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// A placeable metafile of one bitmap copy, 72 units to the inch: one unit a pixel.
bool WriteHalvesWmf(const std::string& path) {
  const std::string bmp = path + ".bmp";
  if (!HalvesImage()
           .convertToFormat(QImage::Format_RGB888)
           .save(QString::fromStdString(bmp), "BMP"))
    return false;
  view::DibData dib;
  std::string error;
  if (!view::ReadBmpFile(bmp, 0, &dib, &error)) return false;
  const std::vector<std::uint8_t> wmf =
      view::AddPlaceableHeader(view::WriteBitmapMetafile(dib), {0, 0, kWidth, kHeight}, 72);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(wmf.data(), 1, wmf.size(), f) == wmf.size();
  return std::fclose(f) == 0 && written;
}

bool Near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The view shows the picture's two halves at their place; its PNG is kept as `name`.png.
void ExpectHalves(SheetView* view, const std::string& name, int tolerance) {
  const QImage shot = view->viewport()->grab().toImage();
  shot.save(QString(KESTRANE_TEST_OUTPUT) + "/picture_window_" + QString::fromStdString(name) +
            ".png");
  // Inside each half, away from the edge between them.
  for (const auto& [x, y, colour] : {std::tuple{8, 8, kLeft}, std::tuple{24, 40, kLeft},
                                     std::tuple{40, 8, kRight}, std::tuple{56, 40, kRight}}) {
    const QPoint at = PixelOf(view, x * 1024, y * 1024);
    const QColor seen = shot.pixelColor(at);
    EXPECT_TRUE(Near(seen, colour, tolerance))
        << name << " (" << x << ", " << y << ") is " << seen.name().toStdString() << ", not "
        << colour.name().toStdString();
  }
}

TEST_F(PictureWindowsTest, OpenOfEachPictureKindShowsItsPixels) {
  const std::string work = (scratch_ / "work").string();
  struct Case {
    std::string file;
    int kind_word;
    int tolerance;  // JPEG's blocks blur the colours a little
  };
  const std::vector<Case> cases = {{work + "/halves.gif", 1, 0},
                                   {work + "/halves.jpg", 1, 24},
                                   {work + "/halves.bmp", 1, 0},
                                   {work + "/halves.wmf", 2, 0}};
  ASSERT_TRUE(WriteHalvesGif(cases[0].file));
  ASSERT_TRUE(HalvesImage().save(QString::fromStdString(cases[1].file), "JPG", 95));
  ASSERT_TRUE(HalvesImage()
                  .convertToFormat(QImage::Format_RGB888)
                  .save(QString::fromStdString(cases[2].file), "BMP"));
  ASSERT_TRUE(WriteHalvesWmf(cases[3].file));

  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CKestraneApp& app = *app_;
  CMainFrame& frame = *app.MainFrame();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);

  int windows = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs.names = {c.file};
    ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
    ++windows;
    ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == windows; }, kGuiWaitMilliseconds));
    const int row = FindSheetByName(c.file.c_str());
    ASSERT_GT(row, 0);
    ASSERT_EQ(GetSheetRow(row)->type, kSheetPicture);
    EXPECT_EQ(GetSheetRow(row)->picture_kind, c.kind_word);
    SheetView* view = ShownView(frame, row);
    ASSERT_NE(view, nullptr);
    ExpectHalves(view, c.file.substr(c.file.rfind('/') + 1), c.tolerance);
  }

  // The workspace names the GIF's window: closed, it comes back from there.
  ASSERT_EQ(WriteWorkspace("pictures"), 1);
  const int gif_row = FindSheetByName(cases[0].file.c_str());
  ASSERT_NE(CloseSheetWindow(gif_row), 0);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return SubWindows(app) == windows - 1; }, kGuiWaitMilliseconds));
  ASSERT_LE(FindSheetByName(cases[0].file.c_str()), 0);
  OpenWorkspace(nullptr, "pictures", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(app) == windows; }, kGuiWaitMilliseconds));
  const int reopened = FindSheetByName(cases[0].file.c_str());
  ASSERT_GT(reopened, 0);
  EXPECT_EQ(GetSheetRow(reopened)->type, kSheetPicture);
  SheetView* view = ShownView(frame, reopened);
  ASSERT_NE(view, nullptr);
  ExpectHalves(view, "reopened.gif", 0);

  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app.ExitInstance();
}

}  // namespace
