#pragma once
// Copying, moving and deleting the symbol files behind the entries of library windows, with
// the target library's pos.txt that places each copied symbol in its cell.
#include <string>

struct KbObject;

inline constexpr int kLibraryCellUnits = 0x22000;
inline constexpr int kMessageMoving = 207;
inline constexpr int kMessageCopying = 208;
inline constexpr int kMessageReplaceFile = 90;
inline constexpr int kReplaceQuestionFlags = 46;
inline constexpr int kMessageDeleteFile = 9;
inline constexpr int kDeleteQuestionFlags = 30;
inline constexpr int kMessageFileMissing = 156;
inline constexpr int kMessageCannotDelete = 157;
inline constexpr int kAnswerYesToAll = 16;
// The numbered names a saved selection may take in one folder.
inline constexpr long kLastSelectionSymbolNumber = 9999;

// Copies (or with `move` moves) the symbol files of the selected entries of library row
// `sourceRow` into library row `targetRow`, or to `targetFile` when targetRow is 0. Each copy
// is whole or not made; its pos line follows it. 1 done, 0 refused.
int CopyLibrarySymbols(int sourceRow, int targetRow, const char* targetFile, int move, int dx,
                       int dy, int firstOnly);
// Deletes an entry's symbol file (asking first with `ask`) and removes the entry: the answer
// (4 Yes, 16 Yes to all, 2 Cancel), 8 for No or a failure.
int DeleteLibrarySymbol(KbObject* entry, int ask);
// Circuit to library: saves the selection of circuit row `circuitRow` into the folder of
// library row `libraryRow` under the first free name, with a pos line for the cell of the drop
// point (x, y), 1/1024 units; then opens the file as a circuit, saves it the user's way (its
// full form with preview) and closes it. The close result, or -1 when nothing was saved or no
// window opened.
int SaveSelectionAsLibrarySymbol(int circuitRow, int libraryRow, long long x, long long y);

namespace session {
// The 1-based cell of a coordinate: rounded to the nearest cell.
long long LibraryCell(long long coordinate);
// A file name of `folder` not taken yet: stem_0.ext, stem_1.ext, ...
std::string FreeNumberedName(const std::string& folder, const std::string& leaf);
// The first name for a saved selection that no non-empty file of `folder` has: the plain name,
// then the numbered ones; empty when all are taken.
std::string FreeSelectionSymbolName(const std::string& folder);
}  // namespace session
