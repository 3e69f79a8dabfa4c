#include "wendrel/editor_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Texts {
 public:
  explicit Texts(std::vector<std::string> lines) : lines_(std::move(lines)) {
    // The pointers lead into the strings of lines_, so lines_ must not change after this loop.
    // build() gets no count; the null is its only end mark.
    for (std::string& line : lines_) pointers_.push_back(line.data());
    pointers_.push_back(nullptr);
  }
  char** get() { return pointers_.data(); }

 private:
  std::vector<std::string> lines_;
  std::vector<char*> pointers_;
};

TEST(EditorTexts, IdsFindTheirLinesAndUnknownIdsReadNotAvailable) {
  Texts texts({"341\tEditor\t", "344\tRows\t", "388\tSave?\t", "363\tFont\t", "364\tSize\t",
               "365\tStyle\t", "999\tUnused\t", "bad line", "370\tfirst\t", "370\tsecond\t"});
  wendrel::EditorTexts map;
  map.build(texts.get());
  struct Case {
    int id;
    const char* text;
  };
  const Case cases[] = {
      {5000, "Editor"},
      {5073, "Rows"},
      {5074, "Rows"},
      {-10, "Save?"},
      // The text dialog's font controls.
      {1021, "Font"},
      {1023, "Size"},
      {1026, "Style"},
      // A later line replaces an earlier one.
      {5004, "second"},
      {999, "*na*"},
      {138, "*na*"},
  };
  for (const Case& c : cases) EXPECT_EQ(map.lookup(c.id), c.text) << c.id;
}

TEST(EditorTexts, NoArrayAndLinesWithoutTabs) {
  wendrel::EditorTexts map;
  map.build(nullptr);
  EXPECT_EQ(map.lookup(5000), "*na*");
  Texts texts({"341\tNo closing tab", "203"});
  map.build(texts.get());
  EXPECT_EQ(map.lookup(5000), "No closing tab");
  EXPECT_EQ(map.lookup(1), "*na*");
}

}  // namespace
