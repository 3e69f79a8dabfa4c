#pragma once
// The program-wide picture lists that the connection and valve dialogs offer: the code that
// sets them up (knowledge base) gives each list its component names; the window host draws
// each entry as that component's stored preview.

#include <string>
#include <vector>

enum class PictureListKind {
  kTerminations,
  kValveBodies,
  kManualLeft,
  kMechanicalLeft,
  kPilotElectricLeft,
  kManualRight,
  kMechanicalRight,
  kPilotElectricRight,
};
inline constexpr int kPictureListKinds = 8;

// The component names of a list, in order.
void SetPictureListNames(PictureListKind kind, std::vector<std::string> names);
const std::vector<std::string>& PictureListNames(PictureListKind kind);
// A list of `count` entries without names (kept names stay; new ones are empty).
void SetPictureListSize(PictureListKind kind, int count);
int PictureListSize(PictureListKind kind);
