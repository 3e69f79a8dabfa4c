// Copying the demo sheet and a picture to the clipboard, read back through QClipboard: the
// three formats, the bitmap's size, the text's line breaks, and an EMF that emf2svg reads.
#include "view/qt/sheet_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "demo_sheet_fixture.h"
#include "platform/qt/qimage_canvas.h"

namespace {

using SheetClipboardTest = view::testing::DemoSheetFixture;
using view::testing::kRow;

const QMimeData& Clipboard() { return *QGuiApplication::clipboard()->mimeData(); }

void Mark() {
  auto* data = new QMimeData;
  data->setText("before");
  QGuiApplication::clipboard()->setMimeData(data);
}

TEST_F(SheetClipboardTest, TheSheetGoesAsMetafileBitmapAndText) {
  Mark();
  view::SheetClipboardRequest request;
  request.sheet_row = kRow;
  request.extent = {0, 0, 10 * 1024, 5 * 1024};
  request.has_text = true;
  request.text = "a|b\xE9";
  EXPECT_EQ(view::CopySheetToClipboard(request), 1);
  const QMimeData& data = Clipboard();
  EXPECT_TRUE(data.hasFormat("image/x-emf"));
  EXPECT_TRUE(data.hasFormat("image/png"));
  EXPECT_EQ(data.text().toStdString(), "a\nb\xC3\xA9");
  const QImage png = QImage::fromData(data.data("image/png"), "PNG");
  EXPECT_EQ(png.width(), 11);
  EXPECT_EQ(png.height(), 6);
  EXPECT_EQ(GetPaintState().drawing, nullptr);

  // Two texts selected: no text; everything hidden: the clipboard stays as it was.
  request.has_text = false;
  view::CopySheetToClipboard(request);
  EXPECT_FALSE(Clipboard().hasText());
  Mark();
  request.extent = {0, 0, -1, -1};
  view::CopySheetToClipboard(request);
  EXPECT_EQ(Clipboard().text(), "before");
}

std::uint32_t Read32(const QByteArray& bytes, qsizetype at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

// The metafile's one bitmap record holds the PNG's pixels: 24-bit rows, bottom-up, each padded
// to four bytes (203 pixels: 609 bytes and 3 of padding).
TEST_F(SheetClipboardTest, TheMetafileHoldsTheBitmapsPixels) {
  view::SheetClipboardRequest request;
  request.sheet_row = kRow;
  request.extent = {0, 0, 202 * 1024, 300 * 1024};
  EXPECT_EQ(view::CopySheetToClipboard(request), 1);
  const QByteArray emf = Clipboard().data("image/x-emf");
  const QImage png = QImage::fromData(Clipboard().data("image/png"), "PNG");
  ASSERT_EQ(png.size(), QSize(203, 301));
  constexpr qsizetype kRecord = 88;  // after the header record
  ASSERT_GT(emf.size(), kRecord + 80);
  EXPECT_EQ(Read32(emf, 0), 1u);
  EXPECT_EQ(Read32(emf, 48), static_cast<std::uint32_t>(emf.size()));
  EXPECT_EQ(Read32(emf, kRecord), 81u);  // EMR_STRETCHDIBITS
  const std::uint32_t bmi = Read32(emf, kRecord + 48), bits = Read32(emf, kRecord + 56);
  EXPECT_EQ(Read32(emf, kRecord + 52), 44u);  // the info header and one empty colour entry
  EXPECT_EQ(Read32(emf, kRecord + bmi + 4), 203u);
  EXPECT_EQ(Read32(emf, kRecord + bmi + 8), 301u);
  constexpr int kStride = 612;
  ASSERT_EQ(Read32(emf, kRecord + 60), static_cast<std::uint32_t>(kStride * 301));
  int differing = 0, dark = 0;
  for (int y = 0; y < png.height(); ++y) {
    const qsizetype row = kRecord + bits + qsizetype{kStride} * (png.height() - 1 - y);
    for (int x = 0; x < png.width(); ++x) {
      const QRgb p = png.pixel(x, y);
      differing += static_cast<std::uint8_t>(emf[row + 3 * x]) != qBlue(p) ||
                   static_cast<std::uint8_t>(emf[row + 3 * x + 1]) != qGreen(p) ||
                   static_cast<std::uint8_t>(emf[row + 3 * x + 2]) != qRed(p);
      dark += qGray(p) < 128;
    }
    for (int pad = 609; pad < kStride; ++pad) differing += emf[row + pad] != 0;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(dark, 0) << "the part holds none of the sheet";
}

TEST_F(SheetClipboardTest, APictureWindowGivesAPngOnly) {
  platform::qt::QImageCanvas picture(30, 20);
  picture.FillRect({0, 0, 30, 20}, 0x0000FF);
  view::SheetClipboardRequest request;
  request.picture = &picture;
  view::CopySheetToClipboard(request);
  const QMimeData& data = Clipboard();
  EXPECT_EQ(data.formats(), QStringList{"image/png"});
  const QImage png = QImage::fromData(data.data("image/png"), "PNG");
  EXPECT_EQ(png.size(), QSize(31, 21));
  EXPECT_EQ(png.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);  // red, as 0x00BBGGRR 0x0000FF is
}

TEST_F(SheetClipboardTest, Emf2svgReadsTheMetafile) {
  if (std::system("command -v emf2svg-conv >/dev/null") != 0)
    GTEST_SKIP() << "emf2svg-conv is not installed";
  view::SheetClipboardRequest request;
  request.sheet_row = kRow;
  request.extent = {0, 0, 200 * 1024, 100 * 1024};
  view::CopySheetToClipboard(request);
  const QByteArray emf = Clipboard().data("image/x-emf");
  ASSERT_FALSE(emf.isEmpty());
  const std::string in = "/tmp/kestrane_clip_" + std::to_string(::getpid()) + ".emf";
  const std::string out = in + ".svg";
  std::ofstream(in, std::ios::binary).write(emf.constData(), emf.size());
  const std::string command = "emf2svg-conv -i " + in + " -o " + out + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream svg(out);
  const std::string text((std::istreambuf_iterator<char>(svg)), {});
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("image"), std::string::npos);  // the bitmap made it through
  std::remove(in.c_str());
  std::remove(out.c_str());
}

}  // namespace
