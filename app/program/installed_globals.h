#pragma once
// The services the model, the views and the shell reach through globals (Get*Host(),
// Get*Services() and the like), listed in one place: each answers with a do-nothing default
// until the program installs its own at start-up (ProgramKernel::InstallServices, the session
// host once the settings are read, the command path by the application, the message box by
// main). A test starts the program and finds every one of them installed.
#include <span>

struct InstalledGlobal {
  const char* name;
  // The object the global answers with now.
  const void* (*current)();
};

std::span<const InstalledGlobal> InstalledGlobals();
