// The real start-up calls: the libraries' tables installed into the model, the store set up
// and seeded, and the services that sheets and view take from the program.
#include "app/program_kernel.h"

#include <memory>

#include "app/program_circuit_host.h"
#include "app/sheet_painter.h"
#include "app/workspace_stand_in.h"
#include "kb/kb_command.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "pilgrew/pilgrew.h"
#include "sheets/drawing_list_services.h"
#include "sheets/line_cipher.h"
#include "sheets/numbered_texts.h"
#include "sheets/sheet_extents.h"
#include "sheets/valdris_bindings.h"
#include "valdris/valdris.h"
#include "view/drawing_list_helper_services.h"
#include "view/paint_state_services.h"

namespace {

// Forwards the start-up calls to the model and the libraries, and owns the service objects they
// use. InstallServices registers raw pointers to members of this object and ShutDown withdraws
// them, so ShutDown has to run before the object is destroyed. Methods that share their name with
// a free function reach it through ::, since a plain call would come back to the method itself.
class RealProgramKernel final : public ProgramKernel {
 public:
  void InstallServices(const std::string& base_folder, const std::string& start_folder) override {
    host_ = std::make_unique<ProgramCircuitHost>(base_folder, start_folder);
    SetCircuitHost(host_.get());
    SetPaintServices(&paint_services_);
    SetSheetExtentsServices(&extents_services_);
    SetDrawingListServices(&drawing_list_services_);
  }
  void InitLanguage(int language) override {
    // Both sources are set before DLLInitLang, so they are in place by the time the language is
    // loaded.
    SetLineCipher(ValdrisLineCipher());
    SetLanguageTextSource(ValdrisLanguageTexts());
    DLLInitLang(language);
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
  void OpenWorkspaceFromMisc(const std::vector<std::string>& files, CMainFrame* frame) override {
    // Made at the first call and kept as a member, so later calls draw with the same painter.
    if (!painter_) painter_ = MakeBlankSheetPainter();
    OpenWorkspace(files, frame, *painter_);
  }
  // Withdraws the services in the reverse order of InstallServices. The cipher, text and symbol
  // sources set by other methods stay, as they are not members of this object.
  void ShutDown() override {
    SetDrawingListServices(nullptr);
    SetSheetExtentsServices(nullptr);
    SetPaintServices(nullptr);
    SetCircuitHost(nullptr);
  }

 private:
  std::unique_ptr<ProgramCircuitHost> host_;
  PaintServices paint_services_;
  SheetExtentsServices extents_services_;
  DrawingListHelperServices drawing_list_services_;
  std::unique_ptr<SheetPainter> painter_;
};

}  // namespace

std::unique_ptr<ProgramKernel> MakeProgramKernel() { return std::make_unique<RealProgramKernel>(); }
