// Reading a circuit-file body into an image: every line of the object, connection, function
// diagram and symbol sections, with the numbers checked as they come. Nothing here changes
// the knowledge base or the sheet.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kb/class_names.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "sheets/circuit_file_image.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_lines.h"
#include "sheets/compressed_stream.h"
#include "sheets/sheet_table.h"

namespace circuit_file {

// The whole token must be an optional sign and decimal digits: "+5" gives 5, "-" and "12a" are no
// numbers, and 3000000000 is too large. The value is written only for kFits, so callers keep their
// default otherwise.
NumberParse ParseFileNumber(const std::string& token, int* value) {
  const char* begin = token.data();
  const char* end = begin + token.size();
  if (begin == end) return NumberParse::kNotNumber;
  const char* digits = (*begin == '-' || *begin == '+') ? begin + 1 : begin;
  if (digits == end) return NumberParse::kNotNumber;
  for (const char* p = digits; p < end; ++p)
    if (*p < '0' || *p > '9') return NumberParse::kNotNumber;
  // Parsed into 64 bits; what does not fit the file's 32 bits is damage, not a wrapped value.
  if (end - digits > 18) return NumberParse::kTooLarge;
  long long parsed = 0;
  // from_chars starts behind the sign because it does not take a plus; at most 18 digits cannot
  // overflow 64 bits. The sign is applied before the range check, which lets -2147483648 through.
  std::from_chars(digits, end, parsed);
  if (*begin == '-') parsed = -parsed;
  if (parsed < INT32_MIN || parsed > INT32_MAX) return NumberParse::kTooLarge;
  *value = static_cast<int>(parsed);
  return NumberParse::kFits;
}

namespace {

// Compares only the first `length` characters of the word. A word shorter than that never matches,
// which keeps the compare from reading past its end.
bool StartsWith(const std::string& line, const char* word, size_t length) {
  return std::strlen(word) >= length && line.size() >= length &&
         line.compare(0, length, word, length) == 0;
}
bool StartsWith(const std::string& line, const char* word) {
  return StartsWith(line, word, std::strlen(word));
}

// Splits at blanks and tabs. Runs of them count as one separator, so no token is ever empty and
// callers may look at its first character.
std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) tokens.push_back(line.substr(i, j - i));
    i = j;
  }
  return tokens;
}

// Columns count from 0: column 7 of "DESCR1 abc" gives "abc". A line that ends earlier gives an
// empty text, where substr alone could throw.
std::string FromColumn(const std::string& line, size_t column) {
  return line.size() > column ? line.substr(column) : std::string();
}

// Takes 64 bits so that a product or sum is tested before it is narrowed to int.
bool Fits(long long v) { return v >= INT32_MIN && v <= INT32_MAX; }

enum class LineStatus { kLine, kEnd, kCut, kTooLong };

class LineSource {
 public:
  // The line buffer is left uninitialised: the line reader ends every line it hands out with a
  // zero, and touching all of it would cost each open a mebibyte of page faults.
  explicit LineSource(std::FILE* stream)
      : stream_(stream), buffer_(new char[kLongestReadLine + 2]) {}
  // At the end of the data or for a line that is too long, `line` keeps its old content; a cut
  // line is still assigned, and only the status tells it from a whole one.
  LineStatus Next(std::string* line) {
    char* got = ReadCircuitStream(buffer_.get(), kLongestReadLine, stream_, 1);
    if (!got) return LineStatus::kEnd;
    const CircuitLineIo& io = GetCircuitLineIo();
    if (io.last_raw_count >= kLongestReadLine) return LineStatus::kTooLong;
    line->assign(got);
    // The buffer goes when the data ended inside the line: a cut line.
    return io.expansion.empty() ? LineStatus::kCut : LineStatus::kLine;
  }
  // Reads bytes instead of a line, from the same stream position the line reader has reached.
  // Fewer bytes than asked for count as failure.
  bool Raw(void* dest, long length) {
    ReadCircuitStream(static_cast<char*>(dest), length, stream_, 0);
    return GetCircuitLineIo().last_raw_count == length;
  }
  std::FILE* stream() const { return stream_; }

 private:
  std::FILE* stream_;
  std::unique_ptr<char[]> buffer_;
};

// Works through the body in file order: objects, connections, then function diagrams and symbols.
// The sections share the line source, the end flag and the failure code. Records go straight into
// the image, so after a refusal it is partly filled and must not be applied.
class BodyParser {
 public:
  BodyParser(std::FILE* stream, const ReadRequest& request, CircuitImage* image)
      : lines_(stream), request_(request), image_(*image) {
    row_ = GetSheetRow(request.row);
  }

  CircuitReadFailure Run() {
    std::string line;
    if (CircuitReadFailure f = ObjectSection(); f != CircuitReadFailure::kReadOk) return f;
    if (CircuitReadFailure f = ConnectionSection(); f != CircuitReadFailure::kReadOk) return f;
    // The trailer is left unread for a numbered insertion, and there is none to read when the data
    // ended within the connections.
    if (request_.insertion_number >= 1 || at_end_) return CircuitReadFailure::kReadOk;
    return TrailerSection();
  }

 private:
  // The next line; false at the end of the data (status in failure_ for damage).
  bool NextLine(std::string* line) {
    switch (lines_.Next(line)) {
      case LineStatus::kLine:
        return true;
      case LineStatus::kEnd:
        // The failure code stays kReadOk here, so each section decides for itself whether a plain
        // end of data is acceptable.
        at_end_ = true;
        return false;
      case LineStatus::kCut:
        failure_ = CircuitReadFailure::kCutData;
        return false;
      case LineStatus::kTooLong:
        failure_ = CircuitReadFailure::kLineTooLong;
        return false;
    }
    return false;
  }

  CircuitReadFailure ObjectSection() {
    std::string line;
    bool pending = false;
    while (pending || NextLine(&line)) {
      // A preview can hand back the line that follows its picture. That line is handled in the
      // next round in place of a fresh read; clearing the flag first keeps it from being handled
      // twice.
      pending = false;
      if (CircuitReadFailure f = ObjectSectionLine(line, &pending);
          f != CircuitReadFailure::kReadOk)
        return f;
      if (image_.objects_ended) return CircuitReadFailure::kReadOk;
      if (pending) line = pending_line_;
    }
    if (failure_ != CircuitReadFailure::kReadOk) return failure_;
    return CircuitReadFailure::kCutData;  // the data ended before the end-of-objects line
  }

  // True means the line belongs to the sheet part and is used up, even when its values are
  // malformed or an insertion ignores them. Otherwise such a line could go on to be taken for an
  // object.
  bool SheetPartLine(const std::string& line) {
    SheetPartRecord& sheet = image_.sheet;
    for (int i = 0; i < 3; ++i) {
      if (!StartsWith(line, kDescriptionKeywords[i], 6)) continue;
      // Taken once, when opening; otherwise the line is skipped, never read as an object.
      if (!request_.insert && !(row_ && row_->descriptions[i]) && !sheet.descriptions[i]) {
        sheet.descriptions[i] = FromColumn(line, 7);
      }
      return true;
    }
    const std::vector<std::string> t = Tokens(line);
    if (StartsWith(line, Text(names::kStrPageLineKeyword)) && !t.empty() &&
        t[0] == Text(names::kStrPageLineKeyword)) {
      std::array<int, 5> words{};
      int n = 0;
      for (size_t i = 1; i < t.size() && n < 5; ++i, ++n)
        if (ParseFileNumber(t[i], &words[static_cast<size_t>(n)]) != NumberParse::kFits) break;
      // The count stops at the first word that is not a fitting number: values 3 4 x give n = 2,
      // so the page is kept as 3, 4, 0, 0, 0 and page_has_five stays false.
      if (!request_.insert && n >= 2) {
        sheet.page = words;
        sheet.page_has_five = n >= 5;
      }
      return true;
    }
    if (StartsWith(line, Text(names::kStrLayerNameKeyword), 6)) {
      int index = -1;
      if (!request_.insert && t.size() >= 2 &&
          ParseFileNumber(t[1], &index) == NumberParse::kFits) {
        // Set before the index is checked: a number outside 0 to 7 still asks for a layer block,
        // but its name is dropped.
        sheet.layer_block = true;
        if (index >= 0 && index < 8)
          sheet.layer_names[static_cast<size_t>(index)] = FromColumn(line, 9);
      }
      return true;
    }
    if (!t.empty() && t[0] == Text(names::kStrLayerMaskKeyword)) {
      // Filled locally first, so the sheet gets both masks or neither.
      std::array<int, 2> masks{};
      if (!request_.insert && t.size() >= 3 &&
          ParseFileNumber(t[1], &masks[0]) == NumberParse::kFits &&
          ParseFileNumber(t[2], &masks[1]) == NumberParse::kFits) {
        sheet.masks = masks;
      }
      return true;
    }
    if (StartsWith(line, "LAYERPENS")) {
      std::array<int, 8> p{};
      // sscanf counts conversions, so 8 comes back whether or not the line has the final star of
      // the scan format; the write format ends without one.
      if (!request_.insert && std::sscanf(line.c_str(), kLayerPensScan, &p[0], &p[1], &p[2], &p[3],
                                          &p[4], &p[5], &p[6], &p[7]) == 8) {
        sheet.pens = p;
      }
      return true;
    }
    // Lines of the sheet part the reader has no use for.
    if (!t.empty() &&
        (t[0] == "POS" || t[0] == Text(names::kStrViewOptionsKeyword) ||
         t[0] == Text(names::kStrClassLineKeyword) || t[0] == Text(names::kStrExtentKeyword) ||
         t[0] == Text(names::kStrPreviewEndKeyword))) {
      return true;
    }
    return false;
  }

  // The byte count stands twice, in the text line and as four bytes, low byte first, ahead of the
  // picture. A count of 300 must be followed by 44, 1, 0, 0, since 44 + 1 * 256 = 300. The picture
  // is read only to move the stream past it. Once one preview was seen, later PREVIEW lines are
  // not treated as such.
  CircuitReadFailure PreviewLine(const std::string& line, bool* pending) {
    preview_seen_ = true;
    const std::vector<std::string> t = Tokens(line);
    int count = -1;
    // The limit is tested before the picture buffer is allocated, so a damaged count cannot ask
    // for a huge one.
    if (t.size() < 2 || ParseFileNumber(t[1], &count) != NumberParse::kFits || count < 0 ||
        count > kMaxPreviewBytes) {
      return CircuitReadFailure::kBadPreview;
    }
    if (count == 0) return CircuitReadFailure::kReadOk;
    unsigned char copy[4];
    if (!lines_.Raw(copy, 4)) return CircuitReadFailure::kBadPreview;
    const long long second =
        static_cast<long long>(copy[0]) | (static_cast<long long>(copy[1]) << 8) |
        (static_cast<long long>(copy[2]) << 16) | (static_cast<long long>(copy[3]) << 24);
    if (second != count) return CircuitReadFailure::kBadPreview;
    std::vector<unsigned char> picture(static_cast<size_t>(count));
    if (!lines_.Raw(picture.data(), count)) return CircuitReadFailure::kBadPreview;
    // The rest of the line after the picture is seen as a line of its own.
    if (NextLine(&pending_line_)) *pending = true;
    return failure_;
  }

  // The order of the tests matters: sheet-part and COMPRESS lines are handled even inside a
  // skipped outline, while preview, slot and object lines there are ignored.
  CircuitReadFailure ObjectSectionLine(const std::string& line, bool* pending) {
    if (SheetPartLine(line)) return CircuitReadFailure::kReadOk;
    if (StartsWith(line, kCompressLine)) {
      // No line is fetched by this call; what counts is that the expander is open afterwards, or
      // the file is refused.
      ReadCircuitStream(nullptr, 0, lines_.stream(), 0);
      if (!GetCompressedStream().expander.is_open()) return CircuitReadFailure::kBadStream;
      return CircuitReadFailure::kReadOk;
    }
    if (StartsWith(line, Text(names::kStrOutlineEndMarker), 13)) {
      // Tested before the skip itself, or an outline once begun would never end.
      skipping_ = false;
      return CircuitReadFailure::kReadOk;
    }
    if (skipping_) return CircuitReadFailure::kReadOk;
    if (StartsWith(line, Text(names::kStrOutlineBeginMarker), 15)) {
      skipping_ = true;
      return CircuitReadFailure::kReadOk;
    }
    if (!preview_seen_ && StartsWith(line, kPreviewKeyword, 7)) return PreviewLine(line, pending);
    if (!line.empty() && line[0] == ' ') {
      // Slot lines ahead of the first object have no owner and are dropped.
      if (ObjectRecord* current = Current())
        current->lines.push_back({line.size() > 1 ? line[1] : '\0', line});
      return CircuitReadFailure::kReadOk;
    }
    return FormLine(line);
  }

  // The object, point and diagram forms of a line that does not begin with a blank.
  CircuitReadFailure FormLine(const std::string& line) {
    const std::vector<std::string> t = Tokens(line);
    std::vector<int> v(t.size(), 0);
    std::vector<NumberParse> kind(t.size());
    for (size_t i = 0; i < t.size(); ++i) kind[i] = ParseFileNumber(t[i], &v[i]);
    // A too large number counts as a number here so that the line is still recognised by its form
    // and then refused with kBadNumber, rather than passed over as unknown.
    auto numbers = [&](size_t from, size_t to) {  // [from, to): numbers (a too large one counts)
      if (t.size() < to) return false;
      for (size_t i = from; i < to; ++i)
        if (kind[i] == NumberParse::kNotNumber) return false;
      return true;
    };
    auto too_large = [&](size_t from, size_t to) {
      for (size_t i = from; i < to && i < t.size(); ++i)
        if (kind[i] == NumberParse::kTooLarge) return true;
      return false;
    };
    // Object forms: nine fields, eight, seven (no instance name), ten (three unused numbers).
    size_t class_at = 0, first = 0, fields = 0;
    std::string instance;
    bool has_check = false;
    // The longest form comes first, because the test only asks for enough fields and a nine-field
    // line would also pass as eight. "R R1 10 20 30 40 0 5 7" has numbers from field 2 to 8: class
    // R, instance R1, check 7. "R 10 20 30 40 0 5" falls to the form without an instance name.
    if (numbers(2, 9)) {
      class_at = 0, first = 2, fields = 7, has_check = true, instance = t[1];
    } else if (numbers(2, 8)) {
      class_at = 0, first = 2, fields = 6, instance = t[1];
    } else if (numbers(1, 7)) {
      class_at = 0, first = 1, fields = 6;
    } else if (numbers(0, 3) && numbers(4, 10)) {
      class_at = 3, first = 4, fields = 6;
    }
    if (fields) {
      // An object form whose class begins with # is the end-of-objects line. It is recognised
      // before the size check, so its numbers do not matter.
      if (t[class_at][0] == '#') {
        image_.objects_ended = true;
        return CircuitReadFailure::kReadOk;
      }
      if (too_large(first, first + fields)) return CircuitReadFailure::kBadNumber;
      return ObjectLine(t[class_at], instance, &v[first], has_check);
    }
    if (numbers(0, 4)) {
      if (too_large(0, 4)) return CircuitReadFailure::kBadNumber;
      return PointLine(&v[0]);
    }
    // Two numbers and a name make a diagram record; only the third token is kept as the name. A
    // line that fits no form is skipped without an error.
    if (t.size() >= 3 && kind[0] != NumberParse::kNotNumber && kind[1] != NumberParse::kNotNumber) {
      if (too_large(0, 2)) return CircuitReadFailure::kBadNumber;
      image_.diagrams.push_back({v[0], v[1], t[2]});
    }
    return CircuitReadFailure::kReadOk;
  }

  // `f` points at six numbers, or at seven when has_check is set; f[6] may be read only then. An
  // unknown class refuses the whole file.
  CircuitReadFailure ObjectLine(const std::string& class_name, const std::string& instance,
                                const int* f, bool has_check) {
    KbObject* class_object = FindObject(class_name.c_str());
    if (!class_object) return CircuitReadFailure::kUnknownClass;
    ObjectRecord record;
    record.class_object = class_object;
    record.placeable = IsPlaceableClass(class_object);
    record.instance_name = instance;
    long long box[4] = {f[0], f[1], f[2], f[3]};
    // The third box value alone decides the unit for all four: 10 20 30 40 becomes 10240 20480
    // 30720 40960. The product is made in 64 bits, so 3000000 * 1024 is seen as too large instead
    // of wrapping.
    if (f[2] < 1024) {
      // Older grid units.
      for (long long& c : box) {
        c *= 1024;
        if (!Fits(c)) return CircuitReadFailure::kBadNumber;
      }
    }
    for (int i = 0; i < 4; ++i) record.box[static_cast<size_t>(i)] = static_cast<int>(box[i]);
    // Orientation is brought down to small units and length up to large ones: orientation 2048
    // becomes 2, length 5 becomes 5120. Values already in the wanted unit stay.
    record.orientation = f[4] < 1024 ? f[4] : f[4] / 1024;
    record.length = (f[5] > -1024 && f[5] < 1024) ? f[5] * 1024 : f[5];
    record.check = has_check ? f[6] : 0;
    if (record.placeable) {
      // Only instances are numbered, so indexes run from 0 without gaps and class records keep -1.
      // The 32,001st instance refuses the file.
      record.index = image_.instance_count++;
      if (image_.instance_count > kMaxFileObjects) return CircuitReadFailure::kTooManyObjects;
    }
    image_.objects.push_back(std::move(record));
    current_ = static_cast<int>(image_.objects.size()) - 1;
    return CircuitReadFailure::kReadOk;
  }

  // Points are offsets from the object's box. With a box value of 10240, an offset of 3 in grid
  // units gives 10240 + 3 * 1024 = 13312. Points of a class record, and those in a numbered
  // insertion, are ignored.
  CircuitReadFailure PointLine(const int* v) {
    ObjectRecord* current = Current();
    if (request_.insertion_number >= 1 || !current || !current->placeable)
      return CircuitReadFailure::kReadOk;
    // Compared signed: INT_MIN has no int magnitude and would pass for a grid number.
    const auto grid = [](int n) { return n > -1024 && n < 1024; };
    // All four values are scaled or none: a single one of 1024 or more means the line is already
    // in fine units.
    const bool small = grid(v[0]) && grid(v[1]) && grid(v[2]) && grid(v[3]);
    std::array<int, 4> point{};
    for (int i = 0; i < 4; ++i) {
      const long long value = small ? static_cast<long long>(v[i]) * 1024 : v[i];
      const long long absolute = current->box[static_cast<size_t>(i)] + value;
      if (!Fits(absolute)) return CircuitReadFailure::kBadNumber;
      point[static_cast<size_t>(i)] = static_cast<int>(absolute);
    }
    current->points.push_back(point);
    return CircuitReadFailure::kReadOk;
  }

  CircuitReadFailure ConnectionSection() {
    std::string line;
    const std::string port_word = std::string(GateSlot()).substr(0, 4);
    int current = -1;
    while (NextLine(&line)) {
      if (StartsWith(line, Text(names::kStrEndOfConnections), 5))
        return CircuitReadFailure::kReadOk;
      if (!line.empty() && line[0] == ' ') {
        if (current >= 0)
          image_.connections[static_cast<size_t>(current)].lines.push_back(
              {line.size() > 1 ? line[1] : '\0', line});
        continue;
      }
      // Cleared for each new line, so slot lines after a port-list or skipped line are dropped
      // instead of landing on the link before it.
      current = -1;
      const std::vector<std::string> t = Tokens(line);
      if (t.size() < 4) continue;
      ConnectionRecord record;
      record.word = t[0];
      record.link = t[0] == Text(names::kStrLinkKeyword) || t[0] == PeerSlot();
      if (!record.link && t[0].compare(0, 4, port_word) != 0) continue;
      const NumberParse a = ParseFileNumber(t[2], &record.a);
      const NumberParse b = ParseFileNumber(t[3], &record.b);
      // Checked before the name case below, which would otherwise take an oversized number for an
      // object name.
      if (a == NumberParse::kTooLarge || b == NumberParse::kTooLarge)
        return CircuitReadFailure::kBadNumber;
      // One end that is no number is enough to go by name for both: ends 3 and R7 give the names
      // "3" and "R7". The numbers in a and b do not count then.
      if (a != NumberParse::kFits || b != NumberParse::kFits) {
        record.by_name = true;
        record.name_a = t[2];
        record.name_b = t[3];
      }
      if (record.link) {
        // Unlike in the object section, an unknown class is no refusal; the null pointer and the
        // name are kept for the apply step.
        record.class_object = FindObject(t[1].c_str());
        record.class_name = t[1];
      }
      image_.connections.push_back(std::move(record));
      if (image_.connections.back().link) current = static_cast<int>(image_.connections.size()) - 1;
    }
    // A file may end without the end-of-connections line; a cut line is damage.
    return failure_;
  }

  // The table gives the count of numbers for types 1 to 7; entry 0 is unused, and the largest, 9,
  // fills the record's value array. A line with a missing or bad number is dropped whole and
  // leaves its error code in the image, while parsing goes on.
  void PrimitiveLine(const std::string& line, int type, const std::vector<std::string>& t) {
    static constexpr int kFields[8] = {0, 4, 7, 5, 8, 9, 5, 7};
    PrimitiveRecord record;
    record.type = type;
    const int need = kFields[type];
    for (int i = 0; i < need; ++i) {
      if (static_cast<size_t>(i + 1) >= t.size() ||
          ParseFileNumber(t[static_cast<size_t>(i + 1)], &record.values[static_cast<size_t>(i)]) !=
              NumberParse::kFits) {
        image_.errors.insert(kErrorPrimitiveLine[type]);
        return;
      }
    }
    if (type == kDxfTextType) {
      // The text is everything after the eighth blank.
      size_t at = 0;
      // The blanks are those after the type and after each of the seven numbers: "7 1 2 3 4 5 6 7
      // Hello" gives "Hello". Blanks are counted one by one, so a doubled one between numbers
      // shifts the start of the text.
      for (int blanks = 0; blanks < 8; ++blanks) {
        at = line.find(' ', at);
        if (at == std::string::npos) {
          image_.errors.insert(kErrorPrimitiveLine[type]);
          return;
        }
        ++at;
      }
      record.text = line.substr(at);
    }
    image_.blocks.back().primitives.push_back(std::move(record));
  }

  // Diagram lines are collected verbatim until a DSD, ENDDSD or BEGINSYM line, which then falls
  // through to the tests below. Without a closing symbol line the plain end of the data is
  // accepted; a cut or too long line is not.
  CircuitReadFailure TrailerSection() {
    std::string line;
    image_.blocks.push_back({});  // primitives before the first block line have no owner
    std::vector<std::string>* diagram = nullptr;
    bool collecting = false;
    while (NextLine(&line)) {
      if (collecting) {
        if (!StartsWith(line, kDiagramsEnd) && !StartsWith(line, "DSD ") &&
            !StartsWith(line, kSymbolsBegin)) {
          if (diagram) diagram->push_back(line);
          continue;
        }
        collecting = false;
      }
      long number = 0;
      if (StartsWith(line, "DSD ")) {
        if (std::sscanf(line.c_str(), kDiagramFormat, &number) == 1) {
          // The pointer stays valid while further diagrams are added, because std::map does not
          // move its elements. A repeated number starts afresh, so the last diagram wins.
          diagram = &image_.function_diagrams[number];
          diagram->clear();
        } else {
          // Collecting goes on without a target, so the lines of a diagram with an unreadable
          // number are dropped and not taken for primitives.
          diagram = nullptr;
        }
        collecting = true;
        continue;
      }
      if (StartsWith(line, Text(names::kStrSymbolEndKeyword), 6))
        return CircuitReadFailure::kReadOk;
      if (std::sscanf(line.c_str(), Text(names::kStrSymbolBlockFormat), &number) == 1) {
        image_.blocks.push_back({number, {}});
        continue;
      }
      const std::vector<std::string> t = Tokens(line);
      int type = 0;
      if (!t.empty() && ParseFileNumber(t[0], &type) == NumberParse::kFits && type >= 1 &&
          type <= 7) {
        PrimitiveLine(line, type, t);
      }
    }
    return failure_;
  }

  static constexpr int kDxfTextType = 7;

  LineSource lines_;
  // Both references are to the caller's objects, which must outlive the parser.
  const ReadRequest& request_;
  CircuitImage& image_;
  SheetRow* row_ = nullptr;
  int current_ = -1;  // the object the slot lines belong to
  // Looked up by index each time, since adding an object can move the whole vector and leave a
  // stored pointer dangling.
  ObjectRecord* Current() {
    return current_ >= 0 ? &image_.objects[static_cast<size_t>(current_)] : nullptr;
  }
  bool skipping_ = false;
  bool preview_seen_ = false;
  bool at_end_ = false;
  // Kept apart from the loop's own line, which PreviewLine still holds by reference; ObjectSection
  // copies it over after the call.
  std::string pending_line_;
  CircuitReadFailure failure_ = CircuitReadFailure::kReadOk;
};

}  // namespace

// A class whose instances are placed on sheets.
bool IsPlaceableClass(KbObject* c) {
  static const char* const kBases[] = {
      kb_class::kFramedSymbol,  kb_class::kDxf,        kb_class::kText,
      kb_class::kTriconnection, kb_class::kCadLine,    kb_class::kCadPolyline,
      kb_class::kCadRect,       kb_class::kCadEllipse, kb_class::kPartList};
  // A base class itself counts as well as its descendants. The class pointer must not be null, as
  // its name is read at once.
  auto is = [c](const char* base) {
    return std::strcmp(c->name, base) == 0 || InheritsFrom(c, base);
  };
  for (const char* base : kBases)
    if (is(base)) return true;
  return is(Sym(names::kSymGroup)) || is(Text(names::kStrPortClass));
}

// On any result but kReadOk the image may hold part of the file, so the caller has to look at the
// result before using it.
CircuitReadFailure ParseCircuitBody(std::FILE* stream, const ReadRequest& request,
                                    CircuitImage* image) {
  image->objects.reserve(64);
  BodyParser parser(stream, request, image);
  return parser.Run();
}

}  // namespace circuit_file
