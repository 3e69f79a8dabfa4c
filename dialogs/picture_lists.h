#pragma once
// The program-wide picture lists that the connection and valve dialogs offer: the code that
// sets them up (knowledge base) says how many pictures each holds; the window host draws them.

#include <functional>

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

void SetPictureListSize(PictureListKind kind, int count);
int PictureListSize(PictureListKind kind);
