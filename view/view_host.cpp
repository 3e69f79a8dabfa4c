#include "view/view_host.h"

namespace {
ViewHost default_host;
ViewHost* installed = nullptr;
}  // namespace

ViewHost& GetViewHost() { return installed ? *installed : default_host; }

ViewHost* SetViewHost(ViewHost* host) {
  ViewHost* previous = installed;
  installed = host;
  return previous;
}
