#pragma once
// What the parts of one DXF export share: the sheet, its rounded extent, the block and layer
// names given so far, and whether objects get random block names.
#include <cstdint>
#include <string>
#include <vector>

#include "kb/symbol_frame.h"
#include "view/dxf_export_names.h"

struct KbObject;
class DxfOutput;

struct DxfExportContext {
  int row = 0;
  int ymin = 0, ymax = 0;
  DxfBlockNames names;
  std::vector<std::string> layers;  // the eight written names; empty without a layer block
  bool random_names = false;
};

// The object's layer as written: the sheet's name for it, else its number (1 to 8).
std::string DxfLayerName(const DxfExportContext& c, KbObject* object);
// The object's angle slot.
int DxfObjectAngle(KbObject* object);

// The BLOCKS section (its opener up to, not including, its end).
void WriteDxfBlocks(DxfOutput& out, DxfExportContext& c);
// The INSERT of the object's block (or `symbol`'s), at (x, y) in flipped sheet units. With
// `at_symbol_origin` (x, y) is a table symbol's drawing origin less the writers' half-port
// shift, and the block's origin lands on it whatever the angle and scale.
void WriteDxfInsert(DxfOutput& out, DxfExportContext& c, KbObject* object, const char* symbol,
                    int x, int y, int scale, bool at_symbol_origin = false);
// The port marks and port labels of a component at (x1, y1) with half extents w and z.
void WriteDxfPortMarks(DxfOutput& out, const DxfExportContext& c, KbObject* component, int angle,
                       int x1, int y1, int w, int z);
// Where a component's markers go: its corner x1, flipped y1, the half extents its INSERT used,
// its angle, the rotation of its texts and its symbol's offset.
struct DxfMarkerPlace {
  int x1 = 0, yf = 0, w = 0, z = 0;
  int angle = 0, rotation = 0;
  int sx = 0, sy = 0;
};
// The marker INSERTs of a component's switched or marked position.
void WriteDxfMarkers(DxfOutput& out, DxfExportContext& c, KbObject* object,
                     const DxfMarkerPlace& place);
// Marker object `which` (0 first, 1 second, 2 third) turned by `angle`, inserted at (x, y);
// nothing when the knowledge base has no such marker.
void WriteDxfMarkerInsert(DxfOutput& out, DxfExportContext& c, int which, int angle, std::int64_t x,
                          std::int64_t y);
// A component as its entities are placed: corner, half extents, angle, the rotation of its
// texts, the frame side e, the flipped y1 and the centre M, flipped.
struct DxfComponentPlace {
  int x1 = 0, y1 = 0;
  int w = 0, z = 0;
  int angle = 0;
  int rotation = 0;
  int e = 0;
  int yf = 0;
  int mx = 0, my = 0;
};
// Where a component's designation goes and what its state shows: beside the symbol or on the
// far side past k, the symbol (`symbol` unless an actuating element or switch type chooses
// one), and whether the state is the marked one.
struct DxfComponentSide {
  const char* symbol = nullptr;
  bool beside = true;
  std::int64_t k = 0;
  bool marked = false;
};
DxfComponentSide DxfSideOf(KbObject* object, const char* symbol);
// The designation, framed by the sheet's electrical option; the symbol the component shows
// (`symbol`, or that of its state where its actuating element decides it).
const char* WriteDxfDesignation(DxfOutput& out, DxfExportContext& c, KbObject* object,
                                const DxfComponentPlace& place, const char* symbol,
                                bool electric_frame);
// The marks and labels of a sensor rail along its cylinder's stroke.
void WriteDxfScaleMarks(DxfOutput& out, DxfExportContext& c, KbObject* rail,
                        const DxfComponentPlace& place, bool mechanical_frame, bool electric_frame);
// What the sheet draws moving inside a cylinder (its piston with the rod, its spring) as
// entities on `layer`, where the sheet draws them; nothing for other components.
void WriteDxfMovingParts(DxfOutput& out, const DxfExportContext& c, KbObject* object, int angle,
                         const std::string& layer);
// The ENTITIES of the components: INSERTs with their labels, designations and text lines.
void WriteDxfComponents(DxfOutput& out, DxfExportContext& c);
