#pragma once
// The program's start-up helpers: the base folder of app/services/folders.h, CopyBaseFiles,
// numbered messages through the program's message box, and the single-instance hand-over on a local
// socket per user and base folder.
#include <memory>

#include "app/shell/startup_services.h"
#include "platform/single_instance.h"

class ProgramStartupServices final : public StartupServices {
 public:
  std::string BaseFolder() override;
  int CopyBaseFiles(const std::string& from, const std::string& base) override;
  int ShowMessageById(int number, int flags) override;
  void ReportFailure(int number) override;
  // Becomes the first copy or hands `files` to it. Without a safe socket folder the program
  // runs alone (and says so).
  bool HandOverToRunningCopy(const std::vector<std::string>& files) override;
  platform::InstanceListener* Listener() override { return listener_.get(); }

 private:
  std::unique_ptr<platform::InstanceListener> listener_;
};
