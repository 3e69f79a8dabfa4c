// A new user's output from the demo circuit in the real program, through the menus: File >
// Print to the PDF file (pdfinfo: one A4 page; pdftoppm at 100 dpi: the sheet as the painter
// prints it at 100 dpi), Edit > Copy (the clipboard holds the metafile and the bitmap) and
// File > TIFF export at 300 dpi (tiffinfo: the size, RGB, 300 dpi and the description). Then
// pictures, in a program tree of the user's own: File > Open of a GIF, a JPEG, a BMP and a
// metafile in the file dialog, whose panel shows the saved circuit's preview; a workspace
// bringing the GIF's window back; and the TIFF export naming the image library once it has
// been moved away.
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/session/workspace_file.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "dialogs/print_sheet_dlg.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/file_preview_dialog.h"
#include "dialogs/tiff_export_dialog.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/qt/snapshot_compare.h"
#include "platform/testing/scripted_message_box.h"
#include "core/message_texts.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/halves_pictures.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/paint_state_hold.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/progress_dialog.h"
#include "view/view_placement.h"
#include "sheets/sheet_window.h"
#include "view/sheet_painter.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::Click;
using program_window_test::ExpectHalves;
using program_window_test::HalvesPicture;
using program_window_test::MenuEntry;
using program_window_test::NearColour;
using program_window_test::PixelOf;
using program_window_test::ScriptedDialogs;
using program_window_test::ShownView;
using program_window_test::SubWindows;
using program_window_test::Trigger;
using program_window_test::WriteHalvesPictures;

const std::string kOutput = KESTRANE_TEST_OUTPUT;
// Labels the demo shows, which a copy of its page carries as text.
const char* const kDemoLabels[] = {"1S1", "S2", "K1", "H1"};

// What `command` printed; empty when it could not be run.
std::string RunTool(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  pclose(pipe);
  return out;
}

bool Has(const std::string& tool) { return !RunTool("command -v " + tool).empty(); }

class NewUserOutputTest : public program_window_test::ProgramDialogTest {
 protected:
  // The program's own tree as a user installs it, in `tree`: every folder of the build's
  // tree linked, bin/ a folder of the user's own with each of the build's programs and
  // libraries linked in it, so that one of them can be moved away. The program's path.
  std::string InstallProgramTree(const fs::path& tree) {
    const fs::path build = KESTRANE_BUILD_ROOT;
    fs::create_directories(tree / "bin");
    for (const fs::directory_entry& entry : fs::directory_iterator(build))
      if (entry.path().filename() != "bin")
        fs::create_directory_symlink(entry.path(), tree / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(build / "bin"))
      fs::create_symlink(entry.path(), tree / "bin" / entry.path().filename());
    return (tree / "bin" / "kestrane").string();
  }

  // Plays the user of the file dialog the next command shows: waits for it, then runs `answer`
  // on it (which ends it).
  void WhenFileDialogShows(std::function<void(CFilePreviewDlg&)> answer) {
    shown_ = false;
    QTimer::singleShot(0, [this, answer] {
      WAIT_UNTIL(dynamic_cast<CFilePreviewDlg*>(QApplication::activeModalWidget()) != nullptr);
      shown_ = true;
      answer(*dynamic_cast<CFilePreviewDlg*>(QApplication::activeModalWidget()));
    });
  }
};

// Chooses `path` in the file dialog as a user's click in its list does, waits until the panel
// shows it, and takes it.
void ChooseFile(CFilePreviewDlg& dialog, const std::string& path) {
  dialog.selectFile(QString::fromStdString(path));
  dialog.ShowFile(path);
  WAIT_EQ(dialog.current_file(), path);
  static_cast<QDialog&>(dialog).accept();  // public as a dialog
}

int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

constexpr int kToleranceDivisor = 200;  // one pixel in 200, as the painter's picture tests

// The sheet `row` as the painter prints it at 100 dpi (mode 0, one unit a 1/1024 of a pixel,
// print line widths at 100 dpi), from the corner of a white page of `size` pixels.
QImage PrintedAt100Dpi(int row, const QSize& size) {
  platform::qt::QImageCanvas canvas(size.width(), size.height());
  canvas.FillRect({0, 0, size.width(), size.height()}, platform::kColorWhite);
  view::PaintStateHold hold;
  ResetPaintState();
  SetDrawTarget(kDrawTargetOther);
  PaintState& state = GetPaintState();
  state.drawing = &canvas;
  state.printing = true;
  state.units_per_pixel = 1024;
  GetSymbolPaintOptions().print_min_width = 1;
  GetSymbolPaintOptions().print_width_factor = 1;
  PaintSheetLayers(row, 0, 0, 0, 0, kPaintModePrint);
  return canvas.image().copy();
}

// The smallest rectangle holding every dark pixel of `image`; empty when none is.
QRect InkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Black where `image` is dark, white elsewhere: the PDF's page is drawn at 600 dpi and
// shrunk, so its edges are grey where the painter's are not.
QImage Ink(const QImage& image) {
  QImage ink(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ink.setPixel(x, y, qGray(image.pixel(x, y)) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return ink;
}

// The permissions a new file gets under the umask 022 the test sets: rw-r--r--.
constexpr fs::perms kNewFilePermissions =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

TEST_F(NewUserOutputTest, PrintCopyAndTiffExportOfTheDemo) {
  setenv("CUPS_SERVER", "/nonexistent", 1);  // no printers: the PDF file
  const mode_t user_mask = ::umask(022);
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  const fs::path work = scratch_ / "work";

  // File > Print, answered "PDF file" (600 dpi, A4) and named.
  const std::string pdf = (work / "demo_print.pdf").string();
  files.names.push_back(pdf);
  WhenDialogShows([](CTableDialog& dialog) {
    auto* printers = qobject_cast<QComboBox*>(dialog.control(kPrintPrinterCombo));
    ASSERT_NE(printers, nullptr);
    printers->setCurrentIndex(printers->findText("PDF file"));
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/print_dialog.png")));
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdPrint), names::kCmdPrint));
  EXPECT_TRUE(shown_);
  ASSERT_TRUE(fs::exists(pdf));
  if (Has("pdfinfo")) {
    const std::string info = RunTool("pdfinfo '" + pdf + "'");
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 1) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  }
  // A vector page: small, and its labels are words a reader finds.
  EXPECT_LT(fs::file_size(pdf), 200u * 1024u);
  if (Has("pdftotext")) {
    const std::string words = RunTool("pdftotext '" + pdf + "' -");
    for (const char* label : kDemoLabels)
      EXPECT_NE(words.find(label), std::string::npos) << label << " is not in\n" << words;
  }
  if (Has("pdftoppm")) {
    // The page at 100 dpi is the sheet as the painter prints it at 100 dpi from the page's
    // printable corner (the PDF's page is printable to its edges), within the painter tests'
    // tolerance: dark and light taken apart, each way.
    const std::string page = (work / "page").string();
    RunTool("pdftoppm -r 100 -png -singlefile '" + pdf + "' '" + page + "'");
    const QImage printed(QString::fromStdString(page + ".png"));
    ASSERT_FALSE(printed.isNull());
    EXPECT_NEAR(printed.width(), 827, 1);
    EXPECT_NEAR(printed.height(), 1169, 1);
    printed.save(QString::fromStdString(kOutput + "/demo_print_page.png"));
    const QImage painted = PrintedAt100Dpi(sheet->SheetNumber(), printed.size());
    painted.save(QString::fromStdString(kOutput + "/demo_print_expected.png"));
    // Over the part of the page that either has ink on, so that white paper counts for
    // nothing.
    const QRect inked = InkBounds(printed).united(InkBounds(painted));
    const QImage printed_ink = Ink(printed.copy(inked)), painted_ink = Ink(painted.copy(inked));
    const int tolerance = inked.width() * inked.height() / kToleranceDivisor;
    EXPECT_GT(DarkPixels(painted_ink), 500) << "the painter drew no sheet";
    EXPECT_LE(platform::qt::CountChangedPixels(printed_ink, painted_ink), tolerance)
        << "printed where the sheet has nothing";
    EXPECT_LE(platform::qt::CountChangedPixels(painted_ink, printed_ink), tolerance)
        << "the sheet is missing from the page";
  }

  // Edit > Copy: the metafile and the bitmap for other programs.
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdCopy), names::kCmdCopy));
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasFormat("image/x-emf"));
  EXPECT_TRUE(copied->hasFormat("image/png"));

  // File > TIFF export at 300 dpi. The sheet's first text is a symbol text: the image is
  // described in the program's language (English).
  GetSheetTable().rows[sheet->SheetNumber()].descriptions[0] = "Rechteck";
  const std::string tiff = (work / "demo.tif").string();
  files.names.push_back(tiff);
  WhenDialogShows([](CTableDialog& dialog) {
    // One choice a row: a dialog a screen holds.
    EXPECT_LT(dialog.width(), 700);
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kOutput + "/tiff_dialog.png")));
    // A value of one's own: the arrows step it and stop at 50 and 600.
    QTest::mouseClick(dialog.control(kTiffCustom), Qt::LeftButton, {},
                      QPoint(6, dialog.control(kTiffCustom)->height() / 2));
    QWidget* spin = dialog.control(kTiffResolutionSpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->isEnabled());
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(kTiffResolutionEdit));
    ASSERT_NE(edit, nullptr);
    struct Step {
      const char* typed;
      const char* arrow;
      const char* after;
    };
    for (const Step& step : {Step{"599", "up", "600"}, Step{"51", "down", "50"}}) {
      edit->setText(step.typed);
      auto* arrow = spin->findChild<QToolButton*>(step.arrow);
      ASSERT_NE(arrow, nullptr);
      QTest::mouseClick(arrow, Qt::LeftButton);
      QTest::mouseClick(arrow, Qt::LeftButton);
      EXPECT_EQ(edit->text().toStdString(), step.after) << step.arrow;
    }
    QWidget* preset = dialog.control(kTiffPreset300);
    QTest::mouseClick(preset, Qt::LeftButton, {}, QPoint(6, preset->height() / 2));
    EXPECT_FALSE(spin->isEnabled());
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  // The progress window while the image is written names the export, not printing.
  QString progress_caption;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* progress = dynamic_cast<CProgressDlg*>(window); progress && progress->isVisible())
        progress_caption = progress->windowTitle();
  });
  watch.start(0);
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdTiffExport), names::kCmdTiffExport));
  watch.stop();
  EXPECT_TRUE(shown_);
  EXPECT_EQ(progress_caption.toStdString(), GetMessageText(kTiffExportCaptionText));
  SetFileCommandServices(program);
  ASSERT_TRUE(fs::exists(tiff));
  if (Has("tiffinfo")) {
    const std::string info = RunTool("tiffinfo '" + tiff + "'");
    EXPECT_NE(info.find("Resolution: 300, 300 pixels/inch"), std::string::npos) << info;
    EXPECT_NE(info.find("Photometric Interpretation: RGB color"), std::string::npos) << info;
    EXPECT_NE(info.find("Image Width:"), std::string::npos) << info;
    EXPECT_NE(info.find("ImageDescription: Rectangle"), std::string::npos) << info;
  }
  // Every exported file is the user's to share as any new file is: the TIFF image as the PDF.
  EXPECT_EQ(fs::status(pdf).permissions(), kNewFilePermissions);
  EXPECT_EQ(fs::status(tiff).permissions(), kNewFilePermissions);
  ::umask(user_mask);
  unsetenv("CUPS_SERVER");
}

// A picture document (a window drawn from its bitmap) printed with margins of 10 and 5 mm,
// then exported as a TIFF image at 100 dpi: the picture sits on the same margins in the image
// (39 and 19 pixels in), as on paper.
TEST_F(NewUserOutputTest, AnExportedPictureSitsOnThePrintMargins) {
  setenv("CUPS_SERVER", "/nonexistent", 1);  // no printers: the PDF file
  SheetView* sheet = StartOnDemo();
  ASSERT_NE(sheet, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  const fs::path work = scratch_ / "work";
  fs::create_directories(work);
  // The window's document draws through its bitmap: a black 200 x 100 block at its corner.
  CKestraneDoc& document = *sheet->GetDocument();
  SheetWindowInfo words;
  document.CopyDocumentWords(words);
  words.placement |= kDocBackBuffer;
  document.TakeDocumentWords(words);
  ASSERT_NE(document.BackBuffer(), nullptr);
  document.BackBuffer()->FillRect({0, 0, 200, 100}, platform::kColorBlack);

  ScriptedDialogs files(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&files);
  files.names.push_back((work / "picture.pdf").string());
  WhenDialogShows([](CTableDialog& dialog) {
    auto* printers = qobject_cast<QComboBox*>(dialog.control(kPrintPrinterCombo));
    ASSERT_NE(printers, nullptr);
    printers->setCurrentIndex(printers->findText("PDF file"));
    for (const auto& [id, millimetres] : {std::pair{kPrintLeftEdit, "10"}, {kPrintTopEdit, "5"}}) {
      auto* edit = qobject_cast<QLineEdit*>(dialog.control(id));
      ASSERT_NE(edit, nullptr);
      edit->selectAll();
      QTest::keyClicks(edit, millimetres);
    }
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdPrint), names::kCmdPrint));
  EXPECT_TRUE(shown_);

  const std::string tiff = (work / "picture.tif").string();
  files.names.push_back(tiff);
  WhenDialogShows([](CTableDialog& dialog) {
    QWidget* preset = dialog.control(kTiffPreset100);
    QTest::mouseClick(preset, Qt::LeftButton, {}, QPoint(6, preset->height() / 2));
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdTiffExport), names::kCmdTiffExport));
  EXPECT_TRUE(shown_);
  SetFileCommandServices(program);
  ASSERT_TRUE(fs::exists(tiff));
  // Pillow: the box of the image's dark pixels.
  const std::string read = RunTool(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; "
      "im = Image.open(sys.argv[1]).convert('L'); "
      "print(im.point(lambda v: 255 if v < 128 else 0).getbbox())\" '" +
      tiff + "'");
  EXPECT_EQ(read, "(39, 19, 239, 119)\n");
  unsetenv("CUPS_SERVER");
}

TEST_F(NewUserOutputTest, PictureWindowsPreviewsAndAMissingImageLibrary) {
  const std::string program = InstallProgramTree(scratch_ / "install");
  const fs::path work = scratch_ / "work";
  const std::vector<HalvesPicture> pictures = WriteHalvesPictures(work.string());
  ASSERT_EQ(pictures.size(), 4u);
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}, program));
  CMainFrame& frame = *app_->MainFrame();
  InstallQtDialogRunner([&frame]() -> QWidget* { return &frame; });
  ASSERT_NE(ShownView(frame, FindSheetByName(demo.c_str())), nullptr);

  // File > Save stores the sheet's preview: the Open dialog's panel shows it for the circuit.
  ASSERT_TRUE(Click(frame, names::kCmdSave));
  bool preview_shown = false;
  WhenFileDialogShows([&](CFilePreviewDlg& dialog) {
    dialog.ShowFile(demo);
    WAIT_EQ(dialog.current_file(), demo);
    // A blank frame is the window colour only; the preview puts the sheet's lines in it.
    preview_shown =
        QTest::qWaitFor([&] { return DarkPixels(dialog.picture_frame()->grab().toImage()) > 20; },
                        kGuiWaitMilliseconds);
    EXPECT_TRUE(dialog.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/open_dialog_preview.png"));
    ChooseFile(dialog, pictures[0].file);
  });
  int windows = 1;
  for (const HalvesPicture& picture : pictures) {
    SCOPED_TRACE(picture.file);
    if (windows > 1)
      WhenFileDialogShows([&](CFilePreviewDlg& dialog) { ChooseFile(dialog, picture.file); });
    ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
    ++windows;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return SubWindows(*app_) == windows; }, kGuiWaitMilliseconds));
    EXPECT_TRUE(shown_);
    const int row = FindSheetByName(picture.file.c_str());
    ASSERT_GT(row, 0);
    ASSERT_EQ(GetSheetRow(row)->type, kSheetPicture);
    EXPECT_EQ(GetSheetRow(row)->picture_kind, picture.kind_word);
    SheetView* view = ShownView(frame, row);
    ASSERT_NE(view, nullptr);
    ExpectHalves(view, KESTRANE_TEST_OUTPUT, "user_" + fs::path(picture.file).filename().string(),
                 picture.tolerance);
  }
  EXPECT_TRUE(preview_shown) << "the saved circuit's preview is not in the panel";

  // A workspace naming the GIF's window brings it back once it was closed.
  ASSERT_EQ(WriteWorkspace("pictures"), 1);
  const std::string& gif = pictures[0].file;
  ASSERT_NE(CloseSheetWindow(FindSheetByName(gif.c_str())), 0);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return SubWindows(*app_) == windows - 1; }, kGuiWaitMilliseconds));
  OpenWorkspace(nullptr, "pictures", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(*app_) == windows; }, kGuiWaitMilliseconds));
  const int reopened = FindSheetByName(gif.c_str());
  ASSERT_GT(reopened, 0);
  SheetView* view = ShownView(frame, reopened);
  ASSERT_NE(view, nullptr);
  ExpectHalves(view, KESTRANE_TEST_OUTPUT, "user_reopened.gif", 0);

  // The image library moved out of the program's bin/: the TIFF export of the demo names
  // where it was looked for, and writes nothing.
  const fs::path library = scratch_ / "install" / "bin" / "libmarrowind.so";
  ASSERT_TRUE(fs::is_symlink(library));
  fs::rename(library, scratch_ / "libmarrowind.so.moved");
  ASSERT_NE(ShownView(frame, FindSheetByName(demo.c_str())), nullptr);
  const std::string tiff = (work / "demo.tif").string();
  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService installed(&boxes);
  // The file dialog, then the resolution dialog: each answered once it is the modal one.
  QTimer answer;
  bool resolution_shown = false;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* files = dynamic_cast<CFilePreviewDlg*>(modal); files && files->isVisible()) {
      ChooseFile(*files, tiff);
    } else if (auto* dialog = dynamic_cast<CTableDialog*>(modal); dialog && !resolution_shown) {
      resolution_shown = true;
      QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
    }
  });
  answer.start(20);
  ASSERT_TRUE(Click(frame, names::kCmdTiffExport));
  answer.stop();
  EXPECT_TRUE(resolution_shown);
  ASSERT_EQ(boxes.asked().size(), 1u);
  EXPECT_NE(boxes.asked()[0].text.find(library.string()), std::string::npos)
      << boxes.asked()[0].text;
  EXPECT_FALSE(fs::exists(tiff));
}

// Pillow's reading of a picture the fixture script wrote, beside it as NAME.rgb.
QImage PillowReading(const std::string& rgb_path) {
  const std::string bytes = program_window_test::FileBytes(rgb_path);
  if (bytes.size() < 8) return {};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const int width = byte(0) | byte(1) << 8, height = byte(4) | byte(5) << 8;
  if (bytes.size() != 8 + std::size_t{3} * width * height) return {};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 8 + std::size_t{3} * (std::size_t{1} * y * width + x);
      image.setPixel(x, y, qRgb(byte(at), byte(at + 1), byte(at + 2)));
    }
  return image;
}

// The named filter the dialog offers for pictures, empty when it offers none.
QString PictureFilter(const CFilePreviewDlg& dialog) {
  for (const QString& filter : dialog.nameFilters())
    if (filter.startsWith("Picture files (")) return filter;
  return {};
}

// File > Open of pictures other programs wrote: each window shows every pixel, to the last
// column and row, as Pillow reads the file (bitmaps of the 124-, 108- and 12-byte headers, 5-6-5
// pixels, RLE4, an animated GIF, a CMYK JPEG and one turned by its EXIF orientation); a damaged
// picture is named in a message and opens nothing. The Open dialog offers the picture files by
// name, and shows them again by name after a GIF was opened; its panel previews the build's
// demo circuit as it ships and a placeable metafile fitted to the frame.
TEST_F(NewUserOutputTest, OutsidePicturesOpenWholeAndDamagedOnesAreNamed) {
  const fs::path work = scratch_ / "work";
  ASSERT_EQ(std::system(
                ("/usr/bin/python3 " KESTRANE_OUTSIDE_PICTURES " '" + work.string() + "'").c_str()),
            0);
  const std::string wmf = (work / "halves.wmf").string();
  ASSERT_TRUE(program_window_test::WriteHalvesWmf(wmf));
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  const std::string demo = (work / "demo.ct").string();
  // The enhanced metafile Edit > Copy gives other programs, saved as a file of the user's.
  ASSERT_TRUE(Trigger(MenuEntry(frame, names::kCmdCopy), names::kCmdCopy));
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  const std::string emf = (work / "copy.emf").string();
  {
    const QByteArray bytes = copied->data("image/x-emf");
    ASSERT_FALSE(bytes.isEmpty());
    std::ofstream(emf, std::ios::binary).write(bytes.constData(), bytes.size());
  }
  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService installed(&boxes);

  // The panel, before anything is opened: the demo circuit as the build wrote it, the
  // metafile, whose picture spans the frame's width, and the copy's enhanced metafile.
  bool demo_previewed = false, emf_previewed = false;
  int metafile_width = 0;
  QString first_filter;
  const std::string first = (work / "im_v5_24.bmp").string();
  WhenFileDialogShows([&](CFilePreviewDlg& dialog) {
    first_filter = dialog.nameFilters().value(0);
    EXPECT_FALSE(PictureFilter(dialog).isEmpty()) << dialog.nameFilters().join(" | ").toStdString();
    EXPECT_TRUE(PictureFilter(dialog).contains("*.emf")) << PictureFilter(dialog).toStdString();
    dialog.ShowFile(demo);
    demo_previewed =
        QTest::qWaitFor([&] { return DarkPixels(dialog.picture_frame()->grab().toImage()) > 20; },
                        kGuiWaitMilliseconds);
    dialog.ShowFile(wmf);
    QTest::qWaitFor(
        [&] {
          const QImage shown = dialog.picture_frame()->grab().toImage();
          QRect coloured;
          for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
              const QColor c = shown.pixelColor(x, y);
              if (std::abs(c.red() - c.blue()) > 100) coloured |= QRect(x, y, 1, 1);
            }
          metafile_width = coloured.width();
          return metafile_width > kPreviewFramePixels * 3 / 4;
        },
        kGuiWaitMilliseconds);
    dialog.picture_frame()->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/open_dialog_wmf.png");
    dialog.ShowFile(emf);
    emf_previewed =
        QTest::qWaitFor([&] { return DarkPixels(dialog.picture_frame()->grab().toImage()) > 20; },
                        kGuiWaitMilliseconds);
    dialog.picture_frame()->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/open_dialog_emf.png");
    ChooseFile(dialog, first);
  });

  int windows = 1;
  for (const char* name :
       {"im_v5_24.bmp", "v4_24.bmp", "os2_24.bmp", "im_565.bmp", "rle4.bmp", "wrong_size_field.bmp",
        "pil_animated.gif", "pil_transparent.gif", "frame_beyond_screen.gif", "cmyk.jpg",
        "exif_6.jpg", "junk_before.jpg", "junk_between.jpg", "stuffed_header.jpg"}) {
    SCOPED_TRACE(name);
    const std::string path = (work / name).string();
    if (windows > 1) {
      WhenFileDialogShows([&](CFilePreviewDlg& dialog) { ChooseFile(dialog, path); });
    }
    ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
    ++windows;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return SubWindows(*app_) == windows; }, kGuiWaitMilliseconds));
    const int row = FindSheetByName(path.c_str());
    ASSERT_GT(row, 0);
    SheetView* view = ShownView(frame, row);
    ASSERT_NE(view, nullptr);
    const QImage shot = view->viewport()->grab().toImage();
    shot.save(QString(KESTRANE_TEST_OUTPUT) + "/outside_window_" + name + ".png");
    const QImage pillow = PillowReading(path.substr(0, path.rfind('.')) + ".rgb");
    ASSERT_FALSE(pillow.isNull());
    const int tolerance = std::string(name).find(".jpg") != std::string::npos ? 3 : 1;
    int wrong = 0;
    std::string first_wrong;
    for (int y = 0; y < pillow.height(); ++y)
      for (int x = 0; x < pillow.width(); ++x) {
        const QColor seen = shot.pixelColor(PixelOf(view, x * 1024, y * 1024));
        if (NearColour(seen, pillow.pixelColor(x, y), tolerance)) continue;
        if (wrong++ == 0)
          first_wrong = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        seen.name().toStdString() + ", not " +
                        pillow.pixelColor(x, y).name().toStdString();
      }
    EXPECT_EQ(wrong, 0) << "first: " << first_wrong;
  }

  EXPECT_TRUE(first_filter.startsWith("Circuit files (")) << first_filter.toStdString();

  // After the GIF, the dialog offers the picture files by their name first.
  QString after_gif;
  WhenFileDialogShows([&](CFilePreviewDlg& dialog) {
    after_gif = dialog.nameFilters().value(0);
    static_cast<QDialog&>(dialog).reject();
  });
  Click(frame, names::kCmdOpenFile);
  EXPECT_EQ(SubWindows(*app_), windows);
  EXPECT_TRUE(after_gif.startsWith("Picture files (")) << after_gif.toStdString();

  // Damaged pictures: one message naming the file, no window.
  for (const char* name : {"index_past_table.bmp", "bad_rle8.bmp", "broken_rle8.bmp",
                           "palette_overrun.bmp", "cut.jpg", "exif_cut.jpg", "cut.gif"}) {
    SCOPED_TRACE(name);
    const std::string path = (work / name).string();
    const std::size_t asked = boxes.asked().size();
    WhenFileDialogShows([&](CFilePreviewDlg& dialog) { ChooseFile(dialog, path); });
    Click(frame, names::kCmdOpenFile);
    ASSERT_EQ(boxes.asked().size(), asked + 1);
    const std::string& text = boxes.asked().back().text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("damaged"), std::string::npos) << text;
    EXPECT_EQ(SubWindows(*app_), windows);
  }
  // The enhanced metafile opens as a picture window of its own, as the metafile does.
  WhenFileDialogShows([&](CFilePreviewDlg& dialog) { ChooseFile(dialog, emf); });
  ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  ++windows;
  ASSERT_TRUE(QTest::qWaitFor([&] { return SubWindows(*app_) == windows; }, kGuiWaitMilliseconds));
  const int emf_row = FindSheetByName(emf.c_str());
  ASSERT_GT(emf_row, 0);
  ASSERT_EQ(GetSheetRow(emf_row)->type, kSheetPicture);
  EXPECT_EQ(GetSheetRow(emf_row)->picture_kind, 2);
  SheetView* emf_view = ShownView(frame, emf_row);
  ASSERT_NE(emf_view, nullptr);
  const QImage emf_shot = emf_view->viewport()->grab().toImage();
  emf_shot.save(QString(KESTRANE_TEST_OUTPUT) + "/outside_window_copy.emf.png");
  EXPECT_GT(DarkPixels(emf_shot), 20) << "the demo's lines are not in the window";

  EXPECT_TRUE(demo_previewed) << "the shipped demo circuit shows no preview";
  EXPECT_TRUE(emf_previewed) << "the enhanced metafile shows no preview";
  EXPECT_GT(metafile_width, kPreviewFramePixels * 3 / 4) << "the metafile is not fitted";
}

}  // namespace
