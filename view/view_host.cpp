#include "view/view_host.h"

#include "view/inert_view_host.h"

namespace {

// Before the shell installs its hub.
InertViewHost default_host;
ViewHost* installed = nullptr;
}  // namespace

ViewHost& GetViewHost() { return installed ? *installed : default_host; }

ViewHost* SetViewHost(ViewHost* host) {
  ViewHost* previous = installed;
  installed = host;
  return previous;
}
