#pragma once
// The valve dialog's entry pictures: each name's entry in the component entry library, its
// stored preview played into the list's square.
#include <string>

namespace view {

// Installs the painter reading previews from the entry library at `library_path` (the base
// folder's "aq/acp.kb"); an empty path uninstalls it.
void InstallSymbolPreviewPainter(const std::string& library_path);

}  // namespace view
