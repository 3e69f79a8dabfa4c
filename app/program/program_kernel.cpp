// The real start-up calls: the libraries' tables installed into the model, the store set up
// and seeded, and the services that sheets and view take from the program.
#include "app/shell/program_kernel.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/command_switch/command_switch.h"
#include "app/command_switch/program_command_owners.h"
#include "app/command_switch/recording_handlers.h"
#include "app/services/exchange_data.h"
#include "app/services/language.h"
#include "app/file_commands/file_commands.h"
#include "dialogs/valve_choice_dialog.h"
#include "dialogs/valve_part_titles.h"
#include "app/program/file_commands_program.h"
#include "app/plugin_calls/program_attribute_actions.h"
#include "app/plugin_calls/program_diagram_editor.h"
#include "app/program/program_circuit_host.h"
#include "app/program/program_sheet_extents.h"
#include "app/program/program_command_path.h"
#include "app/program/program_pointer_actions.h"
#include "app/program/program_session_host.h"
#include "app/program/program_view_host.h"
#include "app/session/autosave_files.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "app/session/workspace_file.h"
#include "app/services/settings_file.h"
#include "app/program/program_command_states.h"
#include "app/program/program_menu_sources.h"
#include "app/program/program_object_launcher.h"
#include "app/program/sheet_windows.h"
#include "dialogs/parts_file_cache.h"
#include "dialogs/parts_list_build.h"
#include "dialogs/parts_list_designation.h"
#include "kb/circuit_geometry_context.h"
#include "kb/component_entry_library.h"
#include "kb/delete_objects.h"
#include "kb/connection_pass.h"
#include "kb/delete_objects.h"
#include "app/program/frame_dialogs.h"
#include "app/program/program_print_dialog.h"
#include "app/program/project_print_run.h"
#include "app/program/tiff_export_command.h"
#include "view/measure_primitive.h"
#include "view/paint_state.h"
#include "view/qt/kestrane_doc.h"
#include "app/menus/menus_part.h"
#include "kb/kb_command.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "kb/pointer_action.h"
#include "app/menus/menu_node.h"
#include "app/services/command_path.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "pilgrew/pilgrew.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "sheets/acp_entry_reader.h"
#include "platform/paths.h"
#include "platform/qt/qimage_canvas.h"
#include "sheets/circuit_file_services.h"
#include "app/library/library_menu.h"
#include "app/library/library_windows.h"
#include "app/library/symbol_file_lookup.h"
#include "dialogs/component_properties_dialog.h"
#include "app/library/program_library_insertion.h"
#include "kb/component_entry_library.h"
#include "view/qt/symbol_preview_painter.h"
#include "sheets/drawing_list_services.h"
#include "sheets/file_shell.h"
#include "sheets/line_cipher.h"
#include "sheets/numbered_texts.h"
#include "sheets/object_launcher.h"
#include "sheets/sheet_extents.h"
#include "view/jpeg_conversion.h"
#include "view/qt/program_pictures.h"
#include "view/sheet_preview.h"
#include "sheets/project_files.h"
#include "sheets/run_actions.h"
#include "kb/delete_objects.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "units/unit_settings.h"
#include "sheets/valdris_bindings.h"
#include "sheets/workspace_restore.h"
#include "valdris/valdris.h"
#include "app/command_switch/help/help_page_opening.h"
#include "dialogs/help_context.h"
#include "dialogs/help_viewer.h"
#include "view/component_detail_services.h"
#include "view/current_parts_list_rows.h"
#include "view/drawing_list_helper_services.h"
#include "view/paint_state_services.h"
#include "view/periodic_timer.h"
#include "core/out_of_memory.h"
#include "core/error_report.h"
#include "view/qt/kestrane_view.h"
// Qt headers after the store's: Qt's "slots" would rename the objects' slot list.
#include "dialogs/qt/file_preview_dialog.h"
#include "view/qt/view_windows.h"
#include "view/sheet_painter_services.h"
#include "view/symbol_bitmap_cache.h"
#include "view/view_host.h"
#include "view/view_keys.h"
#include "view/view_mouse_edit.h"
// Last: its Qt headers define words the model's headers use as names.
#include "app/shell/main_frame.h"
#include "platform/qt/key_translation.h"
#include <QPointer>
#include <QTimer>
#include "commands/command_ids.h"

namespace {

// The connection pass of the circuit model for the file reader and the painter.
class ProgramCircuitFileServices final : public CircuitFileServices {
 public:
  void UpdateConnections(int sheet_row, bool force) override {
    ::UpdateConnections(sheet_row, force ? 1 : 0);
  }
  // The saved circuit's preview: the sheet painted into a monochrome picture.
  bool RenderSheetToMetafile(int sheet_row, int min_x, int min_y, int cell,
                             SheetPreview* preview) override {
    platform::qt::QImageCanvas reference(1, 1);
    return view::RenderSheetPreview(sheet_row, min_x, min_y, cell, reference, preview);
  }
  // A save writes the preview only while the options file's "Optionen/MakePreview" is on.
  bool PreviewOption() override { return GetShellSettings().options.make_preview != 0; }
  // A circuit just read compares its stored designations with the present ones at once.
  void RefreshSheetDesignations(int sheet_row) override {
    ::RefreshSheetDesignations(sheet_row, true);
  }
  // A written symbol file is read again into its library entry (or its folder relisted).
  void RefreshLibraryEntry(const std::string& path,
                           const std::vector<std::uint8_t>& preview) override {
    ::RefreshLibraryEntry(path, preview);
  }
  // Does nothing here: no reader or writer of circuit files calls it; connections are made by
  // the circuit host's ConnectPorts.
  void ConnectPorts(KbObject*, KbObject*) override {}
  int CountSheetObjects(int sheet_row) override { return ::CountSheetObjects(sheet_row, false); }
  // The reader's messages go through the sheet windows, over the sheet's window.
  int ShowMessage(int number, int sheet_row) override {
    return ShowSheetMessageBox(number, sheet_row);
  }
  // A file that is no circuit is named with message 148 in a box with OK.
  void ReportDamagedFile(const std::string& name) override { ReportUnknownFileFormat(name); }
};

// Undo lists a library folder again once one of its files came back.
class ProgramUndoServices final : public UndoServices {
 public:
  void OpenLibraryWindow(const std::string& folder, int) override {
    ::OpenLibraryWindow(folder, false, true, false);
  }
};

class ProgramSheetPainterServices final : public SheetPainterServices {
 public:
  void UpdateConnections(int sheet_row, bool force) override {
    ::UpdateConnections(sheet_row, force ? 1 : 0);
  }
  // Animated objects step with the heartbeat's half-second tick.
  long long AnimationStep() override { return LastHalfSecondTick(); }
  // A command that changes many objects repaints once, at its end.
  bool PaintingSuppressed() override { return IsCommandInProgress(); }
  // While the out-of-memory handler unwinds, painting would reach half-made objects.
  bool RecoveringFromOutOfMemory() override { return IsRecoveringFromOutOfMemory(); }
  // Does nothing here: no command or setting of this program turns the list-format mode on.
  bool ListFormatMode() override { return false; }
  // The switch sounds are spaced by the process clock.
  long long ClockMilliseconds() override { return platform::NowMs(); }
  // A switch sound plays while the options file turns any of the sounds on.
  bool SoundsOn() override {
    const CircuitOptions& options = GetCircuitHost().Options();
    return options.sound_switches || options.sound_valves;
  }
  PartsListContent BuildPartsList(KbObject* list) override {
    PartsListTable table = ::BuildPartsList(list);
    return {std::move(table.rows), std::move(table.widths)};
  }
};

// The parts list measures its texts as the painter fits them, in the program's settings.
class ProgramPartsListServices final : public PartsListServices {
  static constexpr int kExportTitleText = 483;
  static constexpr int kExportFilterText = 482;
  static constexpr int kAllFilesText = 390;

 public:
  std::optional<int> MeasureText(int sheet_row, const char* text, int height) override {
    // At zoom 1: a list built while its window showed another zoom keeps the same widths, so
    // a sheet saved and read back shows the same list whenever its window first painted.
    const int width = MeasureSizedTextAtZoomOne(sheet_row, text, height);
    // Nothing to measure with: the list falls back on its estimate.
    if (width <= 0 && text != nullptr && *text != '\0') return std::nullopt;
    return width;
  }
  int LanguageNumber() override { return language_; }
  std::string IniSection() override { return kProgramSection; }
  std::string BaseFolder() override { return base_folder_; }
  void SetBaseFolder(const std::string& folder) { base_folder_ = folder; }
  bool AskExportFileName(std::string* chosen) override {
    FileDialogRequest request;
    request.save = true;
    request.filter = "*.csv;*.txt";
    request.title_text = kExportTitleText;
    request.filters = {{kExportFilterText, request.filter}, {kAllFilesText, "*"}};
    return GetFileCommandServices().AskFileName(request, chosen);
  }
  void ReportFileError(const std::string& path) override {
    GetFileCommandServices().ReportFileError(path);
  }
  // The rows the painter keeps, so the file holds what the sheet shows.
  std::vector<std::string> CurrentRows(KbObject* list) override {
    return CurrentPartsListRows(list);
  }
  void SetLanguage(int language) { language_ = language; }

 private:
  int language_ = 1;
  std::string base_folder_ = ".";
};

// The heartbeat's reach into the sheet windows.
class ProgramTimerServices final : public TimerServices {
 public:
  int GetActiveSheet() override { return GetSheetTable().windows->GetActiveSheet(); }
  int ActivateSheetWindow(int sheet) override {
    return GetSheetTable().windows->ActivateSheetWindow(sheet);
  }
  // The presentation opens its members and closes them again through the File commands.
  int OpenAnyFile(const std::string& path) override {
    int row = -1;
    return ::OpenAnyFile(&row, path.c_str(), "*.ct", -1, -1, -1, -1, 1.0) ? row : -1;
  }
  int CloseSheetWindow(int sheet) override { return ::CloseSheetWindow(sheet); }
  bool RecoveringFromOutOfMemory() override { return IsRecoveringFromOutOfMemory(); }
  std::string StoredDesignation(KbObject* object) override { return ::StoredDesignation(object); }
  std::string GetComponentDesignation(KbObject* object) override {
    return ::GetComponentDesignation(object);
  }
  void ReloadLibraryWindows() override { ::ReloadLibraryWindows(); }
  void ArrangeLibraryWindow(int sheet) override { ::ArrangeLibraryWindow(sheet); }
  void UpdateSheetViewsNow(int sheet) override {
    for (CKestraneView* view : AllSheetViews())
      if (view->SheetNumber() == sheet) view->UpdateNow();
  }
  // A tip's four seconds are over: the sheet shows what it shows with no object under the
  // pointer. The hover outline goes, and the windows are repainted, since the tip was drawn
  // outside a paint and only a paint takes it away.
  void RedrawHoverState(int sheet) override {
    if (GetSheetRow(sheet) == nullptr) return;
    constexpr int kNoObject = -1;
    constexpr int kNoModifier = 1;
    ::GetActionAtPoint(sheet, sheet, kNoObject, 0, 0, kNoModifier, 0);
    ::RedrawSheetViews(sheet, false);
  }
  // Reloaded library windows change which commands apply to the window brought back to front.
  void UpdateCommandStates(int sheet) override { CurrentCommandPath().UpdateCommandStates(sheet); }
  // Posted, not run: the command (a print shows its dialog) must not run inside the tick.
  // A command the active window's menu greys is not posted, as a click on it would do nothing.
  bool PostEnabledMenuCommand(int command) override {
    const MenuNode* node = GetMenusPart().Menus().FindMainNode(command);
    if (frame_ == nullptr || node == nullptr || (node->flags & kMenuEnabled) == 0) return false;
    QPointer<CMainFrame> frame = frame_;
    QTimer::singleShot(0, frame_, [frame, command] {
      if (frame) frame->OnMenuCommand(names::kMenuMessageBase + command);
    });
    return true;
  }
  // The tip in the system tip colours, drawn with the symbol routines into the sheet's window.
  void DrawTipBox(int sheet, const platform::Rect& box) override { DrawTipBoxOnSheet(sheet, box); }
  void DrawTipLine(int sheet, int x, int y, const std::string& text) override {
    DrawTipLineOnSheet(sheet, x, y, text);
  }
  bool IsFolder(const std::string& path) override { return PathIsFolder(path); }
  bool SheetHasLiveTables(int sheet) override { return SheetHoldsLiveTables(sheet); }
  // An impossible state of the tick (a tip without its text) is shown in a stop box.
  void ReportErrorCode(int code) override { ::ReportErrorCode(code, kKbModuleA, kKbModuleB); }
  // Does nothing here: PeriodicWork offers an earlier run's backups itself, once the first
  // tick's work is done.
  void RecoverAutosavedSheets() override {}
  void SetFrame(CMainFrame* frame) { frame_ = frame; }

 private:
  CMainFrame* frame_ = nullptr;
};

// Component details show values in the units the user chose last, names in the language's
// symbol texts.
class ProgramComponentDetailServices final : public view::ComponentDetailServices {
 public:
  view::PressureUnit DisplayPressureUnit() override {
    return static_cast<view::PressureUnit>(CurrentUnitSettings().display_pressure_unit);
  }
  view::FlowUnit DisplayFlowUnit() override {
    return static_cast<view::FlowUnit>(CurrentUnitSettings().display_flow_unit);
  }
  // Does nothing here: no command or setting of this program turns inch lengths on; each unit
  // list chooses its own unit.
  bool InchLengths() override { return false; }
  const char* SymbolText(const char* name) override {
    return name != nullptr ? DLLGetSymText(name, nullptr, language_) : nullptr;
  }
  int MeasurePartsListText(int sheet_row, const char* text, int height) override {
    return ::MeasurePartsListText(sheet_row, text, height);
  }
  // "DISPLAY_FOLDER_DIRINFO" 0 in the settings file shows folder cards without their picture.
  bool DisplayFolderPictures() override {
    return platform::GetProfileInt(kProgramSection, kFolderPicturesKey, 1,
                                   platform::SettingsFilePath()) != 0;
  }
  void SetLanguage(int language) { language_ = language; }

 private:
  int language_ = 1;
};

class RealProgramKernel final : public ProgramKernel {
 public:
  void InstallServices(const std::string& base_folder, const std::string& start_folder,
                       CMainFrame* frame) override {
    base_folder_ = base_folder;
    frame_ = frame;
    // The program's own tree, when it is not the base folder itself, is the alternative data
    // folder the data-folder option turns to.
    std::error_code error;
    const bool own_tree = !start_folder.empty() &&
                          std::filesystem::is_directory(start_folder, error) &&
                          !std::filesystem::equivalent(start_folder, base_folder, error);
    SetSessionFolders(base_folder, own_tree ? start_folder : std::string());
    GetLibraryWindowSettings().separate_windows =
        platform::GetProfileInt(kProgramSection, kLibrarySortKey, 0,
                                platform::SettingsFilePath()) != 0;
    host_ = std::make_unique<ProgramCircuitHost>(base_folder, start_folder);
    host_->SetLanguage(language_);
    SetCircuitHost(host_.get());
    SetPaintServices(&paint_services_);
    SetSheetExtentsServices(&extents_services_);
    SetDrawingListServices(&drawing_list_services_);
    SetCombiValveServices(&valve_services_);
    SetLibraryInsertionServices(&insertion_services_);
    SetCircuitFileServices(&file_services_);
    SetSheetPainterServices(&painter_services_);
    parts_list_services_.SetBaseFolder(base_folder);
    SetPartsListServices(&parts_list_services_);
    SetPartsFileCacheClearer(&::ClearPartsFileCache);
    view::SetComponentDetailServices(&detail_services_);
    windows_ = std::make_unique<ProgramSheetWindows>(frame);
    // The views register with the frame and report to it through the hub.
    view_host_ = std::make_unique<ProgramViewHost>(frame, windows_.get());
    view_host_->SetLanguage(language_);
    SetViewHost(view_host_.get());
    SetPointerActions(&pointer_actions_);
    timer_services_.SetFrame(frame);
    SetTimerServices(&timer_services_);
    SheetTableOptions options;
    // Undo's temporary files live below the base folder.
    options.base_folder = base_folder;
    ResetSheetTable(windows_.get(), options);
    ResetUndoContext(&undo_services_);
    // The command switch reaches the owners built so far.
    command_owners_ = std::make_unique<ProgramCommandHandlers>(
        base_folder, platform::SettingsFilePath(), kProgramSection);
    command_owners_->SetLanguage(language_);
    GetCommandSwitch().SetHandlers(*command_owners_);
    // The attribute dialog's valve and catalogue buttons.
    attribute_actions_ = std::make_unique<ProgramAttributeActionServices>(
        *command_owners_, platform::SettingsFilePath(),
        ReadPluginSearch(platform::SettingsFilePath(), kProgramSection));
    SetAttributeActionServices(attribute_actions_.get());
    // The property switch hands function diagrams to the editor library.
    diagram_editor_ = std::make_unique<ProgramDiagramEditorPlugin>(
        ReadPluginSearch(platform::SettingsFilePath(), kProgramSection));
    SetDiagramEditorPlugin(diagram_editor_.get());
    // Help: a dialog's Help button and the Help commands open the pages of the language.
    SetHelpLanguage(language_);
    SetHelpTopicOpener([](int topic) { OpenHelpTopicPage(topic); });
    // What a previous run left behind is of no use to this one.
    DeleteUndoTempFiles();
    ReadUnitSettings();
    // The image library lies in the start folder's bin/, else below the folder "EXEDIR" names.
    image_library_ = view::ImageLibraryPath(
        {start_folder,
         platform::GetProfileString(kProgramSection, "EXEDIR", "", platform::SettingsFilePath())});
    view::InstallProgramPictures(&image_library_);
    // The valve dialog's entries show the entry library's stored previews.
    view::InstallSymbolPreviewPainter(
        platform::JoinPath(platform::JoinPath(base_folder, kAcpFolder), kAcpFileName));
    // Beside each picture, the part's name in the program's language: a solenoid is found by
    // its name, not only by a picture a few pixels wide.
    view::InstallSymbolCaptions([this](const std::string& name) {
      const std::string german = ValvePartTitle(name);
      if (german.empty()) return std::string();
      const char* shown = DLLGetSymText(german.c_str(), nullptr, language_);
      return platform::CodePageToUtf8(shown != nullptr ? shown : german.c_str(),
                                      platform::CodePageForLanguage(language_));
    });
    file_command_services_ = std::make_unique<ProgramFileCommandServices>(
        base_folder, platform::SettingsFilePath(), start_folder, image_library_);
    file_command_services_->SetCodePage(platform::CodePageForLanguage(language_));
    SetFileCommandServices(file_command_services_.get());
    // Opening an object shows its property dialog; the attribute dialog's picture is the
    // library file of the component's symbol.
    SetObjectLauncher(&object_launcher_);
    LibraryLocation library;
    library.base_folder = base_folder;
    library.ini_path = platform::SettingsFilePath();
    const std::string symbol_folder = LibraryIndexSettingsFor(library).symbol_folder;
    SetSymbolFileLookup([symbol_folder](const std::string& symbol_name) {
      return FindSymbolFileBelow(symbol_folder, symbol_name);
    });
    // Links in dialogs open with the desktop's opener.
    SetLinkOpener(ProgramLinkOpener(platform::SettingsFilePath()));
    // Printing asks through the program's print dialog.
    InstallProgramPrintDialog();
  }
  const std::string& ImageLibrary() const { return image_library_; }
  void InitLanguage(int language) override {
    SetLineCipher(ValdrisLineCipher());
    SetLanguageTextSource(ValdrisLanguageTexts());
    DLLInitLang(language);
    detail_services_.SetLanguage(language);
    paint_services_.SetLanguage(language, GetFontFaceForLanguage(language));
    parts_list_services_.SetLanguage(language);
    menu_sources_.SetLanguage(language);
    object_launcher_.SetLanguage(language);
    GetLibraryWindowSettings().language = language;
    language_ = language;
    if (command_owners_) command_owners_->SetLanguage(language);
    if (view_host_) view_host_->SetLanguage(language);
    if (host_) host_->SetLanguage(language);
    // The windows' titles and the file dialog's panel read texts in the language's code page.
    CKestraneView::SetTitleCodePage(platform::CodePageForLanguage(language));
    SetFilePreviewCodePage(platform::CodePageForLanguage(language));
  }
  const char* MessageText(int number) override { return GetNumberedMessageText(number); }
  void InitSymbolTexts(const std::string& path) override { DLLInitSym(path.c_str()); }
  bool InitKnowledgeBase() override {
    // The predefined names come from the symbol library, before the store is built on them.
    SetSymbolTableSource(&DLLGetSymbols);
    return ::InitKnowledgeBase() != nullptr;
  }
  void ExecuteKbCommand(const char* line) override { ::ExecuteKbCommand(line); }
  int SeedKnowledgeBase() override { return ::SeedKnowledgeBase(); }
  int LoadSymbolPortTable() override { return ::LoadSymbolPortTable(); }
  int LoadComponentEntryLibrary() override {
    SetAcpEntryReader(&ReadAcpEntryBody);
    return LoadAcpKnowledgeBase();
  }
  int ClearExchangeData() override { return ::ClearExchangeData(); }
  void ReadSettings(const std::string&, AppSettings* settings) override {
    session_host_ = std::make_unique<ProgramSessionHost>(frame_, settings, &command_path_);
    session_host_->SetCodePage(platform::CodePageForLanguage(language_));
    session::SetSessionHost(session_host_.get());
    CopyPlacementToSession(*settings, &GetShellSettings());
    ReadSettingsFile(SessionBaseName().c_str(), 1);
    CopyPlacementFromSession(GetShellSettings(), settings);
    // The options' limits reach the sheet table.
    SheetTableOptions& options = GetSheetTable().options;
    options.max_window_number =
        std::min(GetShellSettings().options.max_window_number, kMaxSheetRows);
    options.max_undo_level = std::max(0, GetShellSettings().options.max_undo_level);
    options.part_list_update = GetShellSettings().options.part_list_update != 0;
    // The display and grid words are the defaults of new circuit windows.
    const OptionValues& v = GetShellSettings().options;
    options.view_options = {v.values_mask,  v.flow_direction, v.grid_coarse,  v.grid_medium,
                            v.grid_fine,    v.grid_dots,      v.grid_crosses, v.grid_lines,
                            v.grid_visible, v.mark_me,        v.mark_el,      v.port_labels};
  }
  int WriteSettings(const std::string&, AppSettings* settings, int) override {
    CopyPlacementToSession(*settings, &GetShellSettings());
    // With the workspace switch on, the workspace carries the options and settings with it.
    if (GetShellSettings().workspace_switch != 0) return WriteWorkspace(SessionBaseName().c_str());
    return WriteSettingsFile(0);
  }
  void SetPrintStart(bool print_start) override { SetPrintStartConfirmsPrintDialog(print_start); }
  void DeleteTempFiles() override { ::DeleteTempFiles(); }
  void OpenWorkspaceFromMisc(const std::vector<std::string>& files, int open_files,
                             CMainFrame*) override {
    // The project's workspace, else the program's own; the named files open after it.
    const std::vector<std::string> none;
    ::OpenWorkspaceFromMisc(
        files, open_files, base_folder_,
        [&](const std::vector<std::string>& names, const std::string& workspace, int flag) {
          return ::OpenWorkspace(flag != 0 ? &names : &none, workspace.c_str(), 1);
        });
    // Whatever the restore met, the knowledge-base loading phase is over.
    SetKbFileMode(0);
  }
  void OpenWorkspace(const std::vector<std::string>& files, CMainFrame*) override {
    // A later start's list or dropped files: opened beside the windows already there.
    ::OpenWorkspace(&files, nullptr, 1);
  }
  CKestraneDoc* ActiveDocument() const {
    return frame_ != nullptr ? ActiveSheetDocument(*frame_) : nullptr;
  }
  // Prints the active sheet window's document, drawn with the draw target 0.
  int PrintActiveSheet() {
    CKestraneDoc* doc = ActiveDocument();
    if (doc == nullptr) return 0;
    const int target = GetDrawTarget();
    SetDrawTarget(kDrawTargetOther);
    struct Restore {
      int target;
      ~Restore() { SetDrawTarget(target); }
    } restore{target};
    const int printed = doc->PrintSheets();
    if (printed == 0 || !PrintAllProjectFilesChosen()) return printed;
    // The interactive OK asked for the project's other files: they follow, each through
    // the dialog that now confirms itself.
    const ProjectRecord* project = GetProjectRecord();
    if (project == nullptr) return printed;
    const std::vector<std::string> members = project->members;
    const SheetRow* first = GetSheetRow(doc->SheetNumber());
    const std::string first_path = first != nullptr && first->name ? *first->name : "";
    ProjectPrintRunServices run;
    run.find_open = [](const std::string& path) {
      const int row = FindSheetByName(path.c_str());
      return row > 0 ? row : 0;
    };
    run.open = [](const std::string& path) {
      int row = 0;
      return OpenAnyFile(&row, path.c_str(), nullptr, -1, -1, -1, -1, 1.0) == 1 ? row : 0;
    };
    run.print = [this](int row) {
      if (!windows_ || windows_->ActivateSheetWindow(row) == 0) return 0;
      CKestraneDoc* member = ActiveDocument();
      return member != nullptr && member->SheetNumber() == row ? member->PrintSheets() : 0;
    };
    run.close = [](int row) { CloseSheetWindow(row); };
    run.goes_on = [] { return PrintAllProjectFilesChosen(); };
    struct LaterFiles {
      LaterFiles() { SetPrintingLaterProjectFile(true); }
      ~LaterFiles() { SetPrintingLaterProjectFile(false); }
    } later;
    const int first_row = doc->SheetNumber();
    PrintOtherProjectFiles(members, first_path, run);
    // The window the user printed from is the active one again.
    if (windows_) windows_->ActivateSheetWindow(first_row);
    return printed;
  }
  int RunFrameCommand(int command, CMainFrame& frame, const AppSettings& settings) override {
    switch (command) {
      case names::kCmdAbout:
        RunAboutBox(settings);
        return 1;
      case names::kCmdInfo:
        RunInfoNote(settings, platform::SettingsFilePath());
        return 1;
      case names::kCmdTiffExport: {
        if (CKestraneDoc* doc = ActiveDocument())
          RunTiffExportCommand(*doc, image_library_, platform::SettingsFilePath(), language_);
        return 1;
      }
      case names::kCmdPrinterSetup:
        RunPrinterSetupDialog(platform::SettingsFilePath());
        return 1;
      case names::kCmdWindowList:
        RunWindowListDialog(*frame.MdiArea(), GetMenusPart().Menus().MainTree() != nullptr,
                            platform::CodePageForLanguage(language_));
        return 1;
      default:
        return 0;
    }
  }
  int HandleCommand(int command) override {
    if (command == names::kCmdPrint) return PrintActiveSheet();
    if (command == names::kCmdExit) {
      PrepareExit();
      return 1;  // asked: the exit is requested only when every window agreed
    }
    return 0;
  }
  void PeriodicWork() override {
    // A drag held at a window's edge scrolls on; otherwise the tick's own work.
    if (HasPendingAutoScroll()) {
      RepostDragMouseMove();
    } else {
      OnMainFrameTimer();
    }
    // The run's step: what a running sheet has not yet taken (an edit, queued clicks and
    // push-button releases) is taken now.
    TakeAllRunActions();
    // The pointer's cursor follows what a click would do now.
    UpdateHoveredViewCursor();
    // Backups an earlier run left behind are offered once, after the first tick's own work.
    RecoverAutosavedSheets();
  }
  int ZoomActiveSheet(double factor) override {
    return windows_ ? windows_->ZoomActiveSheet(factor) : 0;
  }
  int RestoreActivePreviousView() override {
    return windows_ ? windows_->RestoreActivePreviousView() : 0;
  }
  int ResetActiveView() override { return windows_ ? windows_->ResetActiveView() : 0; }
  int ToggleActiveViewMode() override { return windows_ ? windows_->ToggleActiveViewMode() : 0; }
  int OpenActiveSheetAgain() override { return windows_ ? windows_->OpenActiveSheetAgain() : 0; }
  void RememberActiveView() override {
    if (windows_) windows_->RememberActiveView();
  }
  void AnnounceActiveWindowChange(int code) override {
    if (windows_) windows_->AnnounceActiveWindowChange(code);
  }
  void HandleKeyWithoutWindow(int qt_key, int qt_modifiers) override {
    const auto modifiers = Qt::KeyboardModifiers::fromInt(qt_modifiers);
    const int virtual_key = platform::qt::VirtualKeyFromQt(qt_key, modifiers);
    if (virtual_key == 0) return;
    HandleFrameKeyDown(virtual_key, platform::qt::ModifierFlagsFromQt(modifiers, qt_key, true),
                       GetSheetTable().windows->GetActiveSheet());
  }
  CommandStateSource* CommandStates() override { return &command_states_; }
  MainMenuSources* MenuSources() override { return &menu_sources_; }
  CommandPath* InstalledCommandPath() override { return &command_path_; }
  void ShutDown() override {
    static RecordingHandlers no_handlers;
    GetCommandSwitch().SetHandlers(no_handlers);
    SetAttributeActionServices(nullptr);
    attribute_actions_.reset();
    SetDiagramEditorPlugin(nullptr);
    diagram_editor_.reset();
    command_owners_.reset();
    ClearSymbolBitmapCache();
    if (host_) DeleteUndoTempFiles();
    // The store goes whole below: what the circuits' objects keep on the heap (an imported
    // drawing, a function diagram, a configured valve's composed list) is freed first, as closing
    // their windows would.
    ReleaseOwnedObjectData([](KbObject* object) { return object->sheet_row > 0; });
    ResetSheetTable();
    ResetUndoContext();
    view::SetComponentDetailServices(nullptr);
    // The store goes with the program; a later start-up in this process builds it anew. The
    // entry library's drawings are freed while the host that frees them is still there.
    ReleaseAcpEntryDrawings();
    ShutdownKnowledgeBase();
    session::ResetBackupRecovery();
    session::SetSessionHost(nullptr);
    session_host_.reset();
    ResetShellSettings();
    SetTimerServices(nullptr);
    SetPointerActions(nullptr);
    SetViewHost(nullptr);
    view_host_.reset();
    windows_.reset();
    SetSheetPainterServices(nullptr);
    SetPartsListServices(nullptr);
    SetPartsFileCacheClearer(nullptr);
    SetCircuitFileServices(nullptr);
    SetDrawingListServices(nullptr);
    SetCombiValveServices(nullptr);
    SetLibraryInsertionServices(nullptr);
    view::InstallSymbolPreviewPainter(std::string());
    view::InstallSymbolCaptions({});
    SetSheetExtentsServices(nullptr);
    SetPaintServices(nullptr);
    SetCircuitHost(nullptr);
    SetFileCommandServices(nullptr);
    file_command_services_.reset();
    SetObjectLauncher(nullptr);
  }

 private:
  std::string base_folder_;
  CMainFrame* frame_ = nullptr;
  std::unique_ptr<ProgramSessionHost> session_host_;
  int language_ = 1;  // the language the texts were loaded in, for owners made after
  std::unique_ptr<ProgramCircuitHost> host_;
  std::unique_ptr<ProgramCommandHandlers> command_owners_;
  std::unique_ptr<ProgramAttributeActionServices> attribute_actions_;
  std::unique_ptr<ProgramDiagramEditorPlugin> diagram_editor_;
  SheetViewPaintServices paint_services_;
  ProgramTimerServices timer_services_;
  ProgramPointerActions pointer_actions_;
  ProgramSheetExtentsServices extents_services_;
  DrawingListHelperServices drawing_list_services_;
  DialogCombiValveServices valve_services_;
  ProgramLibraryInsertionServices insertion_services_;
  ProgramCircuitFileServices file_services_;
  std::string image_library_;
  ProgramSheetPainterServices painter_services_;
  ProgramComponentDetailServices detail_services_;
  ProgramPartsListServices parts_list_services_;
  ProgramUndoServices undo_services_;
  std::unique_ptr<ProgramSheetWindows> windows_;
  ProgramCommandStates command_states_;
  ProgramMenuSources menu_sources_;
  ProgramObjectLauncher object_launcher_;
  ProgramCommandPath command_path_;
  std::unique_ptr<ProgramViewHost> view_host_;
  std::unique_ptr<ProgramFileCommandServices> file_command_services_;
};

}  // namespace

std::unique_ptr<ProgramKernel> MakeProgramKernel() { return std::make_unique<RealProgramKernel>(); }
