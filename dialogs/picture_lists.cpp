#include "dialogs/picture_lists.h"

#include <array>

namespace {
std::array<int, kPictureListKinds> g_sizes{};
}

void SetPictureListSize(PictureListKind kind, int count) {
  g_sizes[static_cast<int>(kind)] = count < 0 ? 0 : count;
}
int PictureListSize(PictureListKind kind) { return g_sizes[static_cast<int>(kind)]; }
