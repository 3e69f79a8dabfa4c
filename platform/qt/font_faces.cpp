#include "platform/qt/font_faces.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "platform/ascii_case.h"

namespace platform::qt {
namespace {

// Height 0 asks for the device's default text size.
constexpr int kDefaultCellHeight = 13;

bool SameFace(const std::string& a, const char* b) { return EqualsIgnoringAsciiCase(a, b); }

// Character height per pixel of cell height, per family: a positive font height asks for the
// cell (ascent + descent), as device fonts are described.
double EmPerCell(const QString& family) {
  static QHash<QString, double> ratios;
  const auto found = ratios.constFind(family);
  if (found != ratios.constEnd()) return *found;
  QFont probe(family);
  probe.setPixelSize(1000);
  const QFontMetricsF metrics(probe);
  const double cell = metrics.ascent() + metrics.descent();
  const double ratio = cell > 0 ? 1000.0 / cell : 1.0;
  ratios.insert(family, ratio);
  return ratio;
}

}  // namespace

QString FamilyForFace(const std::string& face) {
  static const char* const kSans[] = {"Arial", "Arial Cyr", "Arial Ce", "MS Sans Serif",
                                      "MS Shell Dlg"};
  for (const char* name : kSans) {
    if (SameFace(face, name)) return QStringLiteral("Liberation Sans");
  }
  if (SameFace(face, "Times New Roman")) return QStringLiteral("Liberation Serif");
  if (SameFace(face, "Courier New")) return QStringLiteral("Liberation Mono");
  if (face.empty()) return QStringLiteral("Liberation Sans");
  return QString::fromLatin1(face.data(), static_cast<int>(face.size()));
}

QFont QFontFor(const Font& font) {
  const QString family = FamilyForFace(font.face);
  QFont result(family);
  int pixels;
  if (font.height > 0)
    pixels = static_cast<int>(std::lround(font.height * EmPerCell(family)));
  else if (font.height < 0)
    pixels = -font.height;
  else
    pixels = static_cast<int>(std::lround(kDefaultCellHeight * EmPerCell(family)));
  result.setPixelSize(pixels < 1 ? 1 : pixels);
  result.setWeight(
      static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStrikeOut(font.strike_out);
  // Device text neither kerns nor snaps its advances to the hinting grid of one machine.
  result.setKerning(false);
  result.setHintingPreference(QFont::PreferNoHinting);
  return result;
}

}  // namespace platform::qt
