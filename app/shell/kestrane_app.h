#pragma once
// The application object: refuses a second copy, creates the main frame and runs start-up in
// phases (-1 constructor, 0 folders and language, 1 settings and knowledge base, 2 workspace).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/app_settings.h"
#include "app/services/command_line.h"
#include "app/services/language.h"

class CMainFrame;
struct MainFrameHooks;
class ProgramKernel;
class StartupServices;
class QSocketNotifier;
class QTranslator;
class QWidget;
class ProgramMenuState;
class MenusCommandPath;

inline constexpr int kButtonTextSlots = 16;
inline constexpr int kMessageNoInstall = 366;
inline constexpr int kMessageSeedingFailed = 371;
inline constexpr int kTextNoStore = 15;
inline constexpr int kTextExchangeFailed = 2;
inline constexpr int kTextStarting = 44;
inline constexpr int kFatalMessageFlags = 641;
// Without saved settings the window is normal, 1,024 x 700 at 40, 40.
inline constexpr int kDefaultLeft = 40, kDefaultTop = 40;
inline constexpr int kDefaultWidth = 1024, kDefaultHeight = 700;

using ButtonTextTable = std::array<std::string, kButtonTextSlots>;

class CKestraneApp {
 public:
  CKestraneApp(StartupServices& services, ProgramKernel& kernel);
  ~CKestraneApp();

  // `program_path` is the program file; the start folder is the tree around its bin/.
  bool InitInstance(const std::vector<std::string>& args, const std::string& program_path);
  int InitProgram(ScreenInfo* screen, AppSettings* settings, int phase, int open_files);
  bool OnIdle(int count);
  int ExitInstance();

  CMainFrame* MainFrame() const { return frame_.get(); }
  AppSettings& Settings() { return settings; }
  int InteractiveStart() const { return interactiveStart; }
  const LanguageSetting& Language() const { return language_; }
  // The message box's button captions: the presets, then the language's texts.
  const ButtonTextTable& ButtonTexts() const { return button_texts_; }
  const std::string& BaseFolder() const { return base_folder_; }
  const std::string& StartFolder() const { return start_folder_; }
  // True when start-up ended because a running copy took the command line over.
  bool HandedOver() const { return handed_over_; }
  // Makes the about box that stands in as splash window from the settings' about texts once
  // the language is known; `show` is false on a print start. It goes before the frame shows.
  using SplashMaker = std::function<std::unique_ptr<QWidget>(const AppSettings&, bool show)>;
  void SetSplashMaker(SplashMaker maker) { splash_maker_ = std::move(maker); }

  int idleSuppressed = 0;
  int hoverActionEnabled = 0;
  AppSettings settings;
  ScreenInfo screen;
  int interactiveStart = 1;

 private:
  void RequestApplicationExit();
  bool ExitRequested() const;
  void ApplyPlacement();
  MainFrameHooks FrameHooks();
  void WatchHandOvers();
  void OnHandOver();
  // The menus, toolbar and command states once the workspace is open.
  void BuildMenus();

  StartupServices& services_;
  ProgramKernel& kernel_;
  std::unique_ptr<CMainFrame> frame_;
  CommandLine command_line_;
  LanguageSetting language_;
  // Qt's own texts in the program's language, while the program runs.
  std::unique_ptr<QTranslator> qt_translations_;
  std::string program_folder_;
  std::string start_folder_;
  std::string base_folder_;
  ButtonTextTable button_texts_;
  std::string settings_path_;
  QSocketNotifier* hand_over_notifier_ = nullptr;
  bool exit_requested_early_ = false;
  bool handed_over_ = false;
  std::unique_ptr<ProgramMenuState> menu_state_;
  std::unique_ptr<MenusCommandPath> menus_path_;
  SplashMaker splash_maker_;
};
