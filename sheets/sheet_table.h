#pragma once
// The table of open sheets. Every sheet is known by its row number; row 0 is the
// knowledge-base sheet (no window), rows 1 and up are windows. The table, its options and
// the window layer it talks to live in one object that tests reset.

#include <string>
#include <vector>

#include "sheets/sheet_row.h"
#include "sheets/sheet_window.h"

inline constexpr int kMaxSheetRows = 128;
inline constexpr int kSheetRowGrowth = 8;
inline constexpr int kMessageTooManySheets = 15;
inline constexpr int kMessageSaveCircuit = 25;
inline constexpr int kMessageSaveKnowledgeBase = 26;
inline constexpr int kSaveQuestionStyle = 14;
// Answers of the program's message box (one bit a button).
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 4;
inline constexpr int kAnswerSave = kAnswerYes;
inline constexpr int kAnswerNo = 8;
inline constexpr long kErrorBadSheetRow = 660;
inline constexpr int kDisplayModeOverride = 12;

struct SheetTableOptions {
  int max_window_number = kMaxSheetRows;
  int max_undo_level = 128;
  bool part_list_update = true;
  SheetViewOptions view_options{};
  bool display_override = false;
  std::string base_folder = ".";
  // The object whose absence clears the two counter bits 0x1800 of the values mask.
  std::string counter_object_name;
  // The INT slot of an object sheet's owner that is cleared when the sheet closes.
  std::string owner_slot_name;
};

struct SheetTable {
  std::vector<SheetRow> rows;  // empty: no table yet
  SheetTableOptions options;
  SheetWindowLayer* windows = nullptr;  // never null once reset
  bool writer_window_lock = false;      // the circuit-file writer ignores size reports
  // The outermost group of an object (null when none); the circuit model installs it.
  KbObject* (*outer_group)(KbObject* object) = nullptr;
};

SheetTable& GetSheetTable();
// Frees every row; installs `windows` (null: no windows) and the options.
void ResetSheetTable(SheetWindowLayer* windows = nullptr, const SheetTableOptions& options = {});
int SheetRowCount();
SheetRow* GetSheetRow(int row);  // null outside 0..count-1

int OpenSheet(const char* name, int type, int left, int top, int width, int height, int step_x,
              int step_y, double scale, int picture_width, int picture_height, int option_bits);
int CloseSheet(int row);
int FindSheetByName(const char* text);
const char* GetSheetName(int row);
int RenameSheet(int row, const char* new_name);
const char* GetSheetTitle(int row);
int SetSheetCaption(int row, const char* text);
void ShowLibrarySheetCaption(int row);
int GetSheetFlags(int row);
void SetSheetFlags(int row, int flags);
void ClearSheetFlags(int row, int bits);
void TouchSheet(int row);
void ClearSheetMarks();
bool IsLayerShown(int row, int layer);
bool IsLayerEditable(int row, int layer);
void DeselectObjectsOnLockedLayers(int row);
int CountSheetObjects(int row, bool selected_only);
// The objects of the row a user placed: all but the wires' line segments, which the connection
// pass routes anew wherever a component moves or lands.
int CountPlacedObjects(int row);
int CountSheetComponents(int row, bool selected_only);
double GetSheetScale(int row);
int SetSheetScrollAndScale(int row, double scale, int scroll_x, int scroll_y);
// The window shows `scale` exactly, from the scroll position given: a view taken from the
// window comes back as it was (SetSheetScrollAndScale keeps whole percents only).
int ShowSheetView(int row, double scale, int scroll_x, int scroll_y);
int GetSheetScrollPosition(int row, int* x, int* y);
int SetSheetExtent(int row, int width, int height);
int GetSheetLimits(int row, int* width, int* height);
int SetSheetDisplayMode(int row, int kind);
void SetSheetWindowRect(int row, int left, int top, int width, int height);
int GetSheetPageValue(int row);
int GetLibrarySheetNumber(int row);
int ConfirmSaveSheet(int row);
void GetFreeWindowArea(int* left, int* top, int* width, int* height);
int IsFileNonEmpty(const char* path);
int IsFolder(const char* path);
char* NormalizeSheetPath(char* path);
