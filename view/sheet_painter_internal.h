#pragma once
// The passes of the sheet painter, shared between its files.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "kb/draw_primitive.h"
#include "kb/kb_types.h"
#include "sheets/sheet_row.h"
#include "view/sheet_painter.h"

namespace painter {

struct MarkChange {
  KbObject* object;
  int mark;
};

// One call of PaintSheetLayers. The rectangle is 64-bit: widening it must not overflow.
struct PaintCall {
  int sheet = 0;
  int mode = 0;
  int type = 0;
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  bool running = false;
  bool widened = false;
  bool anything_selected = false;
  bool parts_rebuilt = false;
  bool has_objects = false;
  const PaintProgress* progress = nullptr;
  int count = 0;
  std::vector<MarkChange> marks;  // marks set for the call, given back at its end
};

inline int Clamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

int Layer(KbObject* object);
bool LayersShown(const PaintCall& call, KbObject* object);
// False for a box with a coordinate beyond +-2^29 units (a damaged file): it is never drawn.
bool Drawable(const KbObject* object);
// Mode 1 skips objects not visible or outside the rectangle; no mode draws an undrawable box.
bool Culled(const PaintCall& call, KbObject* object);
// Calls the progress callback; false ends the pass.
bool Progress(PaintCall& call);
// The mark of a drawn record: 1 in a file preview, and in a clipboard copy with no selection.
int ForcedMark(const PaintCall& call, int mark);
void SetMarkForCall(PaintCall& call, KbObject* object, int mark);
void RestoreMarkForCall(PaintCall& call);

void DrawPaperFrame(PaintCall& call, const SheetRow& row);
void DrawGrid(PaintCall& call, const SheetRow& row);
void DrawWarningMarks(PaintCall& call);
void DrawBackgroundComponents(PaintCall& call);
void DrawSelectionBackdrops(PaintCall& call);
void DrawLines(PaintCall& call);
void DrawSymbols(PaintCall& call);
void DrawOneSymbol(PaintCall& call, KbObject* object, bool list_format);
void DrawShapes(PaintCall& call);
void DrawPartsLists(PaintCall& call);

}  // namespace painter
