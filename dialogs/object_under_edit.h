#pragma once
// The program-wide object under edit: the component whose attribute dialog is open. The
// dialog's valve and catalogue buttons act on it; outside that dialog there is none.

struct KbObject;

// Null when no attribute dialog is open.
KbObject* ObjectUnderEdit();

// Names `object` for the scope of the attribute dialog; on every way out the word goes back
// to what it was (none), so it never names an object that may since have been deleted.
class ScopedObjectUnderEdit {
 public:
  explicit ScopedObjectUnderEdit(KbObject* object);
  ~ScopedObjectUnderEdit();
  ScopedObjectUnderEdit(const ScopedObjectUnderEdit&) = delete;
  ScopedObjectUnderEdit& operator=(const ScopedObjectUnderEdit&) = delete;

 private:
  KbObject* previous_;
};
