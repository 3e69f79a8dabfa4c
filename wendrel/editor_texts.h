#pragma once
// The editor's texts: the program hands over an array of "number<TAB>text<TAB>" lines and the
// editor looks them up by control id, dialog id or (negative) message id. Several ids may
// share one line; an id without a line reads as "*na*".

#include <string>

#include "wendrel/text_hash_table.h"

namespace wendrel {

inline constexpr const char* kTextNotAvailable = "*na*";

class EditorTexts {
 public:
  // `texts` is a null-terminated array the caller keeps alive while this object is used.
  void build(char** texts);
  std::string lookup(int id) const;
  bool has(int id) const;

 private:
  char** texts_ = nullptr;
  TextHashTable map_{200};
};

}  // namespace wendrel
