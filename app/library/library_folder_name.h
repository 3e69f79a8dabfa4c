#pragma once
// Names of the numbered library folders (3..99 beside "lib" and "lib2" under the base folder)
// and of the title line of a library folder's pos.txt.
#include <string>

inline constexpr int kFirstNumberedLibraryFolder = 3;
inline constexpr int kLastNumberedLibraryFolder = 99;
inline constexpr const char* kLibraryPositionsFile = "pos.txt";
// The title keyword with its separator: the first six characters of the title line.
inline constexpr const char* kLibraryTitleKeyword = "TITLE=";
inline constexpr const char* kNewLibraryWindowLine = "-1 -1 0 0 0.5\n";

inline std::string NumberedLibraryFolderName(int number) { return "lib" + std::to_string(number); }
