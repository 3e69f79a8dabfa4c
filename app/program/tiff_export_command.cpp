/*
 * Exports a sheet as a TIFF image in two steps run in order: the first settles the file and the
 * description, the second the resolution and the writing. A zero from the first step ends the
 * command before a resolution is asked for. The question about replacing a file belongs to the
 * first step, so a caller that starts with the second must have settled it already.
 */
#include "app/program/tiff_export_command.h"

#include <QWidget>

#include "app/file_commands/file_commands.h"
#include "app/program/program_print_dialog.h"
#include "app/services/settings_file.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/tiff_export_dialog.h"
#include "kb/message_boxes.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "pilgrew/pilgrew.h"
#include "platform/qt/qimage_canvas.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/kestrane_view.h"
#include "view/qt/progress_dialog.h"
#include "view/qt/view_windows.h"
#include "view/tiff_export.h"

namespace {

constexpr int kTiffFilterText = 610, kAllFilesText = 609;
constexpr int kReplaceMessage = 90;
constexpr unsigned kReplaceFlags = 12;

bool HasExtension(const std::string& path) {
  // After a separator, the dot must come later than the first character of the last path part:
  // "a.b/plan" and "dir/.tif" have no extension (in the latter the slash is at 3 and the dot at 4,
  // not beyond 4), while "dir/plan.tif" has one.
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

std::string SheetText(int sheet, int index) {
  const SheetRow* row = GetSheetRow(sheet);
  // A missing row and an unset description both come back as an empty string, so callers test only
  // for that.
  return row != nullptr ? row->descriptions[index].value_or(std::string()) : std::string();
}

// The sheet's first text as the image's description: its translation among the symbol texts
// (the sheet's own group first) in the program's language, else the text as it stands.
std::string DescriptionOf(int sheet, int language) {
  const std::string text = SheetText(sheet, 0);
  if (text.empty()) return text;
  const SheetRow* row = GetSheetRow(sheet);
  const std::string name = row != nullptr && row->name ? *row->name : std::string();
  const char* translated =
      DLLGetSymText(text.c_str(), name.empty() ? nullptr : name.c_str(), language);
  return translated != nullptr ? translated : text;
}

}  // namespace

int AskTiffFileName(CKestraneDoc& document, int language, std::string* description,
                    std::string* path) {
  const int sheet = document.SheetNumber();
  FileDialogRequest request;
  request.save = true;
  request.filter = "*.tif";
  request.title_text = kTiffExportCaptionText;  // names the export, as its progress window
  request.filters = {{kTiffFilterText, request.filter}, {kAllFilesText, "*"}};
  if (const SheetRow* row = GetSheetRow(sheet); row != nullptr && row->name)
    request.folder = platform::DirectoryName(*row->name);
  request.proposed_name = view::TiffFileNameFor(document.Title());
  std::string chosen;
  if (!GetFileCommandServices().AskFileName(request, &chosen) || chosen.empty()) return 0;
  // Completed before the checks below, so that they look at the file really written: for "plan"
  // they test "plan.tif".
  if (!HasExtension(chosen)) chosen += ".tif";
  if (IsFileNonEmpty(chosen.c_str()) &&
      ShowMessageById(kReplaceMessage, sheet, kReplaceFlags) == platform::kIdNo)
    return 0;
  // Both outputs are filled only after this last refusal, so a return of 0 leaves the caller's
  // strings as they were.
  if (!view::CanWriteFileInPlace(chosen)) {
    ShowMessageById(view::kMessageCannotCreateImage, sheet, platform::kMbOk);
    return 0;
  }
  *path = chosen;
  *description = DescriptionOf(sheet, language);
  return 1;
}

int ExportTiff(CKestraneDoc& document, const std::string& description, int default_resolution,
               const std::string& path, const std::string& library, const std::string& ini_path) {
  // The passed default counts only while the ini file holds no value; the command passes 100.
  int resolution = static_cast<int>(
      platform::GetProfileInt(kProgramSection, kTiffResolutionKey, default_resolution, ini_path));
  std::string text = description;
  if (AskTiffResolution(text, &resolution,
                        [](CTiffExportDlg& dialog) { return RunModalDialog(dialog); }) == 0)
    return 0;
  // Stored only once the dialog is accepted, so Cancel keeps the former value, and before the
  // export, so the choice stays even if writing fails.
  platform::WriteProfileString(kProgramSection, kTiffResolutionKey, std::to_string(resolution),
                               ini_path);
  const int sheet = document.SheetNumber();
  RedrawSheetViews(sheet, true);
  platform::qt::QImageCanvas reference(1, 1);
  view::TiffExportRequest request;
  request.sheet_row = sheet;
  request.extent = document.OutputExtent();
  request.resolution = resolution;
  request.description = text;
  request.path = path;
  request.library_path = library;
  // The request holds the plain addresses of this canvas and of the progress window, both locals,
  // so it must not be used after this function returns.
  request.reference = &reference;
  request.overlay = document.GetViewOverlayPrimitive();
  request.picture = document.BackBuffer();
  const PrintMargins margins = KeptPrintMargins();
  request.left_margin_mm = margins.left_mm;
  request.top_margin_mm = margins.top_mm;
  QWidget* parent = document.Views().empty() ? nullptr : document.Views().front()->window();
  CProgressDlg progress(parent, kTiffExportCaptionText, document.Title(), sheet);
  request.progress = &progress;
  // The views stay disabled for the whole export; a return added before they are enabled again
  // would leave them disabled.
  document.EnableViews(false);
  const view::TiffExportResult result = view::ExportSheetToTiff(request);
  document.EnableViews(true);
  // Only a sheet without a size gives 0 here; other results, failures included, give 1, so 1 does
  // not prove that an image was written.
  return result == view::TiffExportResult::kNoSize ? 0 : 1;
}

int RunTiffExportCommand(CKestraneDoc& document, const std::string& library,
                         const std::string& ini_path, int language) {
  std::string description, path;
  if (AskTiffFileName(document, language, &description, &path) == 0) return 0;
  return ExportTiff(document, description, kTiffDefaultResolutionValue, path, library, ini_path);
}
