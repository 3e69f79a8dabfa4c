#pragma once
// The converter's result texts, copied into the caller's message buffer (at least 41 bytes).
namespace quillon {

inline constexpr char kOptionFilesErrorText[] = "Fehler beim Lesen der Optionsdateien.";
inline constexpr char kReadErrorText[] = "Fehler beim Konvertieren der DXF-Datei.";
inline constexpr char kBuildErrorText[] = "Fehler beim Konvertieren der DXF-Datei.\n";
inline constexpr char kSuccessText[] = "Datei erzeugt.\n";

inline constexpr int kMessageBufferBytes = 41;
static_assert(sizeof(kBuildErrorText) <= kMessageBufferBytes);
static_assert(sizeof(kOptionFilesErrorText) <= kMessageBufferBytes);

}  // namespace quillon
