// The marks of a sensor rail in the DXF export: each named mark as a tick and a centred label
// where its position lies along the stroke of the cylinder the rail sits on, framed when the
// sheet frames labels of the kind of element that bears the mark's designation.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "kb/cylinders.h"
#include "kb/kb_value.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "view/actuating_elements.h"
#include "view/dxf_export_context.h"
#include "view/dxf_export_output.h"
#include "view/sensor_rail.h"

namespace {

constexpr int kLabelHeight = 2;
constexpr int kFlagCentred = 16;
constexpr int kFrameLineType = 1;
constexpr int kTickLineType = 2;
constexpr int kTickTop = 12288, kTickBottom = 16384;
constexpr double kDefaultReference = 100.0;
constexpr int kBearerMechanical = 1, kBearerElectrical = 2;

std::string Numbered(int format_entry, int i) {
  char name[64];
  std::snprintf(name, sizeof name, names::StringTableText(format_entry), i);
  return name;
}

// A real slot as a finite number; an INT slot counts too, anything else as 0.
double FiniteReal(KbObject* o, const char* slot) {
  if (auto v = kb::ReadSlot<double>(o, slot)) return std::isfinite(*v) ? *v : 0.0;
  if (auto v = kb::ReadSlot<int>(o, slot)) return *v;
  return 0.0;
}

int Truncated(double v) {
  if (!(v > INT32_MIN && v < INT32_MAX)) return 0;  // NaN or past int: no place
  return static_cast<int>(v);
}

}  // namespace

void WriteDxfScaleMarks(DxfOutput& out, DxfExportContext& c, KbObject* rail,
                        const DxfComponentPlace& g, bool mechanical_frame, bool electric_frame) {
  KbObject* cylinder = AlignWithNearestCylinder(c.row, rail);
  if (!cylinder) return;
  double reference = FiniteReal(cylinder, names::StringTableText(names::kStrCylinderStrokeSlot));
  if (reference == 0) reference = kDefaultReference;
  const double length = g.angle == 0 || g.angle == 180 ? g.w : g.z;
  for (int i = 0; i < view::kSensorMarkCount; ++i) {
    const char* name = kb::SlotText(rail, Numbered(names::kStrMarkNameFormat, i).c_str());
    if (!name) continue;
    const char* normalized = GetNormalizedName(name);
    const std::string label = normalized ? normalized : "";
    const double place = FiniteReal(rail, Numbered(names::kStrMarkPositionFormat, i).c_str());
    const int q = Truncated(view::SensorMarkPlace(place, reference, length));
    if (mechanical_frame || electric_frame) {
      const std::string link = Numbered(names::kStrMarkLinkFormat, i);
      const int bearer = FindObjectByDesignation(rail, c.row, label.c_str(), link.c_str(), false);
      if ((bearer == kBearerMechanical && mechanical_frame) ||
          (bearer == kBearerElectrical && electric_frame)) {
        const std::int64_t w = EstimateExportTextWidth(label.c_str(), kLabelHeight);
        const auto at = [](std::int64_t v) {
          return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
        };
        out.Rectangle(g.angle, g.mx, g.my, at(q - 4 * w), g.e - 8192, at(q + 4 * w), g.e + 8192,
                      kFrameLineType, "0");
      }
    }
    out.Text(g.angle, g.rotation, kFlagCentred, kLabelHeight, g.mx, g.my, q, 0, label.c_str(), 0.0,
             "TEXT");
    out.Line(g.angle, g.mx, g.my, q, kTickTop, q, kTickBottom, kTickLineType, "0");
  }
}
