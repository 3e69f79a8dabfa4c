#pragma once
// The area the drawing of a sheet really covers (with rods, value bars and labels beyond the
// objects' boxes), moving a drawing back into the positive area, and zoom to fit.
#include <string>

struct KbObject;

// Width of a text in drawing units as the caller measures it.
using TextWidthCallback = int (*)(int sheet_row, const char* text);

// What the extents need of the circuit model, the options, the view and the shell. Every call
// is the program's to answer: nothing the extents need may fall back on a default that reads
// nothing in the program.
class SheetExtentsServices {
 public:
  virtual ~SheetExtentsServices() = default;
  virtual int Layer(KbObject* object) = 0;
  virtual int RotationAngle(KbObject* object) = 0;  // 0, 90, 180, 270
  virtual const char* LabelText(KbObject* object) = 0;
  virtual KbObject* AttachedObject(KbObject* object) = 0;
  // Stroke L and rod value N of a cylinder with a rod; false when it has none.
  virtual bool RodValues(KbObject* object, double* stroke, double* rod) = 0;
  // The value bar of a component: shown value S, range V, number W, and whether the far side
  // is drawn too; false when the component shows no value bar.
  virtual bool ValueBar(KbObject* object, double* s, double* v, double* w, bool* far_side) = 0;
  virtual std::string FormatValue(double value) = 0;
  // Snap-grid pitch in units (x, y).
  virtual void SnapGridPitch(int* x, int* y) = 0;
  virtual void ShowStatusText(int number) = 0;
  virtual void ClearStatusText() = 0;
  virtual void MoveObject(KbObject* object, int sheet_row, int dx, int dy) = 0;
  // Shifts the line geometry of a connection point when it has a line and neither its owner
  // nor its peer's owner is selected.
  virtual void ShiftConnectionLine(KbObject* point, int dx, int dy) = 0;
  virtual void UpdateConnections(int sheet_row, bool force) = 0;
  virtual void RefreshKnowledgeBase() = 0;
  // Label widths as the view measures them (null: labels add nothing).
  TextWidthCallback sheet_label_width = nullptr;
  TextWidthCallback label_width = nullptr;
};

// A value as the extents print it without the program's formats ("%g").
std::string PlainValueText(double value);

SheetExtentsServices& GetSheetExtentsServices();
void SetSheetExtentsServices(SheetExtentsServices* services);  // null: the default

// 1 with the area in the outputs when at least one object counted; 0 with INT_MAX, INT_MAX,
// INT_MIN, INT_MIN otherwise.
int GetSheetExtents(int sheet_row, int* min_x, int* min_y, int* max_x, int* max_y,
                    TextWidthCallback text_width, bool selected_only, bool no_value_bars,
                    bool layers_shown_only);
// 1 when the drawing was moved by (-dx, -dy) (the offsets come back negative or 0).
int ShiftSheetIntoPositiveArea(int sheet_row, int* dx, int* dy, bool selected_only);
// 1 when the zoom was set or deliberately kept, 0 when nothing was done.
int ZoomSheetToFit(int sheet_row);
