// Drives the ini reader with arbitrary bytes and checks what the settings code relies on:
// writing a parsed file and parsing it again changes nothing, and a write keeps every line it
// did not mean to change.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ini_file.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_ini_file: %s\n", what);
    std::abort();
  }
}

// True when `after` is `before` with one contiguous stretch changed: at most `removed` old
// lines gone and at most `added` new ones in their place, everything else identical.
bool IsOneSmallEdit(const platform::IniDocument& before, const platform::IniDocument& after,
                    size_t removed, size_t added) {
  const size_t shorter = std::min(before.LineCount(), after.LineCount());
  size_t front = 0;
  while (front < shorter && before.LineText(front) == after.LineText(front)) ++front;
  size_t back = 0;
  while (back < shorter - front && before.LineText(before.LineCount() - 1 - back) ==
                                       after.LineText(after.LineCount() - 1 - back)) {
    ++back;
  }
  return before.LineCount() - front - back <= removed && after.LineCount() - front - back <= added;
}

// Compares what a reader sees. Each lookup scans the document, so only the first names are
// looked up; the byte comparison of the serialized forms covers the rest.
void CheckSameContent(const platform::IniDocument& a, const platform::IniDocument& b) {
  constexpr size_t kNamesChecked = 16;
  const std::vector<std::string> sections = a.SectionNames();
  Check(sections == b.SectionNames(), "section names changed by a round trip");
  for (size_t s = 0; s < std::min(sections.size(), kNamesChecked); ++s) {
    const std::vector<std::string> keys = a.KeyNames(sections[s]);
    Check(keys == b.KeyNames(sections[s]), "key names changed by a round trip");
    for (size_t k = 0; k < std::min(keys.size(), kNamesChecked); ++k) {
      Check(a.Get(sections[s], keys[k]) == b.Get(sections[s], keys[k]),
            "value changed by a round trip");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const platform::IniDocument document = platform::IniDocument::Parse(text);
  const std::string serialized = document.Serialize();
  const platform::IniDocument reparsed = platform::IniDocument::Parse(serialized);
  Check(reparsed.Serialize() == serialized, "parse -> serialize -> parse is not stable");
  CheckSameContent(document, reparsed);

  // Change the first key of the first section, add a key to it, add a new section; the value
  // is taken from the input so odd bytes reach the writer too.
  const std::string value = text.substr(0, text.find_first_of("\r\n")).substr(0, 64);
  const std::vector<std::string> sections = document.SectionNames();
  const std::string section = sections.empty() ? "Fuzz" : sections.front();
  const std::vector<std::string> keys = document.KeyNames(section);
  for (const std::string& key :
       {keys.empty() ? std::string("Key") : keys.front(), std::string("FuzzAdded")}) {
    platform::IniDocument written = document;
    if (!written.Set(section, key, value)) continue;  // a name the file could not hold
    Check(IsOneSmallEdit(document, written, 1, 2), "a write changed more than its own lines");
    const platform::IniDocument read_back = platform::IniDocument::Parse(written.Serialize());
    Check(read_back.Serialize() == written.Serialize(), "a written document is not stable");
    Check(read_back.Get(section, key).has_value(), "a written key cannot be read back");
    CheckSameContent(written, read_back);

    platform::IniDocument deleted = read_back;
    deleted.DeleteKey(section, key);
    Check(!deleted.Get(section, key).has_value(), "a deleted key is still there");
    Check(platform::IniDocument::Parse(deleted.Serialize()).Serialize() == deleted.Serialize(),
          "a document after a delete is not stable");
  }
  return 0;
}
