/*
 * Keeps one pointer that nested scopes set and put back in reverse order, without owning the
 * object it names.
 */
#include "dialogs/object_under_edit.h"

namespace {
KbObject* g_object_under_edit = nullptr;
}  // namespace

KbObject* ObjectUnderEdit() { return g_object_under_edit; }

ScopedObjectUnderEdit::ScopedObjectUnderEdit(KbObject* object) : previous_(g_object_under_edit) {
  g_object_under_edit = object;
}

ScopedObjectUnderEdit::~ScopedObjectUnderEdit() { g_object_under_edit = previous_; }
