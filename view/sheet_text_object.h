#pragma once
// The text of a sheet's one selected text object, which a copy also gives other programs.

#include <optional>
#include <string>

// None when fewer or more than one object of `sheet` is selected, or the one is no text object.
std::optional<std::string> FindSheetTextObject(int sheet);
