#pragma once
// The area the drawing of a sheet really covers (with rods, value bars and labels beyond the
// objects' boxes), moving a drawing back into the positive area, and zoom to fit.
#include <string>

struct KbObject;

// Width of a text in drawing units as the caller measures it.
using TextWidthCallback = int (*)(int sheet_row, const char* text);

// What the extents need of the circuit model, the options, the view and the shell. The
// default reads nothing beyond the object boxes; the program installs the real one.
class SheetExtentsServices {
 public:
  virtual ~SheetExtentsServices() = default;
  virtual int Layer(KbObject* object) {
    (void)object;
    return 0;
  }
  virtual int RotationAngle(KbObject* object) {
    (void)object;
    return 0;
  }  // 0, 90, 180, 270
  virtual const char* LabelText(KbObject* object) {
    (void)object;
    return nullptr;
  }
  virtual KbObject* AttachedObject(KbObject* object) {
    (void)object;
    return nullptr;
  }
  // Stroke L and rod value N of a cylinder with a rod; false when it has none.
  virtual bool RodValues(KbObject* object, double* stroke, double* rod) {
    (void)object;
    (void)stroke;
    (void)rod;
    return false;
  }
  // The value bar of a component: shown value S, range V, number W, and whether the far side
  // is drawn too; false when the component shows no value bar.
  virtual bool ValueBar(KbObject* object, double* s, double* v, double* w, bool* far_side) {
    (void)object;
    (void)s;
    (void)v;
    (void)w;
    (void)far_side;
    return false;
  }
  virtual std::string FormatValue(double value);
  // Snap-grid pitch in units (x, y).
  virtual void SnapGridPitch(int* x, int* y) {
    *x = 5;
    *y = 5;
  }
  virtual void ShowStatusText(int number) { (void)number; }
  virtual void ClearStatusText() {}
  // The circuit model's own by default.
  virtual void MoveObject(KbObject* object, int sheet_row, int dx, int dy);
  // Shifts the line geometry of a connection point when it has a line and neither its owner
  // nor its peer's owner is selected.
  virtual void ShiftConnectionLine(KbObject* point, int dx, int dy) {
    (void)point;
    (void)dx;
    (void)dy;
  }
  virtual void UpdateConnections(int sheet_row, bool force);
  virtual void RefreshKnowledgeBase() {}
  // Label widths as the view measures them (null: labels add nothing).
  TextWidthCallback sheet_label_width = nullptr;
  TextWidthCallback label_width = nullptr;
};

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
