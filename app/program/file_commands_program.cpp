#include "app/program/file_commands_program.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "app/file_commands/dxf_import_command.h"
#include "app/session/settings_files.h"
#include "app/services/settings_file.h"
#include "app/session/shell_settings.h"
#include "core/message_texts.h"
#include "kb/circuit_host.h"
#include "platform/code_page.h"
#include "names/string_table.h"
#include "platform/ini_file.h"

namespace {

constexpr int kWindowsCodePage = 1252;

QString MessageQString(int number) {
  const char* text = GetMessageText(number);
  return QString::fromStdString(platform::CodePageToUtf8(text ? text : "", kWindowsCodePage));
}

// "Circuit files (*.ct)" for each named filter, the request's own filter first.
QString FilterList(const FileDialogRequest& request) {
  QStringList filters;
  const QString own = QString::fromStdString(request.filter).replace(';', ' ');
  for (int number : request.filter_texts) {
    QString pattern;
    switch (number) {
      case kTextKbFiles:
        pattern = "*.kb";
        break;
      case kTextCircuitFiles:
        pattern = "*.ct";
        break;
      case kTextDxfFiles:
        pattern = "*.dxf";
        break;
      case kTextAllFiles:
        pattern = "*";
        break;
      default:
        continue;  // library files open through the library windows
    }
    const QString entry = MessageQString(number) + " (" + pattern + ")";
    if (pattern == own)
      filters.prepend(entry);
    else
      filters.append(entry);
  }
  if (!own.isEmpty() && !filters.join(";;").contains("(" + own + ")")) filters.prepend(own);
  return filters.join(";;");
}

}  // namespace

bool ProgramFileCommandServices::AskFileName(const FileDialogRequest& request,
                                             std::string* chosen) {
  QWidget* parent = QApplication::activeWindow();
  const QString title = MessageQString(request.title_text);
  QString start = QString::fromStdString(request.folder);
  if (!request.proposed_name.empty())
    start = QString::fromStdString(request.folder + request.proposed_name);
  // The commands ask about replacing a file themselves (message 90).
  const QString name =
      request.save ? QFileDialog::getSaveFileName(parent, title, start, FilterList(request),
                                                  nullptr, QFileDialog::DontConfirmOverwrite)
                   : QFileDialog::getOpenFileName(parent, title, start, FilterList(request));
  if (name.isEmpty()) return false;
  *chosen = name.toStdString();  // file names keep the bytes the file system has
  return true;
}

std::optional<std::string> ProgramFileCommandServices::ReadIniValue(const std::string& section,
                                                                    const std::string& key) {
  if (ini_path_.empty()) return std::nullopt;
  // A marker no value holds tells a missing key from an empty value.
  static constexpr char kMissing[] = "\x01missing\x01";
  std::string value = platform::GetProfileString(section, key, kMissing, ini_path_);
  if (value == kMissing) return std::nullopt;
  return value;
}

void ProgramFileCommandServices::ShowStatusText(int number) {
  GetCircuitHost().ShowStatusText(number);
}

bool ProgramFileCommandServices::BackupCopiesEnabled() {
  return GetShellSettings().options.backup_copies != 0;
}

int ProgramFileCommandServices::WriteSettingsFile() { return ::WriteSettingsFile(0); }

int ProgramFileCommandServices::ImportDxfIntoSheet(int row, const std::string& path) {
  return ImportDxfDrawing(
      row, path, start_folder_,
      ReadIniValue(kProgramSection, names::StringTableText(names::kStrExeDirKey)));
}
