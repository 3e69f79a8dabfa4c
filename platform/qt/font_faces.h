#pragma once
// The faces the program names, mapped onto the metric-compatible fonts installed with it, so a
// text measures the same on every machine.

#include <QFont>
#include <QString>

#include "platform/canvas.h"

namespace platform::qt {

// "Arial", "Arial Cyr", "Arial Ce", "MS Sans Serif", "MS Shell Dlg" -> "Liberation Sans";
// "Times New Roman" -> "Liberation Serif"; "Courier New" -> "Liberation Mono" (any case).
// Other faces are looked up as they are.
QString FamilyForFace(const std::string& face);

// The QFont for a device font: its cell height (or, negative, character height) in pixels,
// weight, styles. Escapement is the caller's business (it turns the painter).
QFont QFontFor(const Font& font);

}  // namespace platform::qt
