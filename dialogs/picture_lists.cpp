/*
 * Holds one vector of component names per list kind in a global array indexed by the enum value.
 */
#include "dialogs/picture_lists.h"

#include <array>

namespace {
std::array<std::vector<std::string>, kPictureListKinds> g_names;
}

void SetPictureListNames(PictureListKind kind, std::vector<std::string> names) {
  g_names[static_cast<int>(kind)] = std::move(names);
}
const std::vector<std::string>& PictureListNames(PictureListKind kind) {
  return g_names[static_cast<int>(kind)];
}
void SetPictureListSize(PictureListKind kind, int count) {
  // Without the check a negative count would convert to a huge size_t; it empties the list
  // instead.
  g_names[static_cast<int>(kind)].resize(count < 0 ? 0 : static_cast<size_t>(count));
}
int PictureListSize(PictureListKind kind) {
  return static_cast<int>(g_names[static_cast<int>(kind)].size());
}
