#pragma once
// The model and library calls that start-up makes, behind one face so that start-up can be
// tested with a double that records their order. MakeProgramKernel wires the real ones.
#include <memory>
#include <string>
#include <vector>

#include "app/services/app_settings.h"
#include "app/services/settings_file.h"

class CMainFrame;
class CommandStateSource;
class MainMenuSources;
class CommandPath;

class ProgramKernel {
 public:
  virtual ~ProgramKernel() = default;
  // Installs the library-backed tables (symbol names, ciphers, language texts) and services.
  virtual void InstallServices(const std::string& base_folder, const std::string& start_folder,
                               CMainFrame* frame) = 0;
  virtual void InitLanguage(int language) = 0;
  // Message text `number` of the loaded language; null when there is none.
  virtual const char* MessageText(int number) = 0;
  virtual void InitSymbolTexts(const std::string& path) = 0;
  virtual bool InitKnowledgeBase() = 0;
  virtual void ExecuteKbCommand(const char* line) = 0;
  virtual int SeedKnowledgeBase() = 0;
  virtual int LoadSymbolPortTable() = 0;
  // Reads the base folder's component entry library into the store (its parts of the
  // configurable valve); a missing file is reported by name and start-up goes on.
  virtual int LoadComponentEntryLibrary() { return 1; }
  // Clears the data-exchange store and message; 0 when that failed.
  virtual int ClearExchangeData() = 0;
  // Restores the workspace and, with `open_files` set, opens the named circuits.
  virtual void OpenWorkspaceFromMisc(const std::vector<std::string>& files, int open_files,
                                     CMainFrame* frame) = 0;
  // Opens the named circuits in windows of `frame` (dropped files, a later start's list).
  virtual void OpenWorkspace(const std::vector<std::string>& files, CMainFrame* frame) = 0;
  // A command of the frame that the program handles (a kind-1 view event); the answer of
  // the handler, 0 when nothing was done.
  virtual int HandleCommand(int command) {
    (void)command;
    return 0;
  }
  // The frame's own dialogs (window list, about box, info note) over `frame` and the
  // settings: 1 when one ran, 0 for a command that is not one of them.
  virtual int RunFrameCommand(int command, CMainFrame& frame, const AppSettings& settings) {
    (void)command;
    (void)frame;
    (void)settings;
    return 0;
  }
  // The user's settings: the placement and bar switches read at start-up (after
  // InstallServices) and written at shut-down. Doubles keep them in the ini file's section.
  virtual void ReadSettings(const std::string& ini_path, AppSettings* settings) {
    ReadWindowSettings(ini_path, settings);
  }
  virtual int WriteSettings(const std::string& ini_path, AppSettings* settings, int save_flag) {
    (void)save_flag;
    return WriteSettingsFile(ini_path, *settings);
  }
  // The backups and their info files go at a clean end.
  virtual void DeleteTempFiles() {}
  // A print start (`--print`): nobody answers the print dialog, so it confirms itself.
  virtual void SetPrintStart(bool print_start) { (void)print_start; }
  // The frame's zoom commands on the active sheet window: zoom by `factor`, or back to the view
  // before the last zoom; 1 when the view changed.
  virtual int ZoomActiveSheet(double factor) {
    (void)factor;
    return 0;
  }
  virtual int RestoreActivePreviousView() { return 0; }
  // The frame's reset-view (scale 1.0, origin) and view-mode rows on the active sheet window.
  virtual int ResetActiveView() { return 0; }
  virtual int ToggleActiveViewMode() { return 0; }
  // A second window on the active sheet (the frame's new-window row); 1 when opened.
  virtual int OpenActiveSheetAgain() { return 0; }
  // The active sheet window remembers its view; tells the hub its window changed (`code`).
  virtual void RememberActiveView() {}
  virtual void AnnounceActiveWindowChange(int code) { (void)code; }
  // A key pressed in the main window while no sheet window is open (Qt's key and modifiers).
  virtual void HandleKeyWithoutWindow(int qt_key, int qt_modifiers) {
    (void)qt_key;
    (void)qt_modifiers;
  }
  // The heartbeat's work when the program is not busy, and the idle work after it.
  virtual void PeriodicWork() {}
  // What the command states read of the sheets and the selection; null: no window is known.
  virtual CommandStateSource* CommandStates() { return nullptr; }
  // What the main menu lists of the project and the sheets; null: nothing besides its entries.
  virtual MainMenuSources* MenuSources() { return nullptr; }
  // The command path the program installs: the kernel's joins the menus, the command switch
  // and the sheet-window hub; null leaves the menus' own path (tests of the shell).
  virtual CommandPath* InstalledCommandPath() { return nullptr; }
  // Frees what the libraries hold (the symbol bitmap cache) and takes the services back.
  virtual void ShutDown() {}
};

std::unique_ptr<ProgramKernel> MakeProgramKernel();
