// Build-time tool: turns the model-library source files (UTF-8, one model line per line) into a
// C++ table of their stored form: Latin-1 bytes, each line followed by " \n", an empty line
// stored as "  \n". Usage: embed_model_text OUTPUT.cpp INPUT.txt...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The sources hold only ASCII and the Latin-1 letters of one comment; anything else is a fault
// in the data, reported rather than written on.
bool Utf8ToLatin1(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < in.size()) {
      const unsigned char d = static_cast<unsigned char>(in[++i]);
      if ((d & 0xC0) != 0x80) return false;
      out += static_cast<char>(((c & 0x03) << 6) | (d & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void WriteLiteral(std::ostream& out, const std::string& bytes) {
  out << "\"";
  for (const char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      out << "\\n\"\n    \"";
    } else if (c == '"' || c == '\\') {
      out << '\\' << ch;
    } else if (c < 0x20 || c >= 0x7F) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out << octal;
    } else {
      out << ch;
    }
  }
  out << "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: embed_model_text OUTPUT.cpp INPUT.txt...\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Generated from data/model_library by embed_model_text; do not edit.\n"
      << "#include \"valdris/model_library/model_text_families.h\"\n\n"
      << "const ModelTextFamily kModelTextFamilies[] = {\n";
  for (int a = 2; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    if (!in) {
      std::cerr << "embed_model_text: cannot read " << argv[a] << "\n";
      return 1;
    }
    std::string stored, line, latin1;
    std::size_t lines = 0;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!Utf8ToLatin1(line, latin1)) {
        std::cerr << argv[a] << ":" << lines + 1 << ": character outside Latin-1\n";
        return 1;
      }
      stored += latin1.empty() ? std::string(" ") : latin1;
      stored += " \n";
      ++lines;
    }
    out << "  {\"" << BaseName(argv[a]) << "\",\n    ";
    WriteLiteral(out, stored);
    out << ",\n    " << stored.size() << ", " << lines << "},\n";
  }
  out << "};\n\nconst std::size_t kModelTextFamilyCount = " << (argc - 2) << ";\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << "embed_model_text: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
