#pragma once
// The DXF converter plug-in: loaded by name, it reads a DXF drawing and hands it back as
// objects made of drawing records, through the caller's callbacks and allocator.
#include "sheets/dxf_primitive.h"

extern "C" {

// Delivers one finished object: its rectangle, its records (null when it has none, owned by
// the caller from now on) and its name (valid only during the call; copy it to keep it). The
// eighth argument is always 1; the result is not looked at.
typedef int (*DxfObjectFn)(int sheet, int x1, int y1, int x2, int y2, DxfPrimitive* records,
                           const char* name, int one);
// Memory for one record of `bytes` bytes, or null (the record is then left out).
typedef void* (*DxfAllocFn)(int bytes);
// A copy of a non-empty record text, owned by the caller.
typedef char* (*DxfStrdupFn)(const char* text);
// A connection point: kind 0 from a circle on CONNECTIONS, 1 from a dot on TCONNECTIONS.
typedef void (*DxfPointFn)(int x, int y, int kind);

// Converts the DXF file at `dxf_path` with the option files dxfcolor.txt, dxfline.txt and
// dxfascii.txt found in `option_dir` (at most 114 characters). flags bit 0: one object per
// block insertion; bit 1: ignore ungrouped elements. `scale` is caller units per DXF unit.
// `message` (at least 41 bytes) receives the result text. Returns 0 on success, -1 on failure.
// point_fn may be null; then connection circles and dots become ordinary records.
__attribute__((visibility("default"))) int DLLConvertDXF(int sheet, const char* dxf_path,
                                                         unsigned flags, const char* option_dir,
                                                         double scale, char* message,
                                                         DxfObjectFn object_fn, DxfAllocFn alloc_fn,
                                                         DxfStrdupFn strdup_fn,
                                                         DxfPointFn point_fn);

}  // extern "C"
