#pragma once
// The program's side of the DXF import: the user's choices, the quick look at the drawing's
// extents, loading and calling the converter plug-in, and the callbacks through which the
// converter makes the sheet's objects (imported drawings with their ports, and T-junctions).
#include <string>

#include "quillon/quillon.h"
#include "sheets/dxf_primitive.h"
#include "view/dxf_import_settings.h"

// Messages and texts of the import.
inline constexpr int kMessageDxfImportFailed = 462;
// The entity kinds the converter left out, with their counts (a "%s" for the list); the text
// used when the language file lacks it.
inline constexpr int kMessageDxfKindsLeftOut = 599;
inline constexpr char kDxfKindsLeftOutText[] =
    "These kinds of drawing element were not imported: %s";
inline constexpr int kStatusReadingDxf = 384;
inline constexpr int kHelpTopicDxfImport = 30543;
// Sheet coordinates are 1/1024 of a unit, the converter works in 4,096 to one DXF unit.
inline constexpr double kDxfUnitsPerDrawingUnit = 4096.0;
// The shift an imported object's corners get (ten units), and the edge a corner must not pass.
inline constexpr int kDxfImportShift = 10240;
inline constexpr int kDxfSheetEdge = 1024;
// Half the side of a T-junction's box.
inline constexpr int kDxfJunctionHalfSide = 6144;

// Bit 0: one object per block; bit 1: ungrouped elements left out (only without bit 0).
unsigned DxfImportFlags(const DxfImportSettings& settings);

// The converter's callbacks, in the order the converter takes them.
struct DxfImportCallbacks {
  DxfObjectFn create_object = nullptr;
  DxfAllocFn alloc_block = nullptr;
  DxfStrdupFn dup_string = nullptr;
  DxfPointFn add_point = nullptr;
};
// The program's own: CreateDxfObject, the record pool, DupString, AddConnectionPoint. None of
// them lets an exception out; a shortage inside one is raised by ImportDxfFile afterwards.
DxfImportCallbacks ProgramDxfImportCallbacks();

// Runs the converter at `library_path` on the drawing: 1 when it returned 0, else 0. A library
// held from an earlier call (its export was missing) is freed first; a null path does only
// that. An unreadable drawing loads nothing; a library that does not load is reported with its
// path. Pending connection points are cleared before and after. `scale` is sheet units per
// DXF unit; `message` (41 bytes or more) gets the converter's result text. Objects the sheet
// had no room for are told once (message 155), and so, after a conversion that worked, are
// the entity kinds the converter left out. Throws OutOfMemory, after freeing the library,
// when a callback ran out of memory.
int ImportDxfFile(int sheet, const char* dxf_path, unsigned flags, const char* option_folder,
                  const char* library_path, double scale, char* message,
                  const DxfImportCallbacks& callbacks);

// True while a library is held (a missing export keeps it until the next call).
bool IsDxfConverterHeld();

// The drawing's width and height in DXF units, cut to whole hundredths: from the header's
// extents, else (a header without them) the size the entities cover; both 0.0 when neither
// is there or the extents are unreadable or absurd (1e10 or more, infinite, not a number).
void ReadDxfExtents(const char* dxf_path, double* width, double* height);

// The object callback: makes a T-junction when the pending points are one T-junction point
// (answers 0), else an imported drawing holding `list`, named `block_name`, with a port at each
// pending point (answers 1). Refused objects (off the sheet, no room) answer 0. A list that no
// object keeps is freed here.
int CreateDxfObject(int sheet, int x1, int y1, int x2, int y2, DxfPrimitive* list,
                    const char* block_name);

// Objects refused for want of room since the last ImportDxfFile began.
int DxfObjectsNotMade();
