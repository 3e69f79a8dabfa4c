#pragma once
// What start-up and shut-down need from helpers that live beside the shell (folders, message
// boxes, base-file copies, the single-instance hand-over). The program installs the real ones
// (program_startup_services.h); tests give doubles that record the calls.
#include <string>
#include <vector>

namespace platform {
class InstanceListener;
}

class StartupServices {
 public:
  virtual ~StartupServices() = default;
  // The folder the user's base files live in: $KESTRANE_HOME, else $XDG_DATA_HOME/kestrane,
  // else ~/.local/share/kestrane.
  virtual std::string BaseFolder() = 0;
  // Copies the files `base` lacks from the start folder `from`; never overwrites. 1 when
  // everything missing was copied.
  virtual int CopyBaseFiles(const std::string& from, const std::string& base) = 0;
  // Numbered message with the message box's flag word; answers the button chosen.
  virtual int ShowMessageById(int number, int flags) = 0;
  // A failure report with text `number`.
  virtual void ReportFailure(int number) = 0;
  // True when a running copy took the file list over (this start then ends).
  virtual bool HandOverToRunningCopy(const std::vector<std::string>& files) = 0;
  // This copy's listener for later starts, once HandOverToRunningCopy made it the first; null
  // when it runs alone.
  virtual platform::InstanceListener* Listener() { return nullptr; }
  virtual void StopSound() {}
};
