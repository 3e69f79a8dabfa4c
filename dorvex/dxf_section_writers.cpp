// The HEADER and TABLES sections of an exported DXF file.
#include <string>

#include "dorvex/dorvex.h"
#include "dorvex/dxf_settings.h"
#include "dorvex/dxf_text_buffer.h"

namespace dorvex {
namespace {

// The caller passes the element count and pattern length separately from the dashes, so the three
// must agree: elements is the number of dashes, and length is the sum of their absolute values.
// Dash-dot has 4.0, -2.0, 0.0 and -2.0, which gives 4 elements and a length of 8.0. A positive
// value is a stroke, a negative one a gap and zero a dot.
void WriteLineType(DxfTextBuffer& out, const std::string& name, const char* description,
                   int elements, const char* length, std::initializer_list<const char*> dashes) {
  out.Raw("  0\nLTYPE\n").Group("  2\n", name).Raw(" 70\n64\n").Group("  3\n", description);
  out.Raw(" 72\n65\n").Raw(" 73\n").Int(elements).Raw(" 40\n").Raw(length).Raw("\n");
  for (const char* dash : dashes) out.Raw(" 49\n").Raw(dash).Raw("\n");
}

// The name goes through Group, so a line break in a caller's layer name becomes a blank and cannot
// break up the table. A negative colour number switches the layer off.
void WriteLayer(DxfTextBuffer& out, const char* name, int colour, const std::string& line_type) {
  out.Raw("  0\nLAYER\n").Group("  2\n", name).Raw(" 70\n0\n 62\n").Int(colour);
  out.Group("  6\n", line_type);
}

}  // namespace
}  // namespace dorvex

using namespace dorvex;

extern "C" int DLLDXFHeader(char* buf, int size, int xmin, int xmax, int ymin, int ymax) {
  try {
    ReloadDxfSettings();
  } catch (...) {
    // The defaults stay in place; the header itself does not depend on the settings.
  }
  DxfTextBuffer out(buf, size);
  out.Raw("  0\nSECTION\n  2\nHEADER\n");
  out.Raw("  9\n$LIMMIN\n 10\n0\n 20\n0\n");
  out.Raw("  9\n$LIMMAX\n 10\n297\n 20\n210\n");
  // kDxfUnit is a double, so fractions survive the division: 6144 sheet units are written as 1.5.
  out.Raw("  9\n$EXTMIN\n 10\n").Real(xmin / kDxfUnit).Raw(" 20\n").Real(ymin / kDxfUnit);
  out.Raw("  9\n$EXTMAX\n 10\n").Real(xmax / kDxfUnit).Raw(" 20\n").Real(ymax / kDxfUnit);
  out.Raw("  0\nENDSEC\n");
  return out.Finish();
}

// The length of layer_names is not passed, so a non-null array must hold at least eight entries.
extern "C" int DLLDXFTables(char* buf, int size, const char* const* layer_names) {
  const DxfSettings& settings = CurrentDxfSettings();
  DxfTextBuffer out(buf, size);
  out.Raw("  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n9\n");
  WriteLineType(out, settings.solid_name, "Ausgezogene Linie", 0, "0.0", {});
  WriteLineType(out, settings.dashed_name, "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __", 2, "3.0",
                {"2.0", "-1.0"});
  WriteLineType(out, settings.dash_dot_name, "__ . __ . __ . __ . __ . __ . __ . __ . __ .", 4,
                "8.0", {"4.0", "-2.0", "0.0", "-2.0"});
  // The 13 counts the layers written below: layer 0, the eight numbered ones and the four named
  // ones. It has to change whenever a layer is added or removed.
  out.Raw("  0\nENDTAB\n  0\nTABLE\n  2\nLAYER\n 70\n13\n");
  WriteLayer(out, "0", kLayerColour, settings.solid_name);
  static const char* const kNumbers[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  for (int i = 0; i < 8; ++i) {
    const char* name = layer_names != nullptr ? layer_names[i] : nullptr;
    // A null array, a null entry and an empty name all fall back to the layer's number, so an
    // empty layer_names[2] gives layer "3".
    WriteLayer(out, name != nullptr && name[0] != '\0' ? name : kNumbers[i], kLayerColour,
               settings.solid_name);
  }
  WriteLayer(out, "LINES", kLayerColour, settings.solid_name);
  WriteLayer(out, "CONNECTIONS", -kLayerColour, settings.solid_name);  // the layer is off
  WriteLayer(out, "TEXT", kLayerColour, settings.solid_name);
  WriteLayer(out, "TCONNECTIONS", kLayerColour, settings.solid_name);
  out.Raw("  0\nENDTAB\n  0\nENDSEC\n");
  return out.Finish();
}
