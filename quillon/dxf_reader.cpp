/*
 * Reads a drawing as pairs of lines, a group code and its value, and collects the values in one
 * PendingEntity until the next group 0. ReadDxf then hands that entity to a DxfEntityStore, which
 * writes to the caller's table, and starts the next one. ApplyGroup subtracts the offsets held by
 * the store from each point as it arrives, so a changed offset affects only points read
 * afterwards.
 */
#include "quillon/dxf_reader.h"

#include "quillon/dxf_numbers.h"
#include "quillon/dxf_reader_state.h"
#include "quillon/dxf_text.h"

namespace quillon {

namespace {

// The group number selects the slot by subtraction: group 11 fills x[1] and group 21 fills y[1]. A
// group repeated within one entity overwrites the earlier value, and groups without a branch are
// ignored.
void ApplyGroup(int group, std::string_view value, PendingEntity& p, const DxfOptions& options,
                const DxfEntityStore& store) {
  if (group == 1) {
    p.text.assign(value);
  } else if (group == 2) {
    p.name.assign(value);
  } else if (group == 6) {
    p.line_style = LineTypeByName(options, value);
  } else if (group == 8) {
    p.layer.assign(value);
  } else if (group >= 10 && group <= 15) {
    // Infinity, NaN and numbers beyond the limit are held at the limit, for every point, so
    // the conversion refuses them instead of drawing them at 0.
    p.x[group - 10] = LeadingCoordinate(value, kMaxDxfCoordinate) - store.offset_x;
  } else if (group >= 20 && group <= 25) {
    p.y[group - 20] = LeadingCoordinate(value, kMaxDxfCoordinate) - store.offset_y;
  } else if (group >= 40 && group <= 42) {
    p.value[group - 40] = LeadingCoordinate(value, kMaxDxfCoordinate);
  } else if (group >= 50 && group <= 53) {
    p.angle[group - 50] = LeadingDouble(value);
  } else if (group == 62) {
    p.colour = LeadingInt(value);
  } else if (group >= 70 && group <= 74) {
    p.ints[group - 70] = LeadingInt(value);
  } else if (group == 230) {
    p.ints[5] = LeadingInt(value);
  } else if (group == 66) {
    p.ints[6] = LeadingInt(value);
  } else if (group == 67) {
    p.ints[7] = LeadingInt(value);
  }
}

}  // namespace

// Leaves code, text, name and layer alone, so ReadDxf may set the code before calling this.
void PendingEntity::Reset() {
  for (double& v : x) v = 0.0;
  for (double& v : y) v = 0.0;
  for (double& v : value) v = 0.0;
  for (double& v : angle) v = 0.0;
  for (int& v : ints) v = 0;
  colour = 0;
  line_style = 1;
}

DxfReadResult ReadDxf(LineSource& lines, const DxfOptions& options, DxfBlockTable& table) {
  DxfEntityStore store(options, table);
  PendingEntity pending;
  std::string code_line, value_line;
  if (!lines.NextLine(code_line)) return DxfReadResult::kRead;
  long pairs = 0;
  for (;;) {
    if (!lines.NextLine(value_line)) return DxfReadResult::kDamaged;
    const std::string_view code_text = TrimDxfLine(code_line);
    const std::string_view value = TrimDxfLine(value_line);
    if (++pairs > kMaxDxfPairs) return DxfReadResult::kDamaged;
    const long group = LeadingInteger(code_text);
    if (group == 0) {
      // Storing comes before the EOF test, so the last entity ahead of EOF is kept. The first
      // group 0 passes a pending entity whose code is still kDxfNone.
      if (!store.Store(pending)) return DxfReadResult::kDamaged;
      const int code = DxfKeywordCode(value);
      if (code == kDxfEof) return DxfReadResult::kRead;
      pending.code = code;
      pending.Reset();
    } else if (group > 0 && group <= 230) {
      ApplyGroup(static_cast<int>(group), value, pending, options, store);
    }
    // Input may end between two pairs without an EOF keyword; ending after a code line is damage.
    if (!lines.NextLine(code_line)) return DxfReadResult::kRead;
  }
}

DxfReadResult ReadDxfFile(const std::string& path, const DxfOptions& options,
                          DxfBlockTable& table) {
  OpenedFile file(path.c_str());
  if (!file.get()) return DxfReadResult::kCannotOpen;
  FileLineSource lines(file.get(), kDxfLineChars);
  return ReadDxf(lines, options, table);
}

}  // namespace quillon
