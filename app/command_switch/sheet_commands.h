#pragma once
// The commands of the switch that are more than a call of their owner: the drawing size, the
// circuit description, and creating, deleting and renaming numbered library folders.
#include <string>

#include "app/services/path_parts.h"
#include "app/command_switch/command_handlers.h"

inline constexpr int kDrawingSizeHelpContext = 24683;
inline constexpr int kLibraryHelpContext = 87;
inline constexpr double kMetricSizeLimit = 120.0;  // centimetres: DIN A0 upright, 118.8
inline constexpr double kInchSizeLimit = 45.0;     // inches: US E upright, 44
inline constexpr const char* kDrawingSizeKey = "DRAWING_SIZE";

// Sets bits 0x1, 0x2, 0x8 and clears 0x40 of the sheet's flag word.
void MarkSheetModified(const CommandHandlers& owners, int sheet);

// A decimal text as the dialogs store it ('.' or ','); NaN when it is no number.
double ReadDecimalText(const std::string& text);

// 2004: the drawing size of a circuit sheet, asked until valid or cancelled.
void EditDrawingSize(const CommandHandlers& owners, int sheet);
// 2174: the three description texts of a circuit sheet.
void EditCircuitDescription(const CommandHandlers& owners, int sheet);
// 2209: a new numbered library folder with a title.
void CreateLibraryFolder(const CommandHandlers& owners);
// 2213: deletes the active library window's folder with its files, after asking.
void DeleteLibraryFolder(const CommandHandlers& owners, int sheet);
// 2214: renames the active library.
void RenameLibrary(const CommandHandlers& owners, int sheet);
// 2448: deletes a symbol file the user picks.
void DeleteSymbolFile(const CommandHandlers& owners, int sheet);
// 2006: opens a project the user picks, with its settings and workspace.
void OpenProjectCommand(const CommandHandlers& owners);
// Opens the project whose file `chosen` names (any extension stands for the project's):
// the open project closes, the new one's settings and workspace come; a damaged or missing
// file is named and the open project stays. True when it opened.
bool OpenProjectFile(const CommandHandlers& owners, const std::string& chosen);
// 2007: closes the project; the program's own settings and workspace come back.
void CloseProjectCommand(const CommandHandlers& owners);
inline constexpr const char* kProjectExtension = ".prj";
// 2010 / 2011: adds the active window's file to the open project or takes it off.
void ChangeProjectMembers(const CommandHandlers& owners, int sheet, bool add);
inline constexpr int kProjectMemberSlots = 1023;
// 2805: a new circuit file in the folder of the active window, saved and closed at once; in a
// library window of kind 1 or more it is a described symbol. OpenSheet's negative failure, else
// the new row.
int NewCircuitInFolder(const CommandHandlers& owners, int sheet);
// The first of `numbers` free names in `folder`: number 0 plain, then numbered.
inline constexpr int kNewCircuitNameTries = 10000;
// 1001: shows the file the language manager asks for, when it left its request.
inline constexpr const char* kLanguageManagerSheet = "x:\\tmp\\lm.ct";
inline constexpr const char* kLanguageManagerCaption = "LanguageManager";
inline constexpr int kLanguageManagerFlags = 128;
void RunLanguageManagerRequest(const CommandHandlers& owners);
