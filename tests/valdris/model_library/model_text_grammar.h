#pragma once
// An independent reader of the model-library language, written from its description alone:
// class/connector/model blocks (with `extends` in the head), type lines, declarations, equation
// and algorithm sections, when-clauses, connect, equations with `=` and assignments with `:=`.

#include <string>
#include <vector>

struct ParsedBlock {
  std::string kind;  // "class", "connector" or "model"
  std::string name;
  std::string base;  // the `extends` base, empty if none
  int connects = 0;
  bool has_equation = false;
  bool has_algorithm = false;
};

// Parses the whole text; on success returns true and the blocks in text order, otherwise
// false with `error` naming the line and what was expected.
bool ParseModelText(const std::string& text, std::vector<ParsedBlock>& blocks, std::string& error);
