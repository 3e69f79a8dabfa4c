#pragma once
// File > TIFF export (2301): the file and description asked first, then the resolution, then
// the active sheet written as a TIFF image through the image library.

#include <string>

class CKestraneDoc;

inline constexpr int kTiffDefaultResolutionValue = 100;
inline constexpr char kTiffResolutionKey[] = "TIFF_RESOLUTION";

// The file (a name without extension gets ".tif"; a file there that is not empty only when
// the user agrees to replace it; one that cannot be written: message 611) and the image's
// description (the sheet's first text, translated among the symbol texts into `language`).
// 1 with both filled; 0 after Cancel or a refusal.
int AskTiffFileName(CKestraneDoc& document, int language, std::string* description,
                    std::string* path);

// Asks the resolution (kept in "TIFF_RESOLUTION" of `ini_path`) and writes the image. 0 when
// the dialog was cancelled, else 1 (a failure has been reported and left the old file).
int ExportTiff(CKestraneDoc& document, const std::string& description, int default_resolution,
               const std::string& path, const std::string& library, const std::string& ini_path);

// The command: both steps on `document`, in the program's `language`. 1 when an export ran.
int RunTiffExportCommand(CKestraneDoc& document, const std::string& library,
                         const std::string& ini_path, int language);
