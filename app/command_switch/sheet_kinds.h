#pragma once
// What the command switch reads of a sheet row: its type and the bits of its flag word.

// Sheet types the switch tells apart.
namespace sheet_kind {
inline constexpr int kKnowledgeBase = 1;
inline constexpr int kCircuit = 3;
inline constexpr int kSubWindow = 7;  // its run commands act on its parent row
inline constexpr int kPicture = 8;
inline constexpr int kLibrary = 9;
inline constexpr int kProjectList = 10;
}  // namespace sheet_kind

// Bits of a sheet's flag word.
namespace sheet_flag {
inline constexpr int kChanged = 0x1;
inline constexpr int kChangedSinceSave = 0x2;
inline constexpr int kEdited = 0x8;
inline constexpr int kUntouched = 0x40;
}  // namespace sheet_flag
