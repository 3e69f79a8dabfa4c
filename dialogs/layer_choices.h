#pragma once
// The layer list of a property dialog: the sheet's own layer names where it has them, else
// the layer numbers.
#include <string>
#include <vector>

// Fills `names` with the eight layer names of sheet `sheet` (a name the sheet's layer block
// leaves empty, or every name of a sheet without one, is its number "1".."8") and makes
// `index` a valid layer index (0..7; anything else becomes 0).
void FillLayerChoices(int sheet, std::vector<std::string>& names, int& index);
