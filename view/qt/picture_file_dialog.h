#pragma once
// The picture file dialog of the view's utilities: the file dialog with the picture panel, started
// in the current folder with the given path, the filter entry that fits it selected and the
// filter's first extension as the default; the shell's busy count is raised while it is open.
#include <QDialog>
#include <functional>
#include <string>

class QFileDialog;
class QWidget;

// 1 with the chosen path in `path`, 0 when cancelled. `filter` is pairs of a description and
// a pattern, all separated by '|'. A `path` ending in '/' is the folder to start in.
int OpenPictureFileDialog(QWidget* owner, std::string* path, const std::string& filter, bool open,
                          const std::string& title = {});
// The path, or the default path when the path is empty, through the dialog.
int BrowseForFile(std::string* path, const std::string& default_path, const std::string& filter,
                  QWidget* owner, bool open);

// Runs the dialog in place of exec(); tests answer it from a script. Empty: exec().
void SetFileDialogRunnerForTesting(std::function<int(QFileDialog&)> runner);
