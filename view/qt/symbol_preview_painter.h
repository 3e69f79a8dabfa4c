#pragma once
// The valve dialog's entry pictures: each name's entry in the component entry library, its
// stored preview played into the list's square.
#include <functional>
#include <string>

namespace view {

// Installs the painter reading previews from the entry library at `library_path` (the base
// folder's "aq/acp.kb"); an empty path uninstalls it.
void InstallSymbolPreviewPainter(const std::string& library_path);
// Titles beside the same entries: `caption` gives entry name's title as UTF-8 text (empty for
// none); an empty function shows the pictures alone.
void InstallSymbolCaptions(std::function<std::string(const std::string& name)> caption);

}  // namespace view
