// acppack SOURCE_FOLDER BASE_KB_LINES OUTPUT: writes the component entry library OUTPUT from
// the part drawings in SOURCE_FOLDER's *.txt files (read in name order). Each part starts with
// "ENTRY name"; the lines after it until the next entry draw it, in drawing units:
//   LINE x1 y1 x2 y2            CIRCLE cx cy radius colour
//   ARC cx cy radius start end  SOLID x1 y1 x2 y2 x3 y3 x4 y4 colour
// (ARC angles in whole degrees). Every part becomes one "DXF" object of a store built from
// BASE_KB_LINES, and its entry data is what the circuit writer writes for it, so the program
// reads back exactly what it would write, its preview too. A name used twice (in any case), one
// over seven characters, more entries than the library holds, a line not understood or a part whose
// preview could not be painted (one that draws nothing) stops the tool
// with a message and leaves OUTPUT as it was.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kb/component_entry_library.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "platform/code_page.h"
#include "sheets/circuit_file.h"
#include "sheets/file_header_readers.h"
#include "sheets/circuit_file_services.h"
#include "sheets/circuit_file_names.h"
#include "sheets/drawing_list_builders.h"
#include "sheets/line_cipher.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/valdris_bindings.h"
#include "tools/tool_sheet/tool_sheet.h"
#include "view/demo_sheet.h"

namespace {

constexpr int kPartRow = 1;
constexpr int kDegree = 1024;  // arc angles are kept in 1/1024 degree

struct Part {
  std::string name;
  std::string where;  // file and line of its ENTRY line, for messages
  std::vector<std::string> lines;
};

std::string Folded(const std::string& name) {
  std::string out;
  for (char c : name) out.push_back(platform::ToUpperCp(c, platform::kCodePageWestern));
  return out;
}

// Reads every part of the folder; false with a message for a fault.
bool ReadParts(const std::string& folder, std::vector<Part>* parts, std::string* error) {
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    if (item.path().extension() == ".txt") files.push_back(item.path());
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> seen;  // folded name -> where
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const std::string where = file.filename().string() + ":" + std::to_string(number);
      std::istringstream words(line);
      std::string verb, name, rest;
      words >> verb;
      if (verb != "ENTRY") {
        if (parts->empty()) {
          *error = where + ": a drawing line before the first ENTRY";
          return false;
        }
        parts->back().lines.push_back(where + "\t" + line);
        continue;
      }
      words >> name;
      if (name.empty() || (words >> rest)) {
        *error = where + ": ENTRY takes one name";
        return false;
      }
      if (name.size() >= static_cast<std::size_t>(kAcpNameBytes)) {
        *error = where + ": the name " + name + " is longer than 7 characters";
        return false;
      }
      const auto [at, fresh] = seen.emplace(Folded(name), where);
      if (!fresh) {
        *error = where + ": the name " + name + " was used before, at " + at->second;
        return false;
      }
      if (static_cast<int>(parts->size()) == kAcpMaxEntries) {
        *error = where + ": more than " + std::to_string(kAcpMaxEntries) + " entries";
        return false;
      }
      parts->push_back({name, where, {}});
    }
  }
  return true;
}

// Builds the part's drawing list and grows `box` around it; false for a line not understood.
bool BuildDrawing(const Part& part, int box[4], std::string* error) {
  ResetDxfPrimitiveListBuilder();
  SetDxfPrimitiveListHead(nullptr);
  SetDxfPrimitiveListTail(nullptr);
  bool any = false;
  const auto grow = [&](int x, int y) {
    if (!any) {
      box[0] = box[2] = x;
      box[1] = box[3] = y;
      any = true;
    }
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  };
  for (const std::string& tagged : part.lines) {
    const std::size_t tab = tagged.find('\t');
    const std::string where = tagged.substr(0, tab);
    std::istringstream words(tagged.substr(tab + 1));
    std::string verb;
    words >> verb;
    std::vector<int> v;
    for (long n; words >> n;) v.push_back(static_cast<int>(n));
    const bool whole = words.eof();
    const auto count_is = [&](std::size_t n) { return whole && v.size() == n; };
    if (verb == "LINE" && count_is(4)) {
      AddLinePrimitive(v[0], v[1], v[2], v[3]);
      grow(v[0], v[1]);
      grow(v[2], v[3]);
    } else if (verb == "CIRCLE" && count_is(4)) {
      AddCirclePrimitive(v[0], v[1], v[2], v[3], 0, "0", 0);
      grow(v[0] - v[2], v[1] - v[2]);
      grow(v[0] + v[2], v[1] + v[2]);
    } else if (verb == "ARC" && count_is(5)) {
      AddArcPrimitive(v[0], v[1], v[2], v[3] * kDegree, v[4] * kDegree, 0, 0, 0);
      grow(v[0] - v[2], v[1] - v[2]);
      grow(v[0] + v[2], v[1] + v[2]);
    } else if (verb == "SOLID" && count_is(9)) {
      AddSolidPrimitive(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
      for (int k = 0; k < 8; k += 2)
        grow(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(k) + 1]);
    } else {
      *error = where + ": not a drawing line: " + tagged.substr(tab + 1);
      return false;
    }
  }
  return true;
}

// The circuit writer's text of one part, made a "DXF" object on the part sheet and removed
// again; empty when the writer refused it.
std::string EntryData(const Part& part, std::string* error) {
  int box[4] = {0, 0, 0, 0};
  if (!BuildDrawing(part, box, error)) return std::string();
  TerminateDxfPrimitiveList(nullptr);
  DxfPrimitive* list = GetDxfPrimitiveListHead();
  ResetDxfPrimitiveListBuilder();
  KbObject* object = CreateSheetInstance("DXF", kPartRow);
  if (object == nullptr) {
    *error = part.where + ": no DXF object could be made";
    return std::string();
  }
  object->sheet_row = kPartRow;
  for (int i = 0; i < 4; ++i) object->box[i] = box[i];
  SetSlotValue(object, circuit_file::DrawingSlot(), kKbNone, kb::WordOf(list));
  std::string data;
  std::FILE* stream = std::tmpfile();
  if (stream && WriteCircuitFileBody(kPartRow, &stream, part.name.c_str(), 0, 0, 1) == 1 &&
      std::fflush(stream) == 0) {
    std::rewind(stream);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
      data.append(buffer, n);
  } else {
    *error = part.where + ": the circuit writer refused the part";
  }
  if (stream) std::fclose(stream);
  DeleteObject(object);
  return data;
}

void PutHead(std::string* out, const std::string& name, std::size_t length) {
  std::string field = name;
  field.resize(kAcpNameBytes, '\0');
  *out += field;
  const auto value = static_cast<std::uint32_t>(length);
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: acppack SOURCE_FOLDER BASE_KB_LINES OUTPUT\n");
    return 2;
  }
  const std::string output = argv[3];
  std::string error;
  std::vector<Part> parts;
  if (!ReadParts(argv[1], &parts, &error)) {
    std::fprintf(stderr, "acppack: %s\n", error.c_str());
    return 1;
  }
  // The program reads the entries with its line cipher: they are written with it.
  SetLineCipher(ValdrisLineCipher());
  if (InitKnowledgeBase() == nullptr) {
    std::fprintf(stderr, "acppack: no knowledge base\n");
    return 1;
  }
  tool_sheet::OneWindow window(kPartRow);
  ResetSheetTable(&window);
  tool_sheet::PreviewPainter previews;
  SetCircuitFileServices(&previews);
  if (OpenSheet("acp", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0) != kPartRow) {
    std::fprintf(stderr, "acppack: no sheet\n");
    return 1;
  }
  if (!LoadDemoSheetFile(argv[2], kPartRow, nullptr, &error)) {
    std::fprintf(stderr, "acppack: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  std::string packed;
  std::vector<long> offsets;  // where each part's data starts
  for (const Part& part : parts) {
    const std::string data = EntryData(part, &error);
    if (data.empty()) {
      std::fprintf(stderr, "acppack: %s\n", error.c_str());
      return 1;
    }
    PutHead(&packed, part.name, data.size());
    offsets.push_back(static_cast<long>(packed.size()));
    packed += data;
  }
  SetCircuitFileServices(nullptr);
  ResetSheetTable();
  ShutdownKnowledgeBase();
  // Written beside the old file and moved over it, so a failed write leaves the old one.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ignored);
  const std::string temporary = output + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << packed;
    if (!out.flush()) {
      std::fprintf(stderr, "acppack: cannot write %s\n", temporary.c_str());
      std::filesystem::remove(temporary, ignored);
      return 1;
    }
  }
  // Each entry's preview is read back as the program reads it.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    PreviewBytes preview;
    ReadPreviewAt(temporary.c_str(), offsets[i], &preview);
    if (preview.data == nullptr) {
      std::fprintf(stderr, "acppack: %s: no preview could be made for %s\n", parts[i].where.c_str(),
                   parts[i].name.c_str());
      std::filesystem::remove(temporary, ignored);
      return 1;
    }
  }
  std::filesystem::rename(temporary, output, ignored);
  if (ignored) {
    std::fprintf(stderr, "acppack: cannot replace %s\n", output.c_str());
    std::filesystem::remove(temporary, ignored);
    return 1;
  }
  return 0;
}
