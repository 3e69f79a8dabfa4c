#pragma once
// A parts list's rows as the sheet shows them: rebuilt first, as a paint would, when it has
// none or the sheet was used since its last build. Export and DXF export read them here.
#include <string>
#include <vector>

struct KbObject;

std::vector<std::string> CurrentPartsListRows(KbObject* list);
