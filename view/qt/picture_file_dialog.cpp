/*
 * Lets the user pick a picture file and hands the choice back through the caller's string, which
 * changes only when the dialog is accepted with a file selected. BrowseForFile works out a
 * starting path and leaves the rest to OpenPictureFileDialog. That turns the '|' separated filter
 * text into Qt name filters, preselects one and runs the dialog, or the replacement runner when
 * one is set.
 */
#include "view/qt/picture_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "dialogs/qt/file_preview_dialog.h"
#include "view/view_host.h"
#include "view/view_utilities.h"

namespace {

constexpr size_t kKeptDefaultPath = 259;

std::function<int(QFileDialog&)>& Runner() {
  static std::function<int(QFileDialog&)> runner;
  return runner;
}

// An entry "Pictures" with the pattern "*.gif;*.jpg" becomes "Pictures (*.gif *.jpg)", since Qt
// reads the patterns from the parentheses, separated by spaces. A description that already holds a
// '(' is passed on as it stands.
QString NameFilter(const FilterEntry& entry) {
  const QString description = QString::fromStdString(entry.description);
  if (description.contains('(')) return description;
  QString patterns = QString::fromStdString(entry.pattern);
  patterns.replace(';', ' ');
  return description + " (" + patterns + ")";
}

}  // namespace

void SetFileDialogRunnerForTesting(std::function<int(QFileDialog&)> runner) {
  Runner() = std::move(runner);
}

int OpenPictureFileDialog(QWidget* owner, std::string* path, const std::string& filter, bool open,
                          const std::string& title) {
  QWidget* parent = owner ? owner : QApplication::activeWindow();
  CFilePreviewDlg dialog(open, DefaultExtensionFromFilter(filter), std::string(), parent);
  if (!title.empty()) dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setDirectory(QDir::current());
  QStringList filters;
  for (const FilterEntry& e : SplitFilter(filter)) filters << NameFilter(e);
  dialog.setNameFilters(filters);
  const int selected = SelectedFilterIndex(filter, *path);
  // The index counts from 1, so 2 picks filters[1]; an index outside the list leaves the dialog's
  // own choice.
  if (selected >= 1 && selected <= filters.size()) dialog.selectNameFilter(filters[selected - 1]);
  // A path ending in '/' is a folder to start in, no file chosen.
  if (!path->empty() && path->back() == '/')
    dialog.setDirectory(QString::fromStdString(*path));
  else if (!path->empty())
    dialog.selectFile(QString::fromStdString(*path));
  int result = 0;
  {
    // The timer's work stays out while the dialog is open.
    ScopedViewBusy busy;
    result = Runner() ? Runner()(dialog) : dialog.exec();
  }
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
  // Paths are kept whole, however long.
  *path = dialog.selectedFiles().front().toStdString();
  return 1;
}

int BrowseForFile(std::string* path, const std::string& default_path, const std::string& filter,
                  QWidget* owner, bool open) {
  // Only the default path is cut, to 259 bytes. The dialog works on this copy, so cancelling
  // leaves the caller's path as it was.
  std::string start = path->empty() ? default_path.substr(0, kKeptDefaultPath) : *path;
  if (!OpenPictureFileDialog(owner, &start, filter, open)) return 0;
  *path = start;
  return 1;
}
