#include "app/command_switch/command_switch.h"

#include <new>

#include "app/command_switch/catalogue_import.h"
#include "app/command_switch/command_guards.h"
#include "app/command_switch/command_ids.h"
#include "app/command_switch/library_folder_name.h"
#include "app/command_switch/sheet_commands.h"
#include "core/out_of_memory.h"

namespace id = command_id;

namespace {

constexpr int kPrintHelpContext = 17527;
constexpr int kHelpContentsTopic = 0;
constexpr int kHelpTopic121 = 121;
constexpr int kGroupingText = 412;
constexpr int kUngroupingText = 413;
constexpr int kAligningText = 414;
constexpr int kToolModeAfterDeselect = 6;

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

CommandSwitch& GetCommandSwitch() {
  static CommandOwners no_owners;
  static CommandSwitch program_switch(no_owners);
  return program_switch;
}

bool CommandSwitch::IsCircuit(int sheet) {
  return sheet >= 1 && owners_->GetSheetType(sheet) == sheet_kind::kCircuit;
}

bool CommandSwitch::IsRunSheet(int sheet) {
  if (sheet < 1) return false;
  const int type = owners_->GetSheetType(sheet);
  return type == sheet_kind::kCircuit || type == sheet_kind::kSubWindow;
}

void CommandSwitch::SetRunMode(int sheet, int mode) {
  if (sheet < 1) return;
  if (owners_->GetSheetType(sheet) == sheet_kind::kSubWindow) {
    // A sub-window runs as part of its parent: the parent row takes the mode.
    const int parent = owners_->GetSheetParent(sheet);
    if (parent < 1 || parent > kLastSheetNumber || parent == sheet) return;
    sheet = parent;
  }
  owners_->SetSheetRunMode(sheet, mode);
}

int CommandSwitch::ExecuteCommand(int command, int sheet, int x, int y) {
  // A sheet number outside the document table is no sheet.
  if (sheet < 1 || sheet > kLastSheetNumber) sheet = 0;
  try {
    int early_result = 0;
    if (Run(command, sheet, x, y, &early_result) == Tail::kSkip) return early_result;
    const int active = owners_->GetActiveSheet();
    owners_->UpdateCommandStates(active);
    return owners_->GetActionAtPoint(active);
  } catch (const OutOfMemory&) {
    // The recovery point: the guards of the command have closed what it opened.
    return 0;
  } catch (const std::bad_alloc&) {
    // A shortage the heap reported directly is still a shortage: message 16 and the reserve
    // freed, as HandleOutOfMemory does, and the command ends here too.
    try {
      HandleOutOfMemory();
    } catch (const OutOfMemory&) {
    }
    return 0;
  }
}

CommandSwitch::Tail CommandSwitch::Run(int command, int sheet, int x, int y, int* early_result) {
  CommandOwners& o = *owners_;
  const bool has_sheet = sheet >= 1;
  auto redraw = [&] {
    if (has_sheet) o.RedrawSheetViews(sheet, 0);
  };
  switch (command) {
    case id::kNewCircuit:
      if (o.NewSheet() > 1) o.RedrawSheetViews(o.GetActiveSheet(), 0);
      break;
    case id::kOpenFile:
      o.OpenAnyFile({});
      break;
    case id::kSave:
      if (has_sheet) o.SaveSheet(sheet);
      break;
    case id::kSaveAs:
      if (has_sheet) o.SaveSheetAs(sheet);
      break;
    case id::kPrint:
      // The main frame prints; here only the help context is set.
      o.SetHelpContext(kPrintHelpContext);
      break;
    case id::kCut:
      if (!has_sheet) break;
      o.CutSelection(sheet);
      redraw();
      break;
    case id::kCopy:
      if (has_sheet) o.CopySelection(sheet);
      break;
    case id::kPaste:
      // Nothing is pasted into a running sheet.
      if (!has_sheet || o.GetSheetRunState(sheet) != 0) break;
      o.PasteFromFile(sheet, {});
      redraw();
      break;
    case id::kDelete:
      if (!has_sheet) break;
      o.DeleteSelection(sheet);
      redraw();
      break;
    case id::kUndo:
    case id::kRedo:
      if (!has_sheet) break;
      if (command == id::kUndo) {
        o.UndoLastEdit(sheet);
      } else {
        o.RedoLastEdit(sheet);
      }
      o.SetSheetFlags(sheet, o.GetSheetFlags(sheet) | sheet_flag::kChanged |
                                 sheet_flag::kChangedSinceSave);
      redraw();
      break;
    case id::kZoomIn:
    case id::kZoomOut:
    case id::kCascade:
    case id::kTile:
    case id::kFrameOnly:
      break;  // the main frame does these
    case id::kCloseWindow:
      if (has_sheet) o.CloseSheetWindow(sheet);
      break;
    case id::kHelpContents:
      o.ShowHelpTopic(kHelpContentsTopic);
      break;
    case id::kPrepareExit:
      o.PrepareExit();
      break;
    case id::kLanguageManager:
      RunLanguageManagerRequest(o);
      break;
    case id::kProjectProperties:
      o.EditProjectProperties();
      break;
    case id::kDrawingSize:
      EditDrawingSize(o, sheet);
      break;
    case id::kOpenProject:
      OpenProjectCommand(o);
      break;
    case id::kCloseProject:
      CloseProjectCommand(o);
      break;
    case id::kNewProject:
      o.NewProject();
      break;
    case id::kAddToProject:
    case id::kRemoveFromProject:
      ChangeProjectMembers(o, sheet, command == id::kAddToProject);
      break;
    case id::kConnectionLabels:
    case id::kFlowDirection:
    case id::kFourthDisplayWord:
    case id::kGridVisible:
      if (!IsCircuit(sheet)) break;
      o.ToggleSheetDisplayWord(sheet, command);
      o.UpdateCommandStates(sheet);
      redraw();
      break;
    case id::kDeselectAll:
      if (!has_sheet) break;
      o.DeselectAll(sheet);
      o.SetToolMode(kToolModeAfterDeselect);
      redraw();
      break;
    case id::kRemoveLinePoint:
      if (has_sheet && o.RemoveLinePoint(sheet)) redraw();
      break;
    case id::kContextHelp:
      if (has_sheet) o.ShowContextHelp(sheet, x, y);
      break;
    case id::kComponentPicture:
      if (has_sheet) o.ShowComponentPicture(sheet, x, y);
      break;
    case id::kBackupOption:
      o.ToggleOption(command);
      o.UpdateCommandStates(sheet);
      break;
    case id::kProtectTexts:
      // Protected texts cannot stay selected.
      if (o.ToggleOption(command) != 0) o.DeselectCircuitTexts();
      o.UpdateCommandStates(sheet);
      break;
    case id::kGroup: {
      if (!has_sheet) break;
      CommandStatusText status(o, kGroupingText);
      if (o.GroupSelection(sheet)) {
        o.SetSheetFlags(sheet, (o.GetSheetFlags(sheet) | sheet_flag::kEdited) &
                                   ~sheet_flag::kUntouched);
        o.RecordUndoGroupsCreated(sheet);
      }
      break;
    }
    case id::kUngroup: {
      if (!has_sheet) break;
      CommandStatusText status(o, kUngroupingText);
      o.RecordUndoGroupsDissolved(sheet);
      if (o.UngroupSelection(sheet)) {
        o.SetSheetFlags(sheet, (o.GetSheetFlags(sheet) | sheet_flag::kEdited) &
                                   ~sheet_flag::kUntouched);
      }
      break;
    }
    case id::kCircuitDescription:
      EditCircuitDescription(o, sheet);
      break;
    case id::kCatalogueRequest:
    case id::kCatalogueRequest2:
    case id::kCatalogueRequestMode1:
    case id::kCatalogueRequestMode2: {
      if (!IsCircuit(sheet)) break;
      const int mode = command == id::kCatalogueRequestMode1   ? 1
                       : command == id::kCatalogueRequestMode2 ? 2
                                                                : 0;
      if (!ImportFromCatalogue(o, sheet, mode, catalogue_words_, &pending_insert_)) {
        *early_result = 0;
        return Tail::kSkip;
      }
      break;
    }
    case id::kWriteWorkspace:
      o.WriteWorkspace();
      break;
    case id::kFindSymbol:
      if (has_sheet) o.FindAndInsertSymbol(sheet);
      break;
    case id::kDisplayFlagsDialog:
      if (has_sheet) o.SetSheetDisplayFlags(sheet);
      break;
    case id::kLargeCursor:
      o.SetAllSheetDisplayModes(o.ToggleOption(command) != 0 ? -1 : 0);
      break;
    case id::kOpenCtFolder:
      o.OpenLibraryFolder("ct");
      break;
    case id::kOpenSymFolder:
      o.OpenLibraryFolder(o.ReadProgramIni("SYM_DIR", "sym"));
      break;
    case id::kOpenLibFolder:
      o.OpenLibraryFolder(o.ReadProgramIni("LIB_DIR", "lib"));
      break;
    case id::kOpenLib2Folder:
      o.OpenLibraryFolder("lib2");
      break;
    case id::kLayers:
      if (has_sheet) o.EditSheetLayers(sheet);
      break;
    case id::kNewLibraryFolder:
      CreateLibraryFolder(o);
      break;
    case id::kHelpTopic121:
      o.ShowHelpTopic(kHelpTopic121);
      break;
    case id::kResetLibraryLayout:
      if (has_sheet && o.GetSheetType(sheet) == sheet_kind::kLibrary) o.ResetLibraryLayout(sheet);
      break;
    case id::kDeleteLibraryFolder:
      DeleteLibraryFolder(o, sheet);
      break;
    case id::kRenameLibrary:
      RenameLibrary(o, sheet);
      break;
    case id::kSwapView:
      if (has_sheet) o.SwapSheetView(sheet);
      break;
    case id::kDataRoot:
      o.ToggleOption(command);
      o.ChangeToCircuitFolder();
      o.BuildMainMenu();
      o.UpdateCommandStates(sheet);
      break;
    case id::kPartsListUpdate:
      // Turning the option on adds the parts-list entries to the menu.
      if (o.ToggleOption(command) != 0) {
        o.BuildMainMenu();
      } else {
        o.UpdateCommandStates(sheet);
      }
      break;
    case id::kExportPartsList:
      if (IsCircuit(sheet)) o.ExportPartsLists(sheet);
      break;
    case id::kMirrorHorizontal:
    case id::kMirrorVertical:
      if (has_sheet) o.MirrorSelection(sheet, command);
      break;
    case id::kToggleRun:
      if (IsRunSheet(sheet)) o.ToggleRun(sheet);
      break;
    case id::kRunMode3:
      SetRunMode(sheet, 3);
      break;
    case id::kRunMode2:
      SetRunMode(sheet, 2);
      break;
    case id::kRunMode1:
      SetRunMode(sheet, 1);
      break;
    case id::kResetRun:
      if (IsRunSheet(sheet) && o.GetSheetRunState(sheet) != 0) o.ResetRun(sheet);
      break;
    case id::kExportDxf:
      if (has_sheet) o.ExportDxfCommand(sheet);
      break;
    case id::kImportDxf:
      if (has_sheet) o.ImportDxfCommand(sheet);
      break;
    case id::kDeleteSymbolFile:
      DeleteSymbolFile(o, sheet);
      break;
    case id::kSelectAll:
      if (!has_sheet) break;
      o.SelectAll(sheet);
      redraw();
      break;
    case id::kOpenObject:
      if (has_sheet) o.OpenSelectedObject(sheet, x, y);
      break;
    case id::kStopRun:
      if (IsRunSheet(sheet)) o.StopSimulation(sheet);
      break;
    case id::kCheckCircuit:
      if (has_sheet) o.CheckCircuitCommand(sheet);
      break;
    case id::kNothing:
      break;
    case id::kWriteSettings:
      o.WriteSettingsFile(1);
      break;
    case id::kGridSettings:
      if (has_sheet) o.EditGridSettings(sheet);
      break;
    case id::kCatalogueOptions:
      o.EditCatalogueOptions(sheet);
      break;
    case id::kViewSwitch:
      if (has_sheet) o.ViewSwitch(sheet);
      break;
    case id::kRotate90:
    case id::kRotate180:
    case id::kRotate270:
      if (has_sheet)
        o.RotateSelection(sheet, command == id::kRotate90    ? 90
                                 : command == id::kRotate180 ? 180
                                                             : 270);
      break;
    case id::kNewCircuitInFolder: {
      const int result = NewCircuitInFolder(o, sheet);
      if (result < 0) {
        *early_result = result;
        return Tail::kSkip;
      }
      break;
    }
    case id::kOpenLibraryEntry:
      if (has_sheet && o.GetSheetType(sheet) == sheet_kind::kLibrary) o.OpenLibraryEntry(sheet);
      break;
    default:
      if (command >= id::kAlignFirst && command <= id::kAlignLast && command % 2 == 0) {
        if (!has_sheet) break;
        CommandStatusText status(o, kAligningText);
        UndoGeometryScope geometry(o, sheet);
        if (o.AlignSelection(sheet, command))
          o.SetSheetFlags(sheet, o.GetSheetFlags(sheet) | sheet_flag::kEdited);
        break;
      }
      if (!RunNumbered(command, sheet, x, y)) o.StopSound();
      break;
  }
  return Tail::kRun;
}

bool CommandSwitch::RunNumbered(int command, int sheet, int x, int y) {
  CommandOwners& o = *owners_;
  if (InRange(command, id::kLibraryItemFirst, id::kLibraryItemLast)) {
    PlaceLibraryItem(command - id::kLibraryItemFirst, sheet);
    return true;
  }
  if (InRange(command, id::kRecentComponentFirst, id::kRecentComponentLast)) {
    PlaceRecentComponent(command - id::kRecentComponentFirst, sheet, x, y);
    return true;
  }
  const bool recent_file = InRange(command, id::kRecentFileFirst, id::kRecentFileLast);
  const bool member = InRange(command, id::kProjectMemberFirst, id::kProjectMemberLast);
  const bool folder = InRange(command, id::kLibraryFolderFirst, id::kLibraryFolderLast);
  if (!recent_file && !member && !folder) return false;
  {
    CommandInProgress in_progress(o);
    if (recent_file) {
      if (std::optional<std::string> file = o.GetRecentFile(command - id::kRecentFileFirst))
        o.OpenAnyFile(*file);
    } else if (member) {
      o.OpenProjectMember(command - id::kProjectMemberFirst);
    } else {
      std::string base = o.GetBaseFolder();
      if (!base.empty() && base.back() != '/') base += '/';
      o.OpenLibraryFolder(base + NumberedLibraryFolderName(command - id::kLibraryFolderFirst));
    }
  }
  o.UpdateAllSheetViews();
  return true;
}

void CommandSwitch::PlaceLibraryItem(int index, int sheet) {
  CommandOwners& o = *owners_;
  const bool circuit = IsCircuit(sheet);
  {
    CommandInProgress in_progress(o);
    const std::optional<LibraryEntry> entry = o.GetLibraryEntry(index);
    if (entry && circuit) {
      o.PasteFromFile(sheet, entry->file);
      const int object = o.FirstSelectedObject(sheet);
      recent_.MoveToFront(RecentComponent{entry->file, entry->name});
      o.WriteSettingsFile(0);
      FollowUpNewObject(sheet, object, in_progress);
    } else if (entry && sheet >= 1 && o.GetSheetType(sheet) == sheet_kind::kLibrary) {
      o.AddFileToLibrary(sheet, entry->file);
    }
  }
  if (circuit) {
    // A circuit sheet redraws itself; the switch is off by then.
    o.RedrawSheetViews(sheet, 0);
    return;
  }
  if (sheet >= 1) o.RedrawSheetViews(sheet, 0);
  o.UpdateAllSheetViews();
}

void CommandSwitch::PlaceRecentComponent(int index, int sheet, int x, int y) {
  CommandOwners& o = *owners_;
  {
    CommandInProgress in_progress(o);
    const RecentComponent* entry = recent_.At(index);
    if (entry != nullptr && IsCircuit(sheet)) {
      const std::string file = entry->file;
      o.PasteFromFile(sheet, file);
      const int object = o.FirstSelectedObject(sheet);
      {
        UndoSuspension no_undo(o);
        if (object >= 0) o.CentreSelectionOn(sheet, x, y);
      }
      recent_.MoveToFront(index);
      o.WriteSettingsFile(0);
      FollowUpNewObject(sheet, object, in_progress);
      o.RedrawSheetViews(sheet, 0);
    }
  }
  o.UpdateAllSheetViews();
}

void CommandSwitch::FollowUpNewObject(int sheet, int object, CommandInProgress& in_progress) {
  CommandOwners& o = *owners_;
  if (object < 0) return;
  if (o.IsTextObject(object)) {
    // The dialog paints: the view must not be frozen under it.
    in_progress.End();
    o.EditObjectProperties(sheet, object);
  }
  if (o.IsConfigurableDrawing(object) && o.ConfigureCombiValve(object)) {
    MarkSheetModified(o, sheet);
    o.StopSimulation(sheet);
  }
}
