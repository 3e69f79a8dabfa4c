#include "view/dxf_import_survey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

namespace {

// What the converter reads (its entity keywords) and the words that frame them; every other
// name after a group code 0 inside ENTITIES or BLOCKS is an entity it passes over.
const std::set<std::string, std::less<>>& TakenOrFraming() {
  static const std::set<std::string, std::less<>> names = {
      "TEXT",  "LINE",   "CIRCLE", "ARC",   "POLYLINE", "VERTEX", "ATTRIB",  "SEQEND",
      "SOLID", "INSERT", "ATTDEF", "BLOCK", "ENDBLK",   "ENDSEC", "SECTION", "EOF"};
  return names;
}

// Past this a coordinate is no drawing's (the import's own limit for absurd extents).
constexpr double kAbsurdCoordinate = 1e10;
// Longest line looked at; longer ones are read in pieces and never match a name.
constexpr int kLineBytes = 256;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string_view Trimmed(const char* line) {
  std::string_view text(line);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

DxfDrawingSurvey SurveyDxfDrawing(const char* path) {
  DxfDrawingSurvey survey;
  std::unique_ptr<std::FILE, FileCloser> file(path ? std::fopen(path, "r") : nullptr);
  if (!file) return survey;
  enum class Section { kOther, kBlocks, kEntities } section = Section::kOther;
  bool naming_section = false;  // the next group 2 names the section just opened
  std::string entity;           // the entity being read in ENTITIES
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  double x = 0, last_x = 0, last_y = 0;
  bool have_x = false, have_point = false;
  auto cover = [&](double px, double py, double r) {
    if (!(std::fabs(px) < kAbsurdCoordinate && std::fabs(py) < kAbsurdCoordinate &&
          std::fabs(r) < kAbsurdCoordinate))
      return;
    if (!survey.measured) {
      min_x = max_x = px, min_y = max_y = py;
      survey.measured = true;
    }
    min_x = std::min(min_x, px - r), max_x = std::max(max_x, px + r);
    min_y = std::min(min_y, py - r), max_y = std::max(max_y, py + r);
  };
  char code_line[kLineBytes], value_line[kLineBytes];
  while (std::fgets(code_line, sizeof code_line, file.get()) &&
         std::fgets(value_line, sizeof value_line, file.get())) {
    const std::string_view code_text = Trimmed(code_line);
    const std::string_view value = Trimmed(value_line);
    char* end = nullptr;
    const std::string code_copy(code_text);
    const long code = std::strtol(code_copy.c_str(), &end, 10);
    if (end == code_copy.c_str() || *end != '\0') break;  // out of step: no DXF to trust further
    if (code == 0) {
      naming_section = value == "SECTION";
      if (value == "ENDSEC") section = Section::kOther;
      if (section != Section::kOther && !TakenOrFraming().count(value) && !value.empty())
        ++survey.left_out[std::string(value)];
      entity = section == Section::kEntities ? std::string(value) : std::string();
      have_x = have_point = false;
      continue;
    }
    if (code == 2 && naming_section) {
      section = value == "ENTITIES" ? Section::kEntities
                : value == "BLOCKS" ? Section::kBlocks
                                    : Section::kOther;
      naming_section = false;
      continue;
    }
    if (section != Section::kEntities || entity.empty() || !TakenOrFraming().count(entity))
      continue;
    const std::string number(value);
    const double v = std::strtod(number.c_str(), nullptr);
    if (code == 10 || code == 11) {
      x = v;
      have_x = true;
    } else if ((code == 20 || code == 21) && have_x) {
      cover(x, v, 0);
      last_x = x, last_y = v;
      have_x = false;
      have_point = true;
    } else if (code == 40 && have_point && (entity == "CIRCLE" || entity == "ARC")) {
      // A circle's or an arc's radius follows its centre: it reaches that far round it.
      cover(last_x, last_y, std::fabs(v));
    }
  }
  if (survey.measured) {
    survey.width = std::trunc((max_x - min_x) * 100.0) * 0.01;
    survey.height = std::trunc((max_y - min_y) * 100.0) * 0.01;
  }
  return survey;
}

std::string DxfLeftOutList(const DxfDrawingSurvey& survey) {
  std::string list;
  for (const auto& [kind, count] : survey.left_out) {
    if (!list.empty()) list += ", ";
    list += std::to_string(count) + " " + kind;
  }
  return list;
}
