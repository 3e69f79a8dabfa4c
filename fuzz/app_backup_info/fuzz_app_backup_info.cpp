// Reads arbitrary bytes as a backup's info file, as the recovery question does: what it names
// is the file's first line (ended by a line end or NUL), whole up to 250 characters, or the
// info file's path; the question made of it keeps every byte of that name; and the circuit it
// names is the line's beginning, followed by the date's words alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/session/autosave_files.h"
#include "core/checked_format.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_app_backup_info: %s\n", what);
    std::abort();
  }
}

// Where the name ends: a line end, or a NUL as a C string ends.
bool LineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = "/base/tmp/inf001.sav";
  const std::string shown = session::BackupQuestionName(&text, path);
  Check(session::BackupQuestionName(nullptr, path) == path, "a missing file names its path");
  if (shown != path) {
    Check(!shown.empty() && shown.size() <= 250, "the name's length");
    Check(text.compare(0, shown.size(), shown) == 0, "the name is the text's beginning");
    Check(shown.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
          "a line end or NUL in the name");
    Check(shown.size() == 250 || shown.size() == text.size() || LineEnd(text[shown.size()]),
          "the name stops short of its line's end");
  } else {
    // The path is named for no first line, or for a first line that is the path itself.
    const std::size_t line = text.find_first_of(std::string_view("\r\n\0", 3));
    Check(line == 0 || text.empty() || text.substr(0, std::min(line, std::size_t{250})) == path,
          "a first line was there but the path was named");
  }
  // The question's text holds the name as it is, whatever conversions the name spells.
  const std::string question = FormatChecked("A backup remains:|%s|Open it?", {shown});
  Check(question == "A backup remains:|" + shown + "|Open it?", "the question changed the name");
  // The circuit: a non-empty beginning of the line; what follows is one blank before each of
  // the date's words.
  for (const int date_fields : {1, 2, 3}) {
    const std::string circuit = session::BackupCircuitName(shown, date_fields);
    if (circuit.empty()) continue;
    Check(shown.compare(0, circuit.size(), circuit) == 0, "the circuit is the line's beginning");
    const std::string rest = shown.substr(circuit.size());
    Check(!rest.empty() && rest[0] == ' ', "the date follows a blank");
    Check(std::count(rest.begin(), rest.end(), ' ') == date_fields, "the date's words");
  }
  return 0;
}
