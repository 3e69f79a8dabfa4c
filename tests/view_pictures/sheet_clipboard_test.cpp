// Copying the demo sheet and a picture to the clipboard, read back through QClipboard: the
// three formats, the bitmap's size, the text's line breaks, and an EMF of the drawing's records
// that a reader written from the format and emf2svg read.
#include "view/qt/sheet_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "demo_sheet_fixture.h"
#include "emf_records.h"
#include "sheets/sheet_extents.h"
#include "platform/qt/qimage_canvas.h"

namespace {

using SheetClipboardTest = view::testing::DemoSheetFixture;
using view::testing::kRow;

// Labels the demo shows.
const char* const kDemoLabels[] = {"1V1", "1S1", "K1", "S2"};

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

view::testing::EmfPicture ReadClipboardEmf() {
  const QByteArray emf = Clipboard().data("image/x-emf");
  return view::testing::ReadEmf(reinterpret_cast<const std::uint8_t*>(emf.constData()),
                                static_cast<std::size_t>(emf.size()));
}

// The whole demo copied: the metafile holds its drawing as lines, shapes and texts (no
// picture of it), its bounds are the copied part's pixels, no record lies wholly outside
// them, and its texts are the sheet's labels.
TEST_F(SheetClipboardTest, TheMetafileRecordsTheSheetsDrawing) {
  int x1, y1, x2, y2;
  ASSERT_EQ(GetSheetExtents(kRow, &x1, &y1, &x2, &y2, nullptr, false, false, true), 1);
  view::SheetClipboardRequest request;
  request.sheet_row = kRow;
  request.extent = {x1, y1, x2, y2};
  EXPECT_EQ(view::CopySheetToClipboard(request), 1);
  const view::testing::EmfPicture emf = ReadClipboardEmf();
  ASSERT_TRUE(emf.valid) << emf.why;
  EXPECT_EQ(emf.declared_bytes, static_cast<std::uint32_t>(Clipboard().data("image/x-emf").size()));
  EXPECT_EQ(emf.declared_records, emf.records.size());
  const int width = (x2 - x1) / 1024, height = (y2 - y1) / 1024;
  EXPECT_EQ(emf.bounds.left, 0);
  EXPECT_EQ(emf.bounds.top, 0);
  EXPECT_EQ(emf.bounds.right, width);
  EXPECT_EQ(emf.bounds.bottom, height);
  using namespace view::testing;
  EXPECT_EQ(emf.Count(kEmfStretchDibits) + emf.Count(kEmfBitBlt) + emf.Count(kEmfStretchBlt), 0u)
      << "the sheet went as a picture";
  // The demo's corner lines, its dashed frame, its dots and its arc.
  EXPECT_GT(emf.Count(kEmfLineTo) + emf.Count(kEmfPolyline), 1u);
  EXPECT_GT(emf.Count(kEmfRectangle), 0u);
  EXPECT_GT(emf.Count(kEmfEllipse), 1u);
  EXPECT_GT(emf.Count(kEmfArc), 0u);
  // Nothing is recorded where the copy shows nothing.
  int outside = 0;
  for (const EmfBox& box : emf.drawn)
    outside += box.right < 0 || box.bottom < 0 || box.left > width || box.top > height;
  EXPECT_EQ(outside, 0) << "of " << emf.drawn.size() << " drawing records";
  for (const char* label : kDemoLabels)
    EXPECT_NE(std::find(emf.texts.begin(), emf.texts.end(), label), emf.texts.end()) << label;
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
  EXPECT_NE(text.find("<text"), std::string::npos);  // the labels made it through as text
  EXPECT_NE(text.find("<path"), std::string::npos);  // and the lines as lines
  std::remove(in.c_str());
  std::remove(out.c_str());
}

}  // namespace
