/*
 * Feeds the symbol list its pictures and captions through two installed callbacks. The picture
 * callback goes from a name to an offset in the library, reads the preview stored there and plays
 * it into the target; the caption callback turns UTF-8 text into a QString.
 */
#include "view/qt/symbol_preview_painter.h"

#include <QPainter>

#include "dialogs/qt/symbol_combo_box.h"
#include "kb/component_entry_library.h"
#include "sheets/file_header_readers.h"
#include "view/qt/program_pictures.h"

namespace view {

void InstallSymbolPreviewPainter(const std::string& library_path) {
  if (library_path.empty()) {
    SetSymbolPreviewPainter(nullptr);
    return;
  }
  // The path is captured by value because the painter runs after this call, when the caller's
  // string may be gone.
  SetSymbolPreviewPainter([library_path](const std::string& name, QPainter& painter,
                                         const QRect& target) {
    const std::int64_t offset = FindAcpEntryOffset(name.c_str());
    if (offset <= 0) return false;
    PreviewBytes preview;
    if (!ReadPreviewAt(library_path.c_str(), static_cast<long>(offset), &preview) || !preview.data)
      return false;
    ProgramMetafilePlayer player;
    return player.Play(preview.data.get(), preview.size, painter, target);
  });
}

void InstallSymbolCaptions(std::function<std::string(const std::string& name)> caption) {
  if (!caption) {
    SetSymbolCaptioner(nullptr);
    return;
  }
  SetSymbolCaptioner([caption = std::move(caption)](const std::string& name) {
    return QString::fromStdString(caption(name));
  });
}

}  // namespace view
