/*
 * Takes a parts list through file name, options and writing, and gives up with 0 at the first step
 * that fails or is cancelled. The options are read from the settings file, go through the dialog,
 * and then become both the new settings text and the format of the written file.
 */
#include "dialogs/parts_list_export.h"

#include <string>

#include "dialogs/dialog_help_topics.h"
#include "dialogs/help_context.h"
#include "dialogs/launchers.h"
#include "dialogs/parts_list_build.h"
#include "dialogs/parts_list_export_dialog.h"
#include "dialogs/parts_list_export_options.h"
#include "dialogs/parts_list_file.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "platform/ini_file.h"

int ExportPartsList(KbObject* object) {
  if (object == nullptr || !IsObjectOfKind(object, kKindPartList)) return 0;
  PartsListServices& services = GetPartsListServices();
  std::string path;
  if (!services.AskExportFileName(&path)) return 0;
  PartsListExportOptions options = ParsePartsListOptions(platform::GetProfileString(
      services.IniSection(), kPartsListOptionsKey, kPartsListOptionsDefault, services.IniPath()));
  SetCurrentHelpTopic(kHelpTopicPartsListExport);
  if (!RunPartsListExportDialog(options)) return 0;
  PartsListFileFormat format;
  format.separator = PartsListSeparator(options);
  format.field_names = options.field_names != 0;
  format.quotes = options.quotes != 0;
  // Saved before the file is written, so the choices are kept even when the write fails.
  platform::WriteProfileString(services.IniSection(), kPartsListOptionsKey,
                               FormatPartsListOptions(options), services.IniPath());
  if (!WritePartsListFile(services.CurrentRows(object), path, format)) {
    services.ReportFileError(path);
    return 0;
  }
  return 1;
}

// Each list goes through its own file name and options dialog; a cancelled one adds 0 and the loop
// moves on.
int ExportSelectedPartsLists(int sheet_row) {
  constexpr int kSelected = 1;
  int written = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row && o->mark == kSelected && IsObjectOfKind(o, kKindPartList))
      written += ExportPartsList(o);
  }
  return written;
}
