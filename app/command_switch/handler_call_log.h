#pragma once
// Where the recording handler doubles tell of every call they take; the answer of Note is what
// the double answers. The default keeps nothing and answers 0, as a handler that does nothing.
#include <string>

class HandlerCallLog {
 public:
  virtual ~HandlerCallLog() = default;
  virtual int Note(const char* handler, int sheet, int value = 0, const std::string& text = {}) {
    (void)handler, (void)sheet, (void)value, (void)text;
    return 0;
  }
  std::string Text(const char* handler, int sheet) {
    Note(handler, sheet);
    return {};
  }
};
