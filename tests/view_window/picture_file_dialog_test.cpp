// The picture file dialog: its filter, default extension and start, the busy count while it
// is open, and what comes back.
#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>

#include "view/qt/picture_file_dialog.h"
#include "view_window_fixture.h"

namespace view_window {
namespace {

using PictureFileDialogTest = ViewWindowTest;

// The runner set here takes the place of showing the dialog: it receives the dialog fully set up,
// checks it, chooses a file or not, and returns the result the dialog would have given.
TEST_F(PictureFileDialogTest, TheDialogStartsFromThePathAndKeepsTheShellBusy) {
  // Labels and patterns alternate between the bars. "All files" has no pattern in its label, so
  // the dialog has to add "(*.*)". The extension of old.gif picks the second filter, while the
  // default suffix still comes from the first.
  const std::string filter = "Bitmaps (*.bmp)|*.bmp|Pictures (*.gif)|*.gif|All files|*.*|";
  const std::string chosen =
      (std::filesystem::temp_directory_path() / std::string(300, 'p')).string() + ".gif";
  // Starts at -1, a value that shows up in the check below if the runner was never called.
  int busy_during = -1;
  SetFileDialogRunnerForTesting([&](QFileDialog& dialog) {
    busy_during = host_.busy;
    EXPECT_EQ(dialog.defaultSuffix().toStdString(), "bmp");
    EXPECT_EQ(dialog.selectedNameFilter().toStdString(), "Pictures (*.gif)");
    EXPECT_EQ(dialog.nameFilters().size(), 3);
    EXPECT_EQ(dialog.nameFilters()[2].toStdString(), "All files (*.*)");
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    dialog.selectFile(QString::fromStdString(chosen));
    return static_cast<int>(QDialog::Accepted);
  });
  std::string path = "old.gif";
  EXPECT_EQ(OpenPictureFileDialog(nullptr, &path, filter, false), 1);
  EXPECT_EQ(busy_during, 1);
  EXPECT_EQ(host_.busy, 0);
  EXPECT_EQ(path, chosen);  // not cut at 260 characters

  SetFileDialogRunnerForTesting([](QFileDialog&) { return static_cast<int>(QDialog::Rejected); });
  path = "kept.bmp";
  EXPECT_EQ(BrowseForFile(&path, "default.bmp", filter, nullptr, true), 0);
  // Cancelling leaves the path as it was; the default name is not written into it either.
  EXPECT_EQ(path, "kept.bmp");
  EXPECT_EQ(host_.busy, 0);
  SetFileDialogRunnerForTesting({});
}

// The program's file commands start in a folder without proposing a name, under their own title.
TEST_F(PictureFileDialogTest, AFolderPathStartsThereWithNoFileChosen) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  // Starts as "unset" so that the empty name expected below proves the edit field was found and
  // read.
  std::string seen_directory, seen_title, seen_name = "unset";
  SetFileDialogRunnerForTesting([&](QFileDialog& dialog) {
    seen_directory = dialog.directory().absolutePath().toStdString();
    seen_title = dialog.windowTitle().toStdString();
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit"))
      seen_name = name->text().toStdString();
    return static_cast<int>(QDialog::Rejected);
  });
  // The trailing slash leaves no file name at the end of the path, so the whole of it is the
  // folder to start in.
  std::string path = folder.string() + "/";
  EXPECT_EQ(OpenPictureFileDialog(nullptr, &path, "Symbols (*.sym)|*.sym|", true, "Load symbol"),
            0);
  EXPECT_EQ(seen_directory, std::filesystem::canonical(folder).string());
  EXPECT_EQ(seen_title, "Load symbol");
  EXPECT_EQ(seen_name, "");
  // The runner outlives the test unless it is removed, and it holds references to this test's
  // local strings.
  SetFileDialogRunnerForTesting({});
}

}  // namespace
}  // namespace view_window
