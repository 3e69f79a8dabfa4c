/*
 * Takes one command id, with a sheet number and a click point, and carries it out by calling
 * handler objects grouped by area. ExecuteCommand turns a bad sheet number into 0, lets Run pick
 * the case, then refreshes the command states and returns the action at the pointer for the active
 * sheet. Ids without a case of their own go to RunNumbered, which turns an id into an index by
 * subtracting the first id of its range. Scope guards bracket the longer commands, so the closing
 * brace of a block decides when a view refresh or a dialog may follow. The recent components,
 * catalogue words and pending insert point live in the switch and carry over from one command to
 * the next.
 */
#include "app/command_switch/command_switch.h"

#include <new>

#include "app/command_switch/catalogue_import.h"
#include "app/command_switch/command_guards.h"
#include "app/command_switch/sheet_kinds.h"
#include "commands/command_ids.h"
#include "app/library/library_folder_name.h"
#include "app/command_switch/recording_handlers.h"
#include "app/command_switch/sheet_commands.h"
#include "core/out_of_memory.h"
#include "kb/edit_selection.h"

namespace {

constexpr int kPrintHelpContext = 17527;
constexpr int kHelpContentsTopic = 0;
constexpr int kHelpTopic121 = 121;
constexpr int kGroupingText = 412;
constexpr int kUngroupingText = 413;
constexpr int kAligningText = 414;
constexpr int kToolModeAfterDeselect = 6;

// Both ends belong to the range: with first 10 and last 12, the values 10, 11 and 12 pass and 13
// does not.
bool InRange(int value, int first, int last) { return value >= first && value <= last; }

// The library folders the menu names are below the base folder unless given whole.
// A library folder lies below the data root: the alternative data folder while that option is
// on, else the base folder.
std::string BelowBaseFolder(const CommandHandlers& o, const std::string& folder) {
  // An empty name and one that starts with a slash come back unchanged, so callers can pass a
  // setting that holds either a whole path or a relative one.
  if (folder.empty() || folder.front() == '/') return folder;
  std::string base = o.sheets->GetDataRootFolder();
  // The slash is added only where it is lacking: "/data" and "/data/" both give "/data/ct" for
  // "ct". An empty root gets none, which leaves the relative "ct" instead of turning it into
  // "/ct".
  if (!base.empty() && base.back() != '/') base += '/';
  return base + folder;
}

// The symbol folder and the first libraries (kinds 1 to 3), which a drop is refused on.
bool IsProtectedLibraryKind(int kind) { return kind >= 1 && kind <= kLastBaseLibrary; }

}  // namespace

// Both objects are built on the first call. The handlers are static as well because the switch
// keeps using them after this function returns, and being built first they are destroyed last.
// SetHandlers later replaces them in the same switch object.
CommandSwitch& GetCommandSwitch() {
  static RecordingHandlers no_handlers;
  static CommandSwitch program_switch(no_handlers);
  return program_switch;
}

// The number is tested first, so GetSheetType is not asked about sheet 0, which stands for no
// sheet.
bool CommandSwitch::IsCircuit(int sheet) {
  return sheet >= 1 && handlers_.sheets->GetSheetType(sheet) == sheet_kind::kCircuit;
}

// Wider than IsCircuit: a sub-window passes too, so starting, stopping and resetting a run also
// work from there.
bool CommandSwitch::IsRunSheet(int sheet) {
  if (sheet < 1) return false;
  const int type = handlers_.sheets->GetSheetType(sheet);
  return type == sheet_kind::kCircuit || type == sheet_kind::kSubWindow;
}

// Sheets other than sub-windows are handed on with their own number. For a sub-window 7 whose
// parent is 3, the mode goes to sheet 3; just one step up is taken, even if the parent is itself a
// sub-window.
void CommandSwitch::SetRunMode(int sheet, int mode) {
  if (sheet < 1) return;
  if (handlers_.sheets->GetSheetType(sheet) == sheet_kind::kSubWindow) {
    // A sub-window runs as part of its parent: the parent row takes the mode.
    const int parent = handlers_.sheets->GetSheetParent(sheet);
    // A parent outside 1 to 511, or a sub-window naming itself as parent, ends the command with no
    // mode set.
    if (parent < 1 || parent > kLastSheetNumber || parent == sheet) return;
    sheet = parent;
  }
  handlers_.run->SetSheetRunMode(sheet, mode);
}

int CommandSwitch::ExecuteCommand(int command, int sheet, int x, int y) {
  // A sheet number outside the document table is no sheet.
  if (sheet < 1 || sheet > kLastSheetNumber) sheet = 0;
  // A memory shortage anywhere in the command or in the refresh after it lands in the handlers
  // below. The stack has been unwound by then, so the destructors of the guards have already run.
  try {
    // Run fills this in only when it returns kSkip; on the normal path the value is not looked at.
    int early_result = 0;
    if (Run(command, sheet, x, y, &early_result) == Tail::kSkip) return early_result;
    // Asked after Run, not before: a command may open, close or switch sheets, so the active sheet
    // can differ from the one passed in.
    const int active = handlers_.sheets->GetActiveSheet();
    handlers_.sheets->UpdateCommandStates(active);
    return handlers_.sheets->GetActionAtPoint(active);
  } catch (const OutOfMemory&) {
    // The recovery point: the guards of the command have closed what it opened.
    return 0;
  } catch (const std::bad_alloc&) {
    // A shortage the heap reported directly is still a shortage: message 16 and the reserve
    // freed, as HandleOutOfMemory does, and the command ends here too.
    try {
      // Needs a try of its own, because an exception thrown inside one handler is not caught by
      // the handlers beside it and would leave ExecuteCommand.
      HandleOutOfMemory();
    } catch (const OutOfMemory&) {
    }
    return 0;
  }
}

// Leaving the switch with break leads to kRun and so to the refresh in ExecuteCommand, even when a
// missing or unsuitable sheet made the command do nothing. A case that returns kSkip has to set
// early_result first, since that becomes the answer.
CommandSwitch::Tail CommandSwitch::Run(int command, int sheet, int x, int y, int* early_result) {
  const CommandHandlers& o = handlers_;
  const bool has_sheet = sheet >= 1;
  // Does nothing without a sheet, so a case may call it unguarded. It redraws the sheet the
  // command was given, which need not be the active one.
  auto redraw = [&] {
    if (has_sheet) o.sheets->RedrawSheetViews(sheet, 0);
  };
  switch (command) {
    case names::kCmdNewCircuit:
      // The redraw goes to the sheet that is active after the call, not to the one the command
      // came from. A result of 1 or less redraws nothing.
      if (o.file->NewSheet() > 1) o.sheets->RedrawSheetViews(o.sheets->GetActiveSheet(), 0);
      break;
    case names::kCmdOpenFile:
      o.file->OpenAnyFile({});
      break;
    case names::kCmdSave:
      if (has_sheet) o.file->SaveSheet(sheet);
      break;
    case names::kCmdSaveAs:
      if (has_sheet) o.file->SaveSheetAs(sheet);
      break;
    case names::kCmdPrint:
      // The main frame prints; here only the help context is set.
      o.help->SetHelpContext(kPrintHelpContext);
      break;
    case names::kCmdCut:
      if (!has_sheet) break;
      o.edit->CutSelection(sheet);
      redraw();
      break;
    case names::kCmdCopy:
      if (has_sheet) o.edit->CopySelection(sheet);
      break;
    case names::kCmdPaste:
      // Nothing is pasted into a running sheet.
      if (!has_sheet || o.sheets->GetSheetRunState(sheet) != 0) break;
      o.edit->PasteFromFile(sheet, {});
      redraw();
      break;
    case names::kCmdDelete:
      if (!has_sheet) break;
      o.edit->DeleteSelection(sheet);
      redraw();
      break;
    case names::kCmdUndo:
    case names::kCmdRedo:
      if (!has_sheet) break;
      if (command == names::kCmdUndo) {
        o.edit->UndoLastEdit(sheet);
      } else {
        o.edit->RedoLastEdit(sheet);
      }
      // SetSheetFlags takes the whole flag word, so the present flags are read back and the two
      // change bits added; passing the bits alone would drop the others. Undo counts as a change
      // just as redo does.
      o.sheets->SetSheetFlags(sheet, o.sheets->GetSheetFlags(sheet) | sheet_flag::kChanged |
                                         sheet_flag::kChangedSinceSave);
      redraw();
      break;
    case names::kCmdZoomIn:
    case names::kCmdZoomOut:
    case names::kCmdCascade:
    case names::kCmdTileSideBySide:
    case names::kCmdFrameOnly2199:
      break;  // the main frame does these
    case names::kCmdCloseWindow:
      if (has_sheet) o.window->CloseSheetWindow(sheet);
      break;
    case names::kCmdHelpContents:
      o.help->ShowHelpTopic(kHelpContentsTopic);
      break;
    case names::kCmdHelpOnHelp:
      o.help->ShowHelpOnHelp();
      break;
    case names::kCmdExit:
      o.file->PrepareExit();
      break;
    case names::kCmdLanguageManager:
      RunLanguageManagerRequest(o);
      break;
    case names::kCmdProjectProperties:
      o.project->EditProjectProperties();
      break;
    case names::kCmdDrawingSize:
      EditDrawingSize(o, sheet);
      break;
    case names::kCmdOpenProject:
      OpenProjectCommand(o);
      break;
    case names::kCmdCloseProject:
      CloseProjectCommand(o);
      break;
    case names::kCmdNewProject:
      o.project->NewProject();
      break;
    case names::kCmdAddToProject:
    case names::kCmdRemoveFromProject:
      ChangeProjectMembers(o, sheet, command == names::kCmdAddToProject);
      break;
    case names::kCmdPortLabels:
    case names::kCmdFlowDirection:
    case names::kCmdLineNumbers:
    case names::kCmdGridVisible:
      // Without a circuit sheet nothing is toggled, but the common refresh still follows.
      if (!IsCircuit(sheet)) break;
      o.view->ToggleSheetDisplayWord(sheet, command);
      o.sheets->UpdateCommandStates(sheet);
      redraw();
      break;
    case names::kCmdDeselectAll:
      if (!has_sheet) break;
      o.edit->DeselectAll(sheet);
      o.edit->SetToolMode(kToolModeAfterDeselect);
      redraw();
      break;
    case names::kCmdRemoveLinePoint:
      // The redraw depends on the result, so a click that removed no point leaves the view alone.
      if (has_sheet && o.edit->RemoveLinePoint(sheet)) redraw();
      break;
    case names::kCmdContextHelp:
      if (has_sheet) o.help->ShowContextHelp(sheet, x, y);
      break;
    case names::kCmdComponentPicture:
      if (has_sheet) o.view->ShowComponentPicture(sheet, x, y);
      break;
    case names::kCmdBackupCopies:
      o.options->ToggleOption(command);
      o.sheets->UpdateCommandStates(sheet);
      break;
    case names::kCmdProtectTexts:
      // Protected texts cannot stay selected.
      if (o.options->ToggleOption(command) != 0) o.options->DeselectCircuitTexts();
      o.sheets->UpdateCommandStates(sheet);
      break;
    // The braces are required: a switch may not jump past the initialisation of the status object
    // into later cases. They also end its life when the case ends.
    case names::kCmdGroup: {
      if (!has_sheet) break;
      CommandStatusText status(*o.sheets, kGroupingText);
      if (o.edit->GroupSelection(sheet)) {
        // One write sets the edited bit and clears the untouched bit, keeping the rest. The
        // brackets matter, since & binds tighter than | and would otherwise apply the mask to
        // kEdited alone.
        o.sheets->SetSheetFlags(sheet, (o.sheets->GetSheetFlags(sheet) | sheet_flag::kEdited) &
                                           ~sheet_flag::kUntouched);
        o.edit->RecordUndoGroupsCreated(sheet);
      }
      break;
    }
    case names::kCmdUngroup: {
      if (!has_sheet) break;
      CommandStatusText status(*o.sheets, kUngroupingText);
      // The undo record is made while the groups still exist, as there would be nothing left to
      // record afterwards. Grouping goes the other way round and records once its groups are
      // there.
      o.edit->RecordUndoGroupsDissolved(sheet);
      if (o.edit->UngroupSelection(sheet)) {
        o.sheets->SetSheetFlags(sheet, (o.sheets->GetSheetFlags(sheet) | sheet_flag::kEdited) &
                                           ~sheet_flag::kUntouched);
      }
      break;
    }
    case names::kCmdDescription:
      EditCircuitDescription(o, sheet);
      break;
    case names::kCmdCatalogueFind:
    case names::kCmdCatalogueFindAgain:
    case names::kCmdCatalogueShow:
    case names::kCmdCatalogueFindInsert: {
      if (!IsCircuit(sheet)) break;
      // Show gives mode 1, find and insert gives 2, and both find and find again give 0. The same
      // catalogue_words_ object is passed each time, so its contents last between these commands.
      const int mode = command == names::kCmdCatalogueShow         ? 1
                       : command == names::kCmdCatalogueFindInsert ? 2
                                                                   : 0;
      if (!ImportFromCatalogue(o, sheet, mode, catalogue_words_, &pending_insert_)) {
        *early_result = 0;
        return Tail::kSkip;
      }
      break;
    }
    case names::kCmdSaveWorkspace:
      o.project->WriteWorkspace();
      break;
    case names::kCmdFindAndInsertSymbol:
      if (has_sheet) o.edit->FindAndInsertSymbol(sheet);
      break;
    case names::kCmdDisplayFlags:
      if (has_sheet) o.view->SetSheetDisplayFlags(sheet);
      break;
    case names::kCmdLargeCursor:
      // Applies to all sheets and therefore needs no current one: switched on passes -1, switched
      // off passes 0.
      o.view->SetAllSheetDisplayModes(o.options->ToggleOption(command) != 0 ? -1 : 0);
      break;
    case names::kCmdOpenCircuitFolder:
      o.library->OpenLibraryFolder(BelowBaseFolder(o, "ct"));
      break;
    case names::kCmdOpenSymbolFolder:
      // The setting may hold a whole path, which is used as it stands, or a relative name: "sym"
      // below the root "/data" opens "/data/sym".
      o.library->OpenLibraryFolder(BelowBaseFolder(o, o.sheets->ReadProgramIni("SYM_DIR", "sym")));
      break;
    case names::kCmdOpenLibFolder:
      o.library->OpenLibraryFolder(BelowBaseFolder(o, o.sheets->ReadProgramIni("LIB_DIR", "lib")));
      break;
    case names::kCmdOpenLib2Folder:
      o.library->OpenLibraryFolder(BelowBaseFolder(o, "lib2"));
      break;
    case names::kCmdLayers:
      if (has_sheet) o.view->EditSheetLayers(sheet);
      break;
    case names::kCmdNewLibraryFolder:
      CreateLibraryFolder(o);
      break;
    case names::kCmdHelpTopic121:
      o.help->ShowHelpTopic(kHelpTopic121);
      break;
    case names::kCmdResetLibraryLayout:
      if (has_sheet && o.sheets->GetSheetType(sheet) == sheet_kind::kLibrary)
        o.library->ResetLibraryLayout(sheet);
      break;
    case names::kCmdDeleteLibraryFolder:
      DeleteLibraryFolder(o, sheet);
      break;
    case names::kCmdRenameLibrary:
      RenameLibrary(o, sheet);
      break;
    case names::kCmdSwapView:
      if (has_sheet) o.view->SwapSheetView(sheet);
      break;
    case names::kCmdDataFolderSwitch:
      // The order matters: the option decides which data root is in force, so it is switched
      // before the folder is changed and the menu rebuilt. The command states come last so that
      // they reach the new menu.
      o.options->ToggleOption(command);
      o.options->ChangeToCircuitFolder();
      o.sheets->BuildMainMenu();
      o.sheets->UpdateCommandStates(sheet);
      break;
    case names::kCmdPartsListUpdate:
      // Turning the option on adds the parts-list entries to the menu.
      if (o.options->ToggleOption(command) != 0) {
        o.sheets->BuildMainMenu();
      } else {
        o.sheets->UpdateCommandStates(sheet);
      }
      break;
    case names::kCmdExportPartsLists:
      if (IsCircuit(sheet)) o.file->ExportPartsLists(sheet);
      break;
    case names::kCmdMirrorHorizontal:
    case names::kCmdMirrorVertical:
      if (has_sheet) o.edit->MirrorSelection(sheet, command);
      break;
    case names::kCmdStartRun:
      if (IsRunSheet(sheet)) o.run->ToggleRun(sheet);
      break;
    case names::kCmdRunMode3:
      SetRunMode(sheet, 3);
      break;
    case names::kCmdRunMode2:
      SetRunMode(sheet, 2);
      break;
    case names::kCmdRunMode1:
      SetRunMode(sheet, 1);
      break;
    case names::kCmdResetRun:
      // A sheet whose run state is 0 has no run to reset, so the handler is not called.
      if (IsRunSheet(sheet) && o.sheets->GetSheetRunState(sheet) != 0) o.run->ResetRun(sheet);
      break;
    case names::kCmdDxfExport:
      if (has_sheet) o.file->ExportDxfCommand(sheet);
      break;
    case names::kCmdDxfImport:
      if (has_sheet) o.file->ImportDxfCommand(sheet);
      break;
    case names::kCmdDeleteSymbolFile:
      DeleteSymbolFile(o, sheet);
      break;
    case names::kCmdSelectAll:
      if (!has_sheet) break;
      o.edit->SelectAll(sheet);
      redraw();
      break;
    case names::kCmdOpenSelected:
      if (has_sheet) o.edit->OpenSelectedObject(sheet, x, y);
      break;
    case names::kCmdStopRun:
      if (IsRunSheet(sheet)) o.run->StopSimulation(sheet);
      break;
    case names::kCmdCheckCircuit:
      if (has_sheet) o.run->CheckCircuitCommand(sheet);
      break;
    case names::kCmdNothing2474:
      break;
    case names::kCmdWorkspaceOption:
      o.options->WriteSettingsFile(1);
      break;
    case names::kCmdGridSettings:
      if (has_sheet) o.view->EditGridSettings(sheet);
      break;
    case names::kCmdCatalogueOptions:
      // Called without a sheet too; the handler then receives 0.
      o.library->EditCatalogueOptions(sheet);
      break;
    case names::kCmdFitViewSwitch:
      if (has_sheet) o.view->ViewSwitch(sheet);
      break;
    case names::kCmdRotate90:
    case names::kCmdRotate180:
    case names::kCmdRotate270:
      if (has_sheet)
        o.edit->RotateSelection(sheet, command == names::kCmdRotate90    ? 90
                                       : command == names::kCmdRotate180 ? 180
                                                                         : 270);
      break;
    case names::kCmdNewCircuitInFolder: {
      const int result = NewCircuitInFolder(o, sheet);
      // Only a negative result leaves early and becomes the answer of ExecuteCommand. Zero and
      // above go on to the common refresh, and the value itself is dropped.
      if (result < 0) {
        *early_result = result;
        return Tail::kSkip;
      }
      break;
    }
    case names::kCmdOpenLibraryEntry:
      if (has_sheet && o.sheets->GetSheetType(sheet) == sheet_kind::kLibrary)
        o.library->OpenLibraryEntry(sheet);
      break;
    default:
      // The align commands are the even ids in this range. An odd id between them is not taken
      // here and goes on to RunNumbered.
      if (command >= names::kCmdAlignLeft && command <= names::kCmdAlignMiddle &&
          command % 2 == 0) {
        if (!has_sheet) break;
        CommandStatusText status(*o.sheets, kAligningText);
        // Declared after the status text and so destroyed before it. Both scopes close on an
        // exception as well as on a normal exit.
        UndoGeometryScope geometry(*o.edit, sheet);
        if (o.edit->AlignSelection(sheet, command))
          o.sheets->SetSheetFlags(sheet, o.sheets->GetSheetFlags(sheet) | sheet_flag::kEdited);
        break;
      }
      // An id that neither a case nor a numbered range accepts ends here, and its one effect is to
      // stop the sound.
      if (!RunNumbered(command, sheet, x, y)) o.sheets->StopSound();
      break;
  }
  return Tail::kRun;
}

// Returns false only when the id lies in none of the five ranges. True means the id was
// recognised, not that something happened: an empty recent-file slot also answers true. Indexes
// start at 0, so the third id of a range gives index 2.
bool CommandSwitch::RunNumbered(int command, int sheet, int x, int y) {
  const CommandHandlers& o = handlers_;
  if (InRange(command, names::kCmdLibraryItemFirst, names::kCmdLibraryItemLast)) {
    PlaceLibraryItem(command - names::kCmdLibraryItemFirst, sheet);
    return true;
  }
  if (InRange(command, names::kCmdRecentComponentFirst, names::kCmdRecentComponentLast)) {
    PlaceRecentComponent(command - names::kCmdRecentComponentFirst, sheet, x, y);
    return true;
  }
  const bool recent_file = InRange(command, names::kCmdRecentFileFirst, names::kCmdRecentFileLast);
  const bool member = InRange(command, names::kCmdProjectMemberFirst, names::kCmdProjectMemberLast);
  const bool folder = InRange(command, names::kCmdLibraryFolderFirst, names::kCmdLibraryFolderLast);
  if (!recent_file && !member && !folder) return false;
  {
    // The block ends this guard before UpdateAllSheetViews below, so the views are refreshed once
    // the command no longer counts as in progress.
    CommandInProgress in_progress(*o.sheets);
    if (recent_file) {
      if (std::optional<std::string> file =
              o.file->GetRecentFile(command - names::kCmdRecentFileFirst))
        o.file->OpenAnyFile(*file);
    } else if (member) {
      o.project->OpenProjectMember(command - names::kCmdProjectMemberFirst);
    } else {
      // Numbered folders are joined to the base folder itself, while BelowBaseFolder starts from
      // the data root, which can be a different place.
      std::string base = o.sheets->GetBaseFolder();
      if (!base.empty() && base.back() != '/') base += '/';
      o.library->OpenLibraryFolder(
          base + NumberedLibraryFolderName(command - names::kCmdLibraryFolderFirst));
    }
  }
  o.sheets->UpdateAllSheetViews();
  return true;
}

// The target decides what happens to the entry: a circuit gets the file pasted in, a library sheet
// of an unprotected kind gets it added to its library, and other sheets or an index without an
// entry change nothing. The redraws at the end run in each of these cases.
void CommandSwitch::PlaceLibraryItem(int index, int sheet) {
  const CommandHandlers& o = handlers_;
  const bool circuit = IsCircuit(sheet);
  {
    CommandInProgress in_progress(*o.sheets);
    const std::optional<LibraryEntry> entry = o.library->GetLibraryEntry(index);
    if (entry && circuit) {
      o.edit->PasteFromFile(sheet, entry->file);
      // Relies on the paste leaving the new objects selected. A negative number means there is
      // none, and FollowUpNewObject then returns at once.
      const int object = o.edit->FirstSelectedObject(sheet);
      recent_.MoveToFront(RecentComponent{entry->file, entry->name});
      o.options->WriteSettingsFile(0);
      // The guard is handed over because a properties dialog may have to end it before this block
      // closes.
      FollowUpNewObject(sheet, object, in_progress);
    } else if (entry && sheet >= 1 && o.sheets->GetSheetType(sheet) == sheet_kind::kLibrary &&
               !IsProtectedLibraryKind(o.library->GetLibraryKind(sheet))) {
      // The shipped symbols and the first libraries take nothing dropped on them; nor from
      // the menu.
      o.library->AddFileToLibrary(sheet, entry->file);
    }
  }
  if (circuit) {
    // A circuit sheet redraws itself; the switch is off by then.
    o.sheets->RedrawSheetViews(sheet, 0);
    return;
  }
  if (sheet >= 1) o.sheets->RedrawSheetViews(sheet, 0);
  o.sheets->UpdateAllSheetViews();
}

// Differs from PlaceLibraryItem in that the pasted objects are moved to the click point (x, y) and
// the entry is already in the list. An index without an entry, or a sheet that is no circuit,
// leaves only the view update.
void CommandSwitch::PlaceRecentComponent(int index, int sheet, int x, int y) {
  const CommandHandlers& o = handlers_;
  {
    CommandInProgress in_progress(*o.sheets);
    const RecentComponent* entry = recent_.At(index);
    if (entry != nullptr && IsCircuit(sheet)) {
      // Copied because entry points into recent_; the paste then does not depend on that list
      // staying as it is.
      const std::string file = entry->file;
      o.edit->PasteFromFile(sheet, file);
      const int object = o.edit->FirstSelectedObject(sheet);
      {
        // Moving the objects to the click point belongs to the insertion, so no undo step is
        // recorded for it. The inner block switches recording back on before the follow-up.
        UndoSuspension no_undo(*o.edit);
        if (object >= 0) o.edit->CentreSelectionOn(sheet, x, y);
      }
      recent_.MoveToFront(index);
      o.options->WriteSettingsFile(0);
      FollowUpNewObject(sheet, object, in_progress);
      o.sheets->RedrawSheetViews(sheet, 0);
    }
  }
  o.sheets->UpdateAllSheetViews();
}

// Runs after a paste, with the first selected object. A text opens its properties dialog, and a
// configurable drawing is set up at once; other objects need nothing more.
void CommandSwitch::FollowUpNewObject(int sheet, int object, CommandInProgress& in_progress) {
  const CommandHandlers& o = handlers_;
  if (object < 0) return;
  if (o.edit->IsTextObject(object)) {
    // The dialog paints: the view must not be frozen under it.
    in_progress.End();
    o.edit->EditObjectProperties(sheet, object);
  }
  if (!o.edit->IsConfigurableDrawing(object)) return;
  // Declared outside the block so that the result outlives the undo suspension, which has ended
  // before the sheet is marked and the simulation stopped.
  bool configured = false;
  {
    // Set up as it is placed: the insertion's one undo step takes the configured valve away
    // and brings it back, so the configuration records no step of its own.
    UndoSuspension part_of_the_insertion(*o.edit);
    configured = o.edit->ConfigureCombiValve(object) != 0;
  }
  // A configuration that returned 0 changes neither the modified mark nor a running simulation.
  if (configured) {
    MarkSheetModified(o, sheet);
    o.run->StopSimulation(sheet);
  }
}
