/*
 * Gives names to the numbers by which commands, sheet types and sheet flags are told apart. Fixed
 * commands lie between 120 and 2806 and the numbered ranges follow from 5001 up without
 * overlapping, so one integer is enough to identify a command. Sheet types are plain values to
 * compare for equality, while the flags are single bits that can be combined.
 */
#pragma once
// The command ids the command switch decodes: fixed commands and the numbered ranges. A menu
// entry's message id is its command id + kMenuMessageBase; toolbar button i is 46864 + i.

namespace command_id {

// The base is 32768, so kSave, 122, travels as 32890.
inline constexpr int kMenuMessageBase = 0x8000;
// Leaves room for command ids up to 14000, which covers the highest range here: 10099 becomes
// 42867. It also stays below the first toolbar id, 46864, so the two kinds of message cannot be
// confused.
inline constexpr int kMenuMessageLast = 46768;

// The fixed ids have gaps and do not run in step with their meaning, so they suit a switch but not
// a table index.
inline constexpr int kNewCircuit = 120;
inline constexpr int kOpenFile = 121;
inline constexpr int kSave = 122;
inline constexpr int kSaveAs = 123;
inline constexpr int kPrint = 124;
inline constexpr int kPrinterSetup = 125;
inline constexpr int kCut = 126;
inline constexpr int kCopy = 127;
inline constexpr int kPaste = 128;
inline constexpr int kDelete = 129;
inline constexpr int kUndo = 130;
inline constexpr int kRedo = 131;
inline constexpr int kZoomIn = 133;
inline constexpr int kZoomOut = 134;
inline constexpr int kResetView = 135;
inline constexpr int kCascade = 136;
inline constexpr int kTile = 137;
inline constexpr int kCloseWindow = 140;
inline constexpr int kHelpContents = 141;
inline constexpr int kPrepareExit = 145;
inline constexpr int kLanguageManager = 1001;
inline constexpr int kProjectProperties = 2002;
inline constexpr int kDrawingSize = 2004;
inline constexpr int kOpenProject = 2006;
inline constexpr int kCloseProject = 2007;
inline constexpr int kNewProject = 2008;
inline constexpr int kAddToProject = 2010;
inline constexpr int kRemoveFromProject = 2011;
inline constexpr int kConnectionLabels = 2013;
inline constexpr int kDeselectAll = 2031;
inline constexpr int kRemoveLinePoint = 2033;
inline constexpr int kContextHelp = 2128;
inline constexpr int kComponentPicture = 2130;
inline constexpr int kBackupOption = 2152;
inline constexpr int kProtectTexts = 2154;
inline constexpr int kGroup = 2156;
inline constexpr int kUngroup = 2158;
// First and last bound a span from 2162 to 2172 in which no other constant of this list lies; a
// new command numbered inside it would collide with a test for the span.
inline constexpr int kAlignFirst = 2162;
inline constexpr int kAlignLast = 2172;
inline constexpr int kCircuitDescription = 2174;
// The four catalogue requests are not a range: kFlowDirection, kWriteWorkspace and kFindSymbol lie
// among them, so each has to be matched by its own id.
inline constexpr int kCatalogueRequest = 2181;
inline constexpr int kFlowDirection = 2182;
inline constexpr int kCatalogueRequest2 = 2183;
inline constexpr int kWriteWorkspace = 2184;
inline constexpr int kFindSymbol = 2185;
inline constexpr int kCatalogueRequestMode1 = 2187;
inline constexpr int kCatalogueRequestMode2 = 2189;
inline constexpr int kDisplayFlagsDialog = 2198;
inline constexpr int kFrameOnly = 2199;
inline constexpr int kLargeCursor = 2200;
inline constexpr int kOpenCtFolder = 2202;
inline constexpr int kOpenSymFolder = 2204;
inline constexpr int kFourthDisplayWord = 2205;
inline constexpr int kOpenLibFolder = 2206;
inline constexpr int kOpenLib2Folder = 2207;
inline constexpr int kLayers = 2208;
inline constexpr int kNewLibraryFolder = 2209;
inline constexpr int kHelpTopic121 = 2210;
inline constexpr int kResetLibraryLayout = 2211;
inline constexpr int kDeleteLibraryFolder = 2213;
inline constexpr int kRenameLibrary = 2214;
inline constexpr int kGridVisible = 2216;
inline constexpr int kSwapView = 2226;
inline constexpr int kDataRoot = 2240;
inline constexpr int kPartsListUpdate = 2241;
inline constexpr int kExportPartsList = 2245;
inline constexpr int kMirrorHorizontal = 2253;
inline constexpr int kMirrorVertical = 2255;
inline constexpr int kToggleRun = 2278;
// The run modes have no arithmetic link to their ids: mode 3 is 2280, mode 2 is 2282 and mode 1 is
// 2462.
inline constexpr int kRunMode3 = 2280;
inline constexpr int kRunMode2 = 2282;
inline constexpr int kResetRun = 2284;
inline constexpr int kStepOn = 2286;
inline constexpr int kExportDxf = 2302;
inline constexpr int kImportDxf = 2303;
inline constexpr int kDeleteSymbolFile = 2448;
inline constexpr int kSelectAll = 2454;
inline constexpr int kOpenObject = 2456;
inline constexpr int kStopRun = 2458;
inline constexpr int kCheckCircuit = 2460;
inline constexpr int kRunMode1 = 2462;
inline constexpr int kNothing = 2474;
inline constexpr int kWriteSettings = 2482;
inline constexpr int kGridSettings = 2486;
inline constexpr int kCatalogueOptions = 2489;
inline constexpr int kViewSwitch = 2494;
inline constexpr int kRotate90 = 2800;
inline constexpr int kRotate180 = 2802;
inline constexpr int kRotate270 = 2804;
inline constexpr int kNewCircuitInFolder = 2805;
inline constexpr int kOpenLibraryEntry = 2806;

// Numbered ranges.
inline constexpr int kLibraryItemFirst = 5001;
// Both ends belong to the range, as the first and last names say, which gives 2999 ids. Widening
// it past 8599 would run into the recent components.
inline constexpr int kLibraryItemLast = 7999;
inline constexpr int kRecentComponentFirst = 8600;
// Eight ids, as for the recent files below; a longer list needs a higher last id.
inline constexpr int kRecentComponentLast = 8607;
inline constexpr int kRecentFileFirst = 9000;
inline constexpr int kRecentFileLast = 9007;
inline constexpr int kProjectMemberFirst = 9510;
// Room for 390 members; the next range begins at 10000.
inline constexpr int kProjectMemberLast = 9899;
inline constexpr int kLibraryFolderFirst = 10000;
// One hundred folder ids, the highest commands named here.
inline constexpr int kLibraryFolderLast = 10099;

}  // namespace command_id

// Sheet types the switch tells apart.
namespace sheet_kind {
// No type is 0, because GetSheetType answers 0 for a free or unknown row.
inline constexpr int kKnowledgeBase = 1;
inline constexpr int kCircuit = 3;
inline constexpr int kSubWindow = 7;  // its run commands act on its parent row
inline constexpr int kPicture = 8;
inline constexpr int kLibrary = 9;
inline constexpr int kProjectList = 10;
}  // namespace sheet_kind

// Bits of a sheet's flag word.
namespace sheet_flag {
// Test these with a mask, not with equality, since several can be set at once. SetSheetFlags takes
// a single word and no mask, so read the old word first and change only the wanted bit: clearing
// kUntouched in 0x41 leaves 0x1.
inline constexpr int kChanged = 0x1;
inline constexpr int kChangedSinceSave = 0x2;
inline constexpr int kEdited = 0x8;
inline constexpr int kUntouched = 0x40;
}  // namespace sheet_flag
