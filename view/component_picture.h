#pragma once
// A component's picture in a window of its own (a picture sheet, type 8), titled with the
// component's name text and sized to the picture; asked again, the open window comes to the
// front.
#include <string>

#include "kb/draw_primitive.h"
#include "kb/kb_types.h"
#include "platform/canvas.h"

inline constexpr long kErrorPictureWithoutTitle = 542;
inline constexpr int kMessagePictureMissing = 19;
inline constexpr int kPictureMargin = 30;
inline constexpr const char* kPictureFolderManyColours = "bmp16";
inline constexpr const char* kPictureFolderFewColours = "bmp4";

// What the picture window needs of the sheets, the view and the display; the default uses the
// sheet table, its window layer and the primitive measurer.
class ComponentPictureServices {
 public:
  virtual ~ComponentPictureServices() = default;
  virtual int DisplayColours() { return 1 << 24; }
  virtual bool HasSheetTable();
  // The open picture sheet titled `title`; -1 when none (a sheet of another type does not count).
  virtual int FindPictureSheet(const std::string& title);
  virtual void ActivateSheetWindow(int sheet);
  virtual bool FileExists(const std::string& path);
  virtual int MeasurePicture(const DrawPrimitive& record, platform::Rect* extent);
  // Opens the picture sheet; its row, or a negative number when there is no free row.
  virtual int OpenPictureSheet(const std::string& title, int x, int y, int width, int height,
                               double scale);
  virtual void SetSheetSize(int sheet, int width, int height);
  virtual void SetOverlay(const DrawPrimitive& record);
};

ComponentPictureServices* SetComponentPictureServices(ComponentPictureServices* services);

// 1 when a picture window is shown or raised. Width and height -1: the picture's own size.
int ShowComponentPicture(KbObject* object, int x, int y, int width, int height, double scale);

// The picture file named after a symbol file: the three characters after the marker become
// "bmp" ("valve.pic" -> "valve.bmp", "v.p" -> "v.bmp"); empty without a marker.
std::string DerivePictureName(const std::string& symbol_file);
