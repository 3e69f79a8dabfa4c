// langc: compiles the plain text sources into what the library reads.
//
//   langc LANGUAGE SOURCE.txt OUTPUT.bin   a language file ("lang049.bin") from c and r lines
//   langc --lisp SOURCE.txt OUTPUT.cpp     the built-in messages as C++ source
//
// Any fault in the source is reported with its line and nothing is written.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/atomic_file.h"
#include "tools/langc/stored_text_writer.h"
#include "tools/langc/text_source.h"

namespace {

int Usage() {
  std::cerr << "usage: langc LANGUAGE SOURCE.txt OUTPUT.bin\n"
               "       langc --lisp SOURCE.txt OUTPUT.cpp\n";
  return 2;
}

bool ReadWholeFile(const std::string& path, std::string* content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *content = buffer.str();
  return !in.bad();
}

int Report(const std::string& source, const std::vector<std::string>& errors) {
  for (const std::string& error : errors) std::cerr << source << ": " << error << "\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string mode = argv[1];
  const std::string source_path = argv[2];
  const std::string output_path = argv[3];

  int language = 0;
  if (mode != "--lisp") {
    char* end = nullptr;
    const long value = std::strtol(mode.c_str(), &end, 10);
    if (mode.empty() || *end != '\0' || value < 1 || value > 999) return Usage();
    language = static_cast<int>(value);
  }

  std::string source;
  if (!ReadWholeFile(source_path, &source)) {
    std::cerr << source_path << ": cannot be read\n";
    return 1;
  }
  const langc::ParsedSource parsed = langc::ParseTextSource(source);
  if (Report(source_path, parsed.errors) != 0) return 1;

  const langc::WriterResult written = language == 0
                                          ? langc::WriteStoredMessagesSource(parsed.entries)
                                          : langc::WriteLanguageFile(parsed.entries, language);
  if (Report(source_path, written.errors) != 0) return 1;

  std::string error;
  if (!platform::WriteFileAtomically(output_path, written.bytes, &error)) {
    std::cerr << output_path << ": " << error << "\n";
    return 1;
  }
  return 0;
}
