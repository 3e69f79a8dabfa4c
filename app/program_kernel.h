#pragma once
// The model and library calls that start-up makes, behind one face so that start-up can be
// tested with a double that records their order. MakeProgramKernel wires the real ones.
#include <memory>
#include <string>
#include <vector>

class CMainFrame;

class ProgramKernel {
 public:
  virtual ~ProgramKernel() = default;
  // Installs the library-backed tables (symbol names, ciphers, language texts) and services.
  virtual void InstallServices(const std::string& base_folder, const std::string& start_folder) = 0;
  virtual void InitLanguage(int language) = 0;
  // Message text `number` of the loaded language; null when there is none.
  virtual const char* MessageText(int number) = 0;
  virtual void InitSymbolTexts(const std::string& path) = 0;
  virtual bool InitKnowledgeBase() = 0;
  virtual void ExecuteKbCommand(const char* line) = 0;
  virtual int SeedKnowledgeBase() = 0;
  virtual int LoadSymbolPortTable() = 0;
  // Opens the named circuits (or the workspace of misc/) in windows of `frame`.
  virtual void OpenWorkspaceFromMisc(const std::vector<std::string>& files, CMainFrame* frame) = 0;
  virtual void ShutDown() {}
};

std::unique_ptr<ProgramKernel> MakeProgramKernel();
