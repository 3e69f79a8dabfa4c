#pragma once
// A circuit-file body as read, before anything of it reaches the sheet: the reader fills it
// line by line, checks it whole and only then applies it, so a refused read changes nothing.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kb/kb_types.h"
#include "sheets/circuit_file.h"

namespace circuit_file {

// A slot line (its text begins with a blank; the letter after it is the kind).
struct SlotLine {
  char kind = 0;
  std::string text;
};

struct ObjectRecord {
  KbObject* class_object = nullptr;
  bool placeable = false;  // creates an instance; otherwise its slot lines change the class
  std::string instance_name;
  std::array<int, 4> box{};
  int orientation = 0;
  int length = 0;
  int check = 0;
  std::vector<std::array<int, 4>> points;  // absolute coordinates
  std::vector<SlotLine> lines;
  int index = -1;  // file index of a created instance
};

struct DiagramRecord {
  int frame = -1;
  int target = -1;
  std::string name;
};

struct ConnectionRecord {
  bool link = false;  // else a port-list line
  std::string word;
  KbObject* class_object = nullptr;  // null: the class is made when the link is applied
  std::string class_name;
  bool by_name = false;
  int a = -1, b = -1;
  std::string name_a, name_b;
  std::vector<SlotLine> lines;
};

// One primitive line of a symbol block: the type and its numbers (and a text for type 7).
struct PrimitiveRecord {
  int type = 0;
  std::array<int, 9> values{};
  std::string text;
};

struct SymbolBlock {
  long number = -1;
  std::vector<PrimitiveRecord> primitives;
};

struct SheetPartRecord {
  std::array<std::optional<std::string>, 3> descriptions;
  std::optional<std::array<int, 5>> page;  // page words; [2..4] only when five were given
  bool page_has_five = false;
  std::array<std::optional<std::string>, 8> layer_names;
  std::optional<std::array<int, 2>> masks;
  std::optional<std::array<int, 8>> pens;
  bool layer_block = false;  // a layer line asks for a layer block
};

struct CircuitImage {
  SheetPartRecord sheet;
  std::vector<ObjectRecord> objects;  // in file order, classes too
  int instance_count = 0;
  std::vector<DiagramRecord> diagrams;
  std::vector<ConnectionRecord> connections;
  std::map<long, std::vector<std::string>> function_diagrams;
  std::vector<SymbolBlock> blocks;
  std::set<long> errors;  // internal error codes, each shown once
  bool objects_ended = false;
};

struct ReadRequest {
  int row = 0;
  bool insert = false;
  bool keep_names = false;
  bool spare_live_names = false;  // a kept name some object holds gives a fresh object
  int insertion_number = -1;
};

// Reads the body from the stream into `image`; kReadOk or why the file is refused.
CircuitReadFailure ParseCircuitBody(std::FILE* stream, const ReadRequest& request,
                                    CircuitImage* image);
// Checks what the image needs of the store; kReadOk or the refusal.
CircuitReadFailure CheckCircuitImage(const ReadRequest& request, const CircuitImage& image);
// Puts the image on the sheet. Out of memory deletes what was made and returns kOutOfMemory.
CircuitReadFailure ApplyCircuitImage(const ReadRequest& request, CircuitImage& image);

// The number of a token, when it is one that fits the file's 32 bits.
enum class NumberParse { kNotNumber, kFits, kTooLarge };
NumberParse ParseFileNumber(const std::string& token, int* value);

// A class whose instances are placed on sheets (its lines in a file create an instance).
bool IsPlaceableClass(KbObject* c);

}  // namespace circuit_file
