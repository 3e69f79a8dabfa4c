/*
 * Measures a code-page text by converting it through UTF-8 to a QString and taking its horizontal
 * advance in the matching Qt font.
 */
#include "wendrel/qt/qt_text_metrics.h"

#include <QFontMetrics>
#include <QString>

#include "platform/code_page.h"
#include "platform/qt/font_faces.h"

namespace wendrel::qt {

int QtTextMetrics::TextWidth(std::string_view text, const platform::Font& font) const {
  const QFontMetrics metrics(platform::qt::QFontFor(font));
  return metrics.horizontalAdvance(
      QString::fromStdString(platform::CodePageToUtf8(text, code_page_)));
}

}  // namespace wendrel::qt
