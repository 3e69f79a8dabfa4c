#pragma once
// An object, most often a class, found by name once per watched edit count instead of at every
// test: objects are made and deleted, and so named, only by edits that move the count
// (slot_watch.h). One cache per call site; loops that test many objects against a class ask it.
#include <cstdint>

#include "kb/kb_types.h"
#include "kb/slot_watch.h"
#include "kb/symbols.h"

class NamedObjectCache {
 public:
  // The object of that name in the store now, or null.
  KbObject* Find(const char* name) {
    const std::uint64_t now = WatchedEditCount();
    if (resolved_at_ != now || name_ != name) {
      object_ = FindObject(name);
      name_ = name;
      resolved_at_ = now;
    }
    return object_;
  }

 private:
  const char* name_ = nullptr;
  std::uint64_t resolved_at_ = 0;
  KbObject* object_ = nullptr;
};
