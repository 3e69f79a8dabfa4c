/*
 * Holds the launcher in use without owning it; with none set, a static default answers, so callers
 * get a valid reference.
 */
#include "sheets/object_launcher.h"

#include "sheets/inert_object_launcher.h"

namespace {

InertObjectLauncher g_default_launcher;
ObjectLauncher* g_launcher = nullptr;
}  // namespace

ObjectLauncher& GetObjectLauncher() { return g_launcher ? *g_launcher : g_default_launcher; }

ObjectLauncher* SetObjectLauncher(ObjectLauncher* launcher) {
  ObjectLauncher* previous = g_launcher;
  g_launcher = launcher;
  return previous;
}
