#pragma once
// The texts the function-diagram editor shows, handed to it when it opens: the library has none
// of its own. Where the program's tables use the editor's number for a text of their own, the
// line carries the editor's word (diagram_editor_words.h). Each line is "<number>\t<text>\t", the
// number being the one the editor asks for; the program side reads a number above 10,000 as message
// number - 10,000.

#include <cstddef>
#include <string>
#include <vector>

class DiagramEditorTexts {
 public:
  static constexpr std::size_t kSlots = 500;
  static constexpr std::size_t kLines = 69;

  // Builds every line from the current language texts and LANGUAGE's editor words.
  explicit DiagramEditorTexts(int language);
  DiagramEditorTexts(DiagramEditorTexts&&) = default;
  DiagramEditorTexts& operator=(DiagramEditorTexts&&) = default;
  DiagramEditorTexts(const DiagramEditorTexts&) = delete;
  DiagramEditorTexts& operator=(const DiagramEditorTexts&) = delete;

  // The array the editor takes: kSlots pointers, the lines first, then nulls. Valid while this
  // object lives.
  char** data() { return slots_.data(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::vector<char*> slots_;
};
