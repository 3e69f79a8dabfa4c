/*
 * Runs the program from its command line to its shutdown. InitInstance either gives the files to a
 * running copy or creates the frame and takes InitProgram through phases 0, 1 and 2. Each phase
 * relies on folders, language or settings that the one before it stored in the members, so their
 * order is fixed. Fatal errors set an exit flag that InitInstance looks at between the phases.
 * From then on the frame reaches the kernel through the hook lambdas, and ExitInstance takes the
 * frame down before the kernel.
 */
#include "app/shell/kestrane_app.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTranslator>
#include <QWidget>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/shell/about_texts.h"
#include "app/shell/qt_translations.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_menu_state.h"
#include "app/qt/qt_menu_surface.h"
#include "platform/code_page.h"
#include "app/shell/program_kernel.h"
#include "app/services/settings_file.h"
#include "app/shell/startup_services.h"
#include "core/out_of_memory.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "commands/command_ids.h"

namespace {

namespace fs = std::filesystem;

constexpr char kRequiredDataFile[] = "misc/groupsym.txt";
// Its presence in the base folder is the sole sign that the base files are there; if it is
// removed, the next start copies them again.
constexpr char kBaseFileMarker[] = "aq/acp.kb";
constexpr char kKnowledgeBaseFolder[] = "aq";
constexpr char kCircuitFolder[] = "ct";
constexpr char kSymbolTextFile[] = "symtext.dat";
constexpr char kIdleStatusText[] = "Ready";

// Slot -> message text number, and the texts slots 1-4 and 7 hold before any language.
constexpr int kButtonTextNumbers[kButtonTextSlots] = {195, 203, 204, 209, 214, 294, 293, 363,
                                                      196, 197, 198, 199, 200, 201, 202, 215};

// Built in, run after seeding so that DXF and group objects carry their editable lists.
constexpr const char* kBuiltInKbCommands[] = {
    "OAV(DXF all_params SYMBOL dsd_prim_list)",
    "OSFV(DXF dsd_prim_list editable BOOLEAN TRUE)",
    "OAV(group all_params SET SYMBOL not_in_partslist)",
    "OSFV(group not_in_partslist editable BOOLEAN TRUE)",
};

// The file is opened as well, because its type alone does not tell whether this user may read it.
// A missing path gives false, not an exception.
bool IsReadableFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).good();
}

// Works on the name alone, so it serves files as well as folders, including ones that do not exist
// yet. A relative name is resolved against the current folder, which the phases of InitProgram
// change.
std::string AbsoluteFolder(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  return (error ? fs::path(path) : absolute).lexically_normal().string();
}

}  // namespace

CKestraneApp::CKestraneApp(StartupServices& services, ProgramKernel& kernel)
    : services_(services), kernel_(kernel) {
  // Phase -1 needs no frame. It sets the title here because main passes it to the message box
  // service before InitInstance runs.
  InitProgram(&screen, &settings, -1, 0);
}

CKestraneApp::~CKestraneApp() {
  // The menus outlive no part of the program they show.
  GetMenusPart().SetSources(nullptr, nullptr);
  // The message text function captures this object and must not stay behind in the menus part.
  GetMenusPart().SetMessageText(nullptr);
  // Only BuildMenus creates this path; a start that ended earlier leaves the command path
  // untouched.
  if (menus_path_) {
    // Ours goes; a path installed after it stays.
    CommandPath* installed = SetCommandPath(nullptr);
    if (installed != menus_path_.get() && installed != kernel_.InstalledCommandPath())
      SetCommandPath(installed);
  }
}

void CKestraneApp::RequestApplicationExit() {
  // Set even when there is a frame, so the answer stays the same before the frame exists and after
  // ExitInstance has destroyed it.
  exit_requested_early_ = true;
  if (frame_) frame_->RequestApplicationExit();
}

bool CKestraneApp::ExitRequested() const {
  return exit_requested_early_ || (frame_ && frame_->ExitRequested());
}

bool CKestraneApp::OnIdle(int) { return false; }

int CKestraneApp::ExitInstance() {
  // The sheet windows go with the frame, before the layer that tracks them.
  frame_.reset();
  // main comes here after a failed or handed-over start too, so the frame may never have existed.
  kernel_.ShutDown();
  return 0;
}

// The lambdas hold this object's address, so the application must stay in place for as long as the
// frame lives.
MainFrameHooks CKestraneApp::FrameHooks() {
  MainFrameHooks hooks;
  hooks.handle_command = [this](int command) {
    if (kernel_.HandleCommand(command) == 0 && command == names::kCmdExit) {
      // No window objects to ask yet: every window agrees.
      RequestApplicationExit();
    }
  };
  hooks.periodic_work = [this] { kernel_.PeriodicWork(); };
  // The settings written are the ones the frame points to, into which closeEvent has just put the
  // window's placement.
  hooks.write_settings = [this](int save_flag) {
    return kernel_.WriteSettings(settings_path_, &settings, save_flag);
  };
  hooks.delete_temp_files = [this] { kernel_.DeleteTempFiles(); };
  hooks.out_of_memory_cleanup = [] { OnOutOfMemoryCleanup(); };
  hooks.zoom_active_sheet = [this](double factor) { kernel_.ZoomActiveSheet(factor); };
  hooks.restore_previous_view = [this] { kernel_.RestoreActivePreviousView(); };
  hooks.active_view_command = [this](int command) {
    if (command == names::kCmdResetView) kernel_.ResetActiveView();
    if (command == names::kCmdEditMode) kernel_.ToggleActiveViewMode();
    if (command == names::kCmdNewWindow) kernel_.OpenActiveSheetAgain();
  };
  hooks.remember_active_view = [this] { kernel_.RememberActiveView(); };
  hooks.announce_active_window_change = [this](int code) {
    kernel_.AnnounceActiveWindowChange(code);
  };
  // The frame itself makes this call, so frame_ cannot be null here.
  hooks.frame_command = [this](int command) {
    return kernel_.RunFrameCommand(command, *frame_, settings);
  };
  hooks.key_without_window = [this](int key, int modifiers) {
    kernel_.HandleKeyWithoutWindow(key, modifiers);
  };
  return hooks;
}

void CKestraneApp::WatchHandOvers() {
  platform::InstanceListener* listener = services_.Listener();
  if (listener == nullptr) return;
  // The frame owns the notifier, so no hand-over can arrive once the frame is gone.
  hand_over_notifier_ = new QSocketNotifier(listener->fd(), QSocketNotifier::Read, frame_.get());
  QObject::connect(hand_over_notifier_, &QSocketNotifier::activated, frame_.get(),
                   [this] { OnHandOver(); });
}

void CKestraneApp::OnHandOver() {
  platform::InstanceListener* listener = services_.Listener();
  if (listener == nullptr || !frame_) return;
  const auto files = listener->ReceiveOne(0);
  if (!files) return;  // a refused frame changes nothing
  // The first copy comes forward normally; an empty list only activates it.
  frame_->showNormal();
  frame_->raise();
  frame_->activateWindow();
  // The names are already absolute: the sending copy resolved them in InitInstance, as this copy's
  // current folder is a different one.
  if (!files->empty()) kernel_.OpenWorkspace(*files, frame_.get());
}

bool CKestraneApp::InitInstance(const std::vector<std::string>& args,
                                const std::string& program_path) {
  command_line_ = ParseCommandLine(args);
  // Start-up changes folders: names are taken relative to where the user started.
  for (std::string& file : command_line_.files) file = AbsoluteFolder(file);
  // No frame exists yet at this point. handed_over_ lets main tell this false, which ends with
  // status 0, from a failed start.
  if (services_.HandOverToRunningCopy(command_line_.files)) {
    handed_over_ = true;
    return false;
  }

  frame_ = std::make_unique<CMainFrame>(FrameHooks());
  frame_->setAcceptDrops(true);
  WatchHandOvers();

  screen.unit = 0x100000;
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    // Sizes are kept in 1/1024 of a pixel, so a width of 1920 is stored as 1966080. ApplyPlacement
    // divides the window's values by the same factor.
    screen.screenWidth = primary->geometry().width() * 1024;
    screen.screenHeight = primary->geometry().height() * 1024;
    screen.colourDepth = primary->depth();
  } else {
    screen.colourDepth = 4;
  }

  settings.commandLine = args;
  settings.programPath = program_path;
  // Must come before phase 0 changes the current folder. For /opt/k/bin/prog this gives
  // /opt/k/bin, and phase 0 derives the start folder /opt/k from it.
  program_folder_ = platform::DirectoryName(AbsoluteFolder(program_path));
  // Phase 1 replaces limitA and limitB with larger values but does not assign limitC.
  settings.limitA = 64;
  settings.limitB = 100000;
  settings.limitC = 2000000;
  settings.buttonTexts.assign(kButtonTextSlots, nullptr);
  const std::pair<int, const char*> presets[] = {
      {1, "&OK"}, {2, "&Cancel"}, {3, "&Yes"}, {4, "&No"}, {7, "&Help"}};
  for (const auto& [slot, text] : presets) {
    button_texts_[slot] = text;
    // The settings hold bare pointers into button_texts_. Whoever assigns a string there must take
    // its pointer again, as the assignment may move the characters.
    settings.buttonTexts[slot] = button_texts_[slot].c_str();
  }
  interactiveStart = command_line_.print ? 0 : 1;
  frame_->SetSettings(&settings, interactiveStart);

  // The result says nothing about success: phases 0 and 1 return 1 even after a fatal error, so
  // ExitRequested is what decides below.
  InitProgram(&screen, &settings, 0, 0);
  // The about box stands in while the program loads; every way out of start-up takes it away.
  std::unique_ptr<QWidget> splash;
  if (splash_maker_ && !ExitRequested()) splash = splash_maker_(settings, interactiveStart != 0);
  if (!ExitRequested()) InitProgram(&screen, &settings, 1, 0);
  if (ExitRequested()) return false;
  // Has to follow phase 1, which reads the saved choice for both bars.
  frame_->ShowBars(settings.toolbarShown != 0, settings.statusBarShown != 0);

  // Done before phase 2 so that the workspace opens in a frame that already has its saved size.
  ApplyPlacement();
  // interactiveStart doubles as the open_files argument, so a print start opens the workspace with
  // 0.
  if (InitProgram(&screen, &settings, 2, interactiveStart) == 0) return false;
  frame_->setWindowTitle(
      QString::fromStdString(platform::CodePageToUtf8(settings.title, frame_->TextCodePage())));
  splash.reset();

  if (interactiveStart != 0) {
    ApplyPlacement();
    const bool maximised = settings.y == kMaximisedPosition;
    const bool minimised = settings.width == 0 && settings.height == 0;
    // Minimised is tested first: a window saved while minimised keeps its earlier x and y, which
    // may still hold the maximised mark.
    if (minimised) {
      frame_->showMinimized();
    } else if (maximised) {
      frame_->showMaximized();
    } else {
      frame_->show();
    }
  } else {
    // A print start never shows the window: the file comes as a dropped file, is printed,
    // and the program asks to end.
    if (!command_line_.files.empty()) frame_->OnDropFiles({command_line_.files.front()});
    kernel_.SetPrintStart(true);
    // Print has to come before exit, because the frame ignores commands once an exit has been
    // requested.
    frame_->OnMenuCommand(names::kCmdPrint);
    frame_->OnMenuCommand(names::kCmdExit);
  }
  // A print start returns true as well: the frame closes itself from its timer, which needs main's
  // event loop.
  return true;
}

void CKestraneApp::BuildMenus() {
  // The state object and the path are made once; a further call only refreshes the sources and
  // rebuilds the bars.
  if (!menu_state_) {
    menu_state_ = std::make_unique<ProgramMenuState>();
    menus_path_ = std::make_unique<MenusCommandPath>();
    CommandPath* kernel_path = kernel_.InstalledCommandPath();
    // The kernel's own path takes precedence; the menus' path serves when the kernel has none.
    SetCommandPath(kernel_path != nullptr ? kernel_path : menus_path_.get());
  }
  menu_state_->SetFrame(frame_.get());
  menu_state_->SetBaseFolder(base_folder_);
  menu_state_->SetModel(kernel_.CommandStates());
  MenusPart& menus = GetMenusPart();
  menus.SetSources(kernel_.MenuSources(), menu_state_.get());
  menus.SetMessageText([this](int number) {
    const char* text = kernel_.MessageText(number);
    return std::string(text != nullptr ? text : "");
  });
  frame_->MenuSurface()->SetCodePage(platform::CodePageForLanguage(language_.number));
  // Fetched only now, since SetCommandPath may have replaced it above. The states come after the
  // build because they apply to the entries and buttons it creates.
  CommandPath& path = CurrentCommandPath();
  path.BuildMainMenu();
  path.BuildToolbar(0);
  frame_->UpdateBarCommandStates();
  path.UpdateCommandStates(path.GetActiveSheet());
  path.UpdateZoomCommandStates();
}

// Turns stored units into pixels: the default left of 40960 becomes 40. A maximised position
// becomes 0, and a width or height of 0 or -1, as saved for a minimised or maximised window,
// leaves the current size alone.
void CKestraneApp::ApplyPlacement() {
  const int x = settings.x == kMaximisedPosition ? 0 : settings.x / 1024;
  const int y = settings.y == kMaximisedPosition ? 0 : settings.y / 1024;
  const int w = settings.width <= 0 ? -1 : settings.width / 1024;
  const int h = settings.height <= 0 ? -1 : settings.height / 1024;
  frame_->move(x, y);
  if (w != -1 && h != -1) frame_->resize(w, h);
}

int CKestraneApp::InitProgram(ScreenInfo* screen_info, AppSettings* app_settings, int phase,
                              int open_files) {
  switch (phase) {
    case -1:
      app_settings->title = "Kestrolm";
      return 1;

    case 0: {
      // The program's own tree (around bin/) is the start folder the base files come from.
      start_folder_ = platform::DirectoryName(program_folder_);
      std::error_code error;
      fs::current_path(program_folder_, error);
      settings_path_ = platform::SettingsFilePath();
      // The installed language with the lowest name is the default; the setting may fix
      // another.
      const int installed = FindInstalledLanguage(program_folder_).value_or(kDefaultLanguage);
      const auto text = ReadProgramSetting(settings_path_, kLanguageKey);
      // The view points into text, which therefore has to be a named variable that outlives the
      // call.
      language_ = ParseLanguageSetting(text ? std::optional<std::string_view>(*text) : std::nullopt,
                                       installed);
      // Comes before the message lookups below, which need the language's texts.
      kernel_.InitLanguage(language_.number);
      qt_translations_ = InstallQtTranslations(language_.number);
      frame_->SetTextCodePage(platform::CodePageForLanguage(language_.number));
      for (int slot = 0; slot < kButtonTextSlots; ++slot) {
        const char* message = kernel_.MessageText(kButtonTextNumbers[slot]);
        // A missing message keeps the slot's preset, or null where there is none. Slot 1, for
        // example, starts as "&OK" and takes message 203 when the language has it.
        if (message != nullptr) {
          button_texts_[slot] = message;
          app_settings->buttonTexts[slot] = button_texts_[slot].c_str();
        }
      }
      FillAboutTexts(app_settings, kernel_.MessageText(kAboutDescriptionText),
                     kernel_.MessageText(kAboutVersionText),
                     kernel_.MessageText(kAboutLanguageText));
      // Checked only after the language is set, so that the message can appear in it. The exit
      // request then keeps InitInstance from running phase 1.
      if (!IsReadableFile(platform::JoinPath(start_folder_, kRequiredDataFile))) {
        services_.StopSound();
        services_.ShowMessageById(kMessageNoInstall, kFatalMessageFlags);
        RequestApplicationExit();
      }
      return 1;
    }

    case 1: {
      std::time(nullptr);
      app_settings->normalState = 1;
      // A first start, with no settings written yet, shows the toolbar: the settings a user
      // saves decide from then on.
      app_settings->toolbarShown = 1;
      app_settings->statusBarShown = 1;
      app_settings->limitA = 1024;
      app_settings->limitB = 1024000;
      app_settings->flagD = 1;
      (void)screen_info;
      // Released by the out-of-memory handler so that recovery has room; taken once.
      AllocateMemoryReserve();

      // A relative base folder would be taken from the program folder, the current folder since
      // phase 0.
      base_folder_ = AbsoluteFolder(services_.BaseFolder());
      std::error_code error;
      fs::create_directories(base_folder_, error);
      if (!IsReadableFile(platform::JoinPath(base_folder_, kBaseFileMarker)))
        services_.CopyBaseFiles(start_folder_, base_folder_);
      fs::current_path(base_folder_, error);
      kernel_.InstallServices(base_folder_, start_folder_, frame_.get());

      std::string symbol_texts =
          platform::JoinPath(base_folder_, std::string("bin/") + kSymbolTextFile);
      // A copy in the base folder's bin wins over the one beside the program. The second is passed
      // on unchecked.
      if (!IsReadableFile(symbol_texts))
        symbol_texts = platform::JoinPath(program_folder_, kSymbolTextFile);
      kernel_.InitSymbolTexts(symbol_texts);

      app_settings->x = kDefaultLeft * 1024;
      app_settings->y = kDefaultTop * 1024;
      app_settings->width = kDefaultWidth * 1024;
      app_settings->height = kDefaultHeight * 1024;
      // Has to follow the defaults above, which would otherwise overwrite what the user saved.
      kernel_.ReadSettings(settings_path_, app_settings);

      const std::string kb_folder = platform::JoinPath(base_folder_, kKnowledgeBaseFolder);
      fs::create_directories(kb_folder, error);
      // InitKnowledgeBase is given no path; it runs with the knowledge base folder as the current
      // one.
      fs::current_path(kb_folder, error);
      if (!kernel_.InitKnowledgeBase()) {
        // Nothing can be drawn without the store: the start ends here.
        services_.ReportFailure(kTextNoStore);
        RequestApplicationExit();
        return 1;
      }
      if (kernel_.SeedKnowledgeBase() == 0) {
        services_.ShowMessageById(kMessageSeedingFailed, kFatalMessageFlags);
        RequestApplicationExit();
        return 1;
      }
      kernel_.LoadSymbolPortTable();  // a missing table is reported by name; start-up goes on
      for (const char* command : kBuiltInKbCommands) kernel_.ExecuteKbCommand(command);
      return 1;
    }

    case 2: {
      // The lookup can give null, which must not reach a std::string parameter.
      frame_->PushPaneText(
          0, kernel_.MessageText(kTextStarting) ? kernel_.MessageText(kTextStarting) : "");
      frame_->PushPaneText(1, "");
      if (kernel_.ClearExchangeData() == 0) {
        services_.ReportFailure(kTextExchangeFailed);
        RequestApplicationExit();
        return 0;
      }
      kernel_.LoadComponentEntryLibrary();
      const std::string circuits = platform::JoinPath(base_folder_, kCircuitFolder);
      std::error_code error;
      fs::create_directories(circuits, error);
      // Nothing later in start-up changes the folder again, so the program goes on working from
      // the circuit folder.
      fs::current_path(circuits, error);
      // The workspace gets the files and, as an argument of its own, the run switch.
      std::vector<std::string> arguments = command_line_.files;
      // With one file and the run switch the list is, for example, {"/home/u/a", "--run"}; the
      // switch always comes last.
      if (command_line_.run) arguments.push_back("--run");
      kernel_.OpenWorkspaceFromMisc(arguments, open_files, frame_.get());
      BuildMenus();
      frame_->PopPaneText(1);
      frame_->PopPaneText(0);
      frame_->SetPaneText(0, kIdleStatusText);
      return 1;
    }

    default:
      return 0;
  }
}
