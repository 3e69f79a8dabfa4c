// A stand-in for the DXF converter plug-in: the "drawing" it is given is a script of the
// callbacks to make, one per line, so the import tests decide exactly what the program sees.
//   P x y kind            a connection point
//   O x1 y1 x2 y2 name    an object holding one line record and one text record ("-": no name)
//   N x1 y1 x2 y2         an object with no records and no name
//   R result              the value to return (0 unless given)
#include <cstdio>
#include <cstring>

#include "quillon/quillon.h"

extern "C" __attribute__((visibility("default"))) int DLLConvertDXF(
    int sheet, const char* dxf_path, unsigned flags, const char* /*option_dir*/, double scale,
    char* message, DxfObjectFn object_fn, DxfAllocFn alloc_fn, DxfStrdupFn strdup_fn,
    DxfPointFn point_fn) {
  std::FILE* script = std::fopen(dxf_path, "r");
  if (!script) return -1;
  int result = 0;
  char line[256];
  while (std::fgets(line, sizeof line, script)) {
    int a = 0, b = 0, c = 0, d = 0;
    char name[128] = {};
    if (std::sscanf(line, "P %d %d %d", &a, &b, &c) == 3) {
      point_fn(a, b, c);
    } else if (std::sscanf(line, "O %d %d %d %d %127s", &a, &b, &c, &d, name) == 5) {
      auto* text = static_cast<DxfTextPrimitive*>(alloc_fn(sizeof(DxfTextPrimitive)));
      auto* first = static_cast<DxfLinePrimitive*>(alloc_fn(sizeof(DxfLinePrimitive)));
      if (!text || !first) continue;
      *first = {};
      first->type = kDxfPrimitiveLine;
      first->x2 = c - a;
      first->y2 = d - b;
      *text = {};
      text->type = kDxfPrimitiveText;
      text->text = strdup_fn("label");
      first->next = text;
      object_fn(sheet, a, b, c, d, first, std::strcmp(name, "-") == 0 ? nullptr : name, 1);
    } else if (std::sscanf(line, "N %d %d %d %d", &a, &b, &c, &d) == 4) {
      object_fn(sheet, a, b, c, d, nullptr, nullptr, 1);
    } else if (std::sscanf(line, "R %d", &a) == 1) {
      result = a;
    }
  }
  std::fclose(script);
  std::snprintf(message, 41, "flags %u scale %g", flags, scale);
  return result;
}
