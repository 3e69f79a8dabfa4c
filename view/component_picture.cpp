/*
 * Shows the picture of a component on a sheet of its own. The request is resolved in steps: the
 * object leads to a component, the component to a title and a picture file, and the file to a path
 * that exists. Only then is the picture measured, a sheet opened for it and the drawing record
 * handed over as the overlay. Sheets, files and measuring are reached through a replaceable
 * services object, whose default methods work on the real sheet table and file system.
 */
#include "view/component_picture.h"

#include <filesystem>
#include <system_error>

#include "core/error_report.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/message_boxes.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "platform/paths.h"
#include "sheets/sheet_table.h"
#include "view/measure_primitive.h"
#include "view/overlay_copy.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

ComponentPictureServices g_default_picture_services;
ComponentPictureServices* g_picture_services = &g_default_picture_services;

// The component whose picture is meant: the one a help slot names, a library entry's component,
// or the object itself.
KbObject* PictureComponent(KbObject* object) {
  CircuitHost& host = GetCircuitHost();
  // The help slot wins, but a name that resolves to no valid object falls through to the tests
  // below.
  if (const char* name = kb::SlotText(object, Str(names::kStrHelpComponentSlot)))
    if (KbObject* k = host.ResolveNamedObject(name); IsValidObject(k)) return k;
  if (object->sheet_row > 0 && host.GetSheetType(object->sheet_row) == kHostSheetLibrary) {
    const char* name = kb::SlotText(object, Str(names::kStrLibraryComponentSlot));
    // A library entry without a component name yields null and not the entry itself, so no picture
    // is shown for it.
    return name ? FindObject(name) : nullptr;
  }
  return object;
}

}  // namespace

bool ComponentPictureServices::HasSheetTable() { return SheetRowCount() > 0; }

int ComponentPictureServices::FindPictureSheet(const std::string& title) {
  // Rows are searched from 1, and the type must match too: a circuit sheet with the same title
  // does not count as the open picture.
  for (int row = 1; row < SheetRowCount(); ++row) {
    const SheetRow* r = GetSheetRow(row);
    if (r && r->name && *r->name == title && r->type == kSheetPicture) return row;
  }
  return -1;
}

void ComponentPictureServices::ActivateSheetWindow(int sheet) {
  GetSheetTable().windows->ActivateSheetWindow(sheet);
}

bool ComponentPictureServices::FileExists(const std::string& path) {
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing, and so does a directory.
  return std::filesystem::is_regular_file(path, error);
}

int ComponentPictureServices::MeasurePicture(const DrawPrimitive& record, platform::Rect* extent) {
  return MeasurePrimitive(record, extent, true);
}

int ComponentPictureServices::OpenPictureSheet(const std::string& title, int x, int y, int width,
                                               int height, double scale) {
  const int row = OpenSheet(title.c_str(), kSheetPicture, x, y, width, height, kPictureMargin,
                            kPictureMargin, scale, 0, 0, 0);
  // OpenSheet answers any open sheet of that name; only a picture sheet takes the picture.
  const SheetRow* r = GetSheetRow(row);
  return r && r->type == kSheetPicture ? row : -1;
}

void ComponentPictureServices::SetSheetSize(int sheet, int width, int height) {
  SheetWindowLayer* windows = GetSheetTable().windows;
  // A sheet without window information is left alone. The new size takes effect through the apply
  // call, after both fields are set.
  if (SheetWindowInfo* info = windows->GetSheetWindowInfo(sheet)) {
    info->drawing_width = width;
    info->drawing_height = height;
    windows->ApplySheetWindowInfo(info);
  }
}

void ComponentPictureServices::SetOverlay(const DrawPrimitive& record) {
  SetViewOverlayPrimitive(record);
}

ComponentPictureServices* SetComponentPictureServices(ComponentPictureServices* services) {
  ComponentPictureServices* previous =
      g_picture_services == &g_default_picture_services ? nullptr : g_picture_services;
  g_picture_services = services ? services : &g_default_picture_services;
  return previous;
}

std::string DerivePictureName(const std::string& symbol_file) {
  const std::string marker = Str(names::kStrPictureNameMarker);
  const std::size_t at = symbol_file.rfind(marker);
  // An empty marker would match at the end of any name, so it is refused. No dot is added, so the
  // marker has to bring it: with a marker of ".", "valve.sy" becomes "valve.bmp".
  if (marker.empty() || at == std::string::npos) return std::string();
  // The name keeps what precedes the marker; the extension is always "bmp", also after a
  // shorter one.
  return symbol_file.substr(0, at + marker.size()) + "bmp";
}

int ShowComponentPicture(KbObject* object, int x, int y, int width, int height, double scale) {
  ComponentPictureServices& services = *g_picture_services;
  if (!object || !IsValidObject(object) || !services.HasSheetTable()) return 0;
  CircuitHost& host = GetCircuitHost();
  KbObject* component = PictureComponent(object);
  if (!component) return 0;

  const char* title_symbol = kb::SlotText(component, Sym(names::kSymTitle));
  if (!title_symbol) {
    ReportErrorCode(kErrorPictureWithoutTitle, kKbModuleA, kKbModuleB);
    return 0;
  }
  const std::string display = host.GetSymbolDisplayText(title_symbol);
  // The title symbol itself serves when it has no display text. This title is also the key by
  // which an open picture sheet is found again.
  const std::string title = display.empty() ? title_symbol : display;
  // A picture that is already open is only brought forward; no file is looked up or measured.
  if (const int open = services.FindPictureSheet(title); open > 0) {
    services.ActivateSheetWindow(open);
    return 1;
  }

  const char* const folder_name =
      services.DisplayColours() >= 256 ? kPictureFolderManyColours : kPictureFolderFewColours;
  const std::string folder = platform::JoinPath(host.GetBaseFolder(), folder_name);
  std::string file;
  // A picture file named by the component takes precedence; otherwise the name is derived from its
  // symbol file.
  if (const char* picture = kb::SlotText(component, Sym(names::kSymPictureFile))) {
    file = picture;
  } else {
    const char* symbol_file = kb::SlotText(component, Str(names::kStrSymbolFileSlot));
    file = symbol_file ? DerivePictureName(symbol_file) : std::string();
    if (file.empty()) {
      host.StopSound();
      return 0;
    }
  }
  std::string path = platform::JoinPath(folder, file);
  if (!services.FileExists(path)) {
    std::string located;
    // The data folders keep their pictures in a picture folder of the same name: the start
    // folder ships them there, and a new base folder gets no copy.
    if (!host.LocateDataFile(platform::JoinPath(folder_name, file), &located)) {
      // The message appears only for a derived name. A missing file that the picture slot names
      // returns 0 without one.
      if (!kb::SlotText(component, Sym(names::kSymPictureFile)))
        ShowMessageById(kMessagePictureMissing, object->sheet_row, 1);
      return 0;
    }
    path = located;
  }

  DrawPrimitive record{};
  record.type = DrawPrimitiveType::kBitmapFile;
  record.object_index = -1;
  record.mark = 1;
  record.pen_style = 1;
  record.font_style = 1;
  record.icon_number = 1;
  record.justify = 5;
  record.alignment = 5;
  // The record points into the buffer of path, so path must not change while the record is in use.
  record.picture = path.data();
  platform::Rect box{};
  // Measuring comes before opening, so an unreadable picture leaves no empty sheet behind, and the
  // box can supply the sheet's size.
  if (!services.MeasurePicture(record, &box)) return 0;
  // One negative side is enough to take both from the picture: a width of 300 with a height of -1
  // ignores the 300.
  const bool own_size = width < 0 || height < 0;
  const int sheet = services.OpenPictureSheet(title, x, y, own_size ? box.right : width,
                                              own_size ? box.bottom : height, scale);
  if (sheet < 0) return 0;
  // With a size chosen by the caller, the drawing area still has to be set to the picture's
  // extent.
  if (!own_size) services.SetSheetSize(sheet, box.right, box.bottom);
  // The row is known only once the sheet is open, so the record is completed here, just before it
  // becomes the overlay.
  record.sheet_row = sheet;
  record.x1 = box.left;
  record.y1 = box.top;
  record.x2 = box.right;
  record.y2 = box.bottom;
  services.SetOverlay(record);
  return 1;
}
