/*
 * Finds texts by id in an array of numbered lines. build() reads each line's number, looks up in a
 * fixed table which ids it serves, and maps those ids to the line's index. lookup() goes from id
 * to index and cuts the text out of the line at that moment, so no text is copied up front.
 */
#include "wendrel/editor_texts.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace wendrel {

namespace {

struct TextIds {
  int number;
  std::initializer_list<int> ids;
};

// Which ids each text number serves. 363, 364 and 365 label the text dialog's font controls.
const TextIds kTextIds[] = {
    {0, {5063, 5075, 5076}},
    {1, {5065}},
    {2, {5068}},
    {51, {-1}},
    {53, {-3}},
    {54, {137}},
    {88, {5067}},
    {170, {5042}},
    {203, {1}},
    {204, {2}},
    {338, {-2}},
    {339, {-7}},
    {340, {5040}},
    {341, {5000}},
    {342, {138}},
    {343, {5079}},
    {344, {5073, 5074}},
    {345, {5080}},
    {346, {1028}},
    {347, {1029}},
    {348, {5081}},
    {349, {5085}},
    {350, {5082}},
    {351, {5083}},
    {352, {5084}},
    {353, {143}},
    {354, {5072}},
    {355, {5077}},
    {356, {5078}},
    {357, {144}},
    {358, {1024}},
    {359, {1027}},
    {360, {135}},
    {361, {5071}},
    {362, {136}},
    {363, {1021}},
    {364, {1023}},
    {365, {1026}},
    {366, {5012}},
    {367, {5069}},
    {368, {5070}},
    {369, {1017}},
    {370, {5004}},
    {371, {5009}},
    {372, {5011}},
    {373, {5014}},
    {374, {5005}},
    {375, {5017}},
    {376, {5024}},
    {377, {5026}},
    {378, {5020}},
    {379, {5022}},
    {380, {5028}},
    {381, {5030}},
    {382, {5032}},
    {383, {5086}},
    {384, {1030}},
    {385, {1031}},
    {386, {-11}},
    {387, {-9}},
    {388, {-10}},
    {389, {-12}},
    {390, {5087}},
    {401, {5034}},
    {420, {5036}},
    {421, {5038}},
    {442, {-4}},
    {444, {-5}},
    {10363, {9}},
};

// A linear scan is enough, as only build() calls this; nullptr means the number serves no id and
// its line is skipped.
const TextIds* idsOf(long number) {
  for (const TextIds& entry : kTextIds)
    if (entry.number == number) return &entry;
  return nullptr;
}

}  // namespace

void EditorTexts::build(char** texts) {
  texts_ = texts;
  // A fresh table drops the ids of an earlier array, whose indexes would point at the wrong lines.
  map_ = TextHashTable(200);
  if (texts == nullptr) return;
  for (int32_t index = 0; texts[index] != nullptr; ++index) {
    char* end = nullptr;
    const long number = std::strtol(texts[index], &end, 10);
    // Skips lines that don't start with a number and those where something other than a tab
    // follows it.
    if (end == texts[index] || *end != '\t') continue;
    if (const TextIds* entry = idsOf(number))
      for (int id : entry->ids) map_.insertNumber(id, index);
  }
}

bool EditorTexts::has(int id) const {
  int32_t index = 0;
  return texts_ != nullptr && map_.findNumber(id, &index) != nullptr;
}

std::string EditorTexts::lookup(int id) const {
  int32_t index = 0;
  if (texts_ == nullptr || map_.findNumber(id, &index) == nullptr) return kTextNotAvailable;
  const char* line = texts_[index];
  const char* start = std::strchr(line, '\t');
  if (start == nullptr) return kTextNotAvailable;
  ++start;
  // With a line "88<TAB>abc<TAB>", id 5067 reads "abc"; without the second tab the text runs to
  // the end of the line.
  const char* end = std::strchr(start, '\t');
  return end == nullptr ? std::string(start) : std::string(start, end);
}

}  // namespace wendrel
