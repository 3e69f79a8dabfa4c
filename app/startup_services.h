#pragma once
// What start-up and shut-down need from helpers that live beside the shell (paths, message
// boxes, base-file copies, the single-instance hand-over). The program installs real ones;
// until they are wired in, MakeStandInStartupServices gives plain versions, and tests give
// doubles that record the calls.
#include <memory>
#include <string>
#include <vector>

class StartupServices {
 public:
  virtual ~StartupServices() = default;
  // The folder the user's base files live in: $KESTRANE_HOME, else $XDG_DATA_HOME/kestrane,
  // else ~/.local/share/kestrane.
  virtual std::string BaseFolder() = 0;
  // Where halvard.ini lives: $XDG_CONFIG_HOME/kestrane, else ~/.config/kestrane.
  virtual std::string ConfigFolder() = 0;
  // Copies the files `base` lacks from the start folder `from`; never overwrites. 1 when
  // everything missing was copied.
  virtual int CopyBaseFiles(const std::string& from, const std::string& base) = 0;
  // Numbered message with the message box's flag word; answers the button chosen.
  virtual int ShowMessageById(int number, int flags) = 0;
  // A failure report with text `number`.
  virtual void ReportFailure(int number) = 0;
  // True when a running copy took the file list over (this start then ends).
  virtual bool HandOverToRunningCopy(const std::vector<std::string>& files) = 0;
  virtual void StopSound() {}
};

std::unique_ptr<StartupServices> MakeStandInStartupServices();
