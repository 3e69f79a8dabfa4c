/*
 * Paints a state diagram in one pass. A painter built for a single call wraps the member names and
 * measures the two text columns, derives the plot area from their widths, settles the time range,
 * draws row after row and closes with the frame. The order is fixed, because each stage reads
 * fields the one before it filled. Coordinates are worked out as doubles and clamped to int when
 * drawn. Laying out also writes two slots of each member.
 */
#include "view/state_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/message_texts.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "view/component_detail_services.h"
#include "view/detail_drawing.h"
#include "view/paint_state_services.h"
#include "view/state_diagram_layout.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;

namespace view {
namespace {

constexpr long kHeadingComponentMessage = 496;
constexpr long kHeadingDesignationMessage = 480;
constexpr int kTextSize = 12;
constexpr int kNoBackground = 0x1000000;
constexpr int kSolid = 2;
constexpr int kGridGrey = 0xC0C0C0;
constexpr int kTextPad = 1024;
constexpr int kLineBreakSlack = 8192;
// Grid lines and curves are raised by the same amount above the row's lower edge, so a plotted
// value meets its grid line.
constexpr int kHalfLine = 2048;
constexpr int kLabelInset = 2048;
constexpr int kUnitOffsetX = 22528;
constexpr int kUnitOffsetY = 5120;
constexpr int kTopLabelShift = -3072;
constexpr int kDesignationRule = 25600;
constexpr int kDesignationHeadingTrim = 23552;
constexpr int kTypeFlow = 18;
constexpr int kTypePressure = 19;
constexpr int kTypeNotInterpolated = 31;
constexpr int kLineUnits = 1024;

// One row as laid out for this paint. The object is borrowed from the store; the texts are copies.
struct Member {
  KbObject* object = nullptr;
  std::vector<std::string> lines;
  std::string designation;
  int label_offset = 0;
};

// A missing slot or a none value is unset, and so is an integer or boolean of 0. A value of
// another type counts as set whatever it holds, even a real 0.0.
bool SlotIsSet(KbObject* object, const char* slot) {
  const KbFacet* facet = FindSlotValueFacet(object, slot);
  if (!facet || facet->type == kKbNone) return false;
  const kb::TypedWord word{facet->type, facet->value};
  if (word.type == kKbInt || word.type == kKbBoolean) return word.word != 0;
  return true;
}

// A FLOAT or INT slot as a real; anything else (or a NaN) 0.
double RealSlot(KbObject* object, const char* slot) {
  if (auto real = kb::ReadSlot<double>(object, slot)) return std::isfinite(*real) ? *real : 0.0;
  if (auto whole = kb::ReadSlot<int>(object, slot)) return *whole;
  return 0.0;
}

std::string TextOrEmpty(const char* text) { return text ? std::string(text) : std::string(); }

// Element `index` of a list slot as a text; null when the slot is no list of texts or too short.
const char* ElementText(KbObject* object, const char* slot, double index) {
  if (index < 0) return nullptr;
  const KbFacet* facet = FindSlotValueFacet(object, slot);
  if (!facet) return nullptr;
  const int count = GetSlotValueCount(object, slot);
  // A negative count stands for a slot holding a single value, which is treated as a list of one.
  const double limit = count < 0 ? 1 : count;
  // Tested on the double, before the cast, since converting one beyond int would be undefined. The
  // negated form turns a NaN away too.
  if (!(index < limit)) return nullptr;
  const int i = static_cast<int>(index);
  const KbValue word = count < 0 ? facet->value : GetSlotListValue(object, slot, i);
  return kb::TextOf({facet->type, word});
}

// Tries the valve's name, then the display name, then the class name. An empty valve name skips
// the display name, which steps in only for a null, and goes straight to the class name.
std::string MemberName(KbObject* m) {
  const char* name = nullptr;
  if (IsInstanceOf(m, Str(names::kStrCombiValveClass)) && m->class_code == kKindDxf) {
    if (const char* valve = kb::SlotText(m, Str(names::kStrValveNameSlot)))
      name = GetComponentDetailServices().SymbolText(valve);
  }
  if (!name) name = SymbolTextOrName(kb::SlotText(m, Str(names::kStrDisplayNameSlot)));
  if (!name || !*name) name = SymbolTextOrName(kb::SlotText(m, Str(names::kStrClassNameSlot)));
  return TextOrEmpty(name);
}

std::vector<std::string> SplitWords(const std::string& text, const std::string& separator) {
  std::vector<std::string> words;
  // An empty separator would be found at the same position again and again without moving on, so
  // the text stays one word.
  if (separator.empty()) {
    if (!text.empty()) words.push_back(text);
    return words;
  }
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t at = text.find(separator, from);
    const std::size_t end = at == std::string::npos ? text.size() : at;
    if (end > from) words.push_back(text.substr(from, end - from));
    if (at == std::string::npos) break;
    from = at + separator.size();
  }
  return words;
}

// Null and invalid entries are dropped here, before the rows are counted, so they leave no empty
// row.
std::vector<KbObject*> LiveMembers(KbObject* diagram) {
  std::vector<KbObject*> members;
  for (KbObject* m : kb::ReadSlotElements<KbObject*>(diagram, Str(names::kStrDiagramCompSlot))) {
    if (m && IsValidObject(m)) members.push_back(m);
  }
  return members;
}

platform::Point At(double x, double y) { return {ClampedUnits(x), ClampedUnits(y)}; }

std::string Formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}
std::string FormattedWhole(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, Str(names::kStrIntegerFormat),
                static_cast<long>(std::clamp(value, -1e15, 1e15)));
  return buffer;
}

// The label of grid value v of a member of type `type`.
std::string ValueLabel(int type, double v) {
  ComponentDetailServices& units = GetComponentDetailServices();
  // Only the label is converted, never the grid: the line at 6 stays where it is and reads 88.2 in
  // psi, from 6 * 14.7.
  if (type == kTypePressure) {
    switch (units.DisplayPressureUnit()) {
      case PressureUnit::kMegapascal:
        return Formatted(Str(names::kStrDiagramMpaFormat), v * 0.1);
      case PressureUnit::kPsi:
        return Formatted("%0.4lg", v * 14.7);
      default:
        return FormattedWhole(v);
    }
  }
  if (type == kTypeFlow) {
    switch (units.DisplayFlowUnit()) {
      case FlowUnit::kUsGallonsPerMinute:
        return Formatted("%0.3lg", v * 0.264172);
      case FlowUnit::kUkGallonsPerMinute:
        return Formatted("%0.3lg", v * 0.219969);
      default:
        return FormattedWhole(v);
    }
  }
  return FormattedWhole(v);
}

const char* UnitText(int type, bool linear) {
  if (type == kTypePressure) return PressureUnitText();
  if (type == kTypeFlow) return FlowUnitText();
  if (linear) return LengthUnitText();
  return nullptr;
}

// One paint of one diagram: the layout once, then row after row.
class DiagramPainter {
 public:
  DiagramPainter(KbObject* diagram, int mark)
      : d_(diagram), mark_(mark), row_(diagram->sheet_row), draw_(GetDetailDrawing()) {
    colour_ = kb::ReadSlot<int>(diagram, Str(names::kStrColourSlot)).value_or(0);
    box_ = {std::min(d_->box[0], d_->box[2]), std::min(d_->box[1], d_->box[3]),
            std::max(d_->box[0], d_->box[2]), std::max(d_->box[1], d_->box[3])};
    const SymbolPaintOptions& options = GetSymbolPaintOptions();
    grid_colour_ = options.fixed_size_output && !options.copy_mode ? 0 : kGridGrey;
  }

  void Paint() {
    LayOutColumns();
    // DiagramPlotArea adds the column paddings itself, so it must get the bare widths. Added to
    // the fields any earlier, they would count twice.
    plot_ = DiagramPlotArea(box_, tw_, dw_, static_cast<int>(members_.size()));
    tw_ += kDiagramNameColumnPadding;
    dw_ += kDiagramDesignationPadding;
    const bool grows = SlotIsSet(d_, Str(names::kStrDiagramSkipSlot));
    time_ = DiagramTimeRange(grows, RealSlot(d_, Str(names::kStrDiagramStartSlot)),
                             RealSlot(d_, Str(names::kStrDiagramEndSlot)), RunClock());
    // No rows to draw into (no member, or more members than the plot is units high) or no
    // time to show: the frame and headings only.
    if (time_.span > 0 && !members_.empty() && plot_.row_height >= 1) {
      for (std::size_t i = 0; i < members_.size(); ++i) PaintRow(static_cast<int>(i) + 1);
    }
    PaintFrame();
  }

 private:
  double RunClock() const {
    const SheetTable& table = GetSheetTable();
    if (row_ < 0 || static_cast<std::size_t>(row_) >= table.rows.size()) return 0.0;
    return table.rows[static_cast<std::size_t>(row_)].run_clock;
  }

  int Measure(const std::string& text) const {
    return MeasureDiagramText(row_, text.c_str(), kTextSize);
  }

  // Step 1: names laid into lines, the two column widths, the slots the painter keeps.
  void LayOutColumns() {
    heading_component_ = TextOrEmpty(GetMessageText(kHeadingComponentMessage));
    heading_designation_ = TextOrEmpty(GetMessageText(kHeadingDesignationMessage));
    tw_ = Measure(heading_component_);
    dw_ = Measure(heading_designation_);
    separator_ = TextOrEmpty(Str(names::kStrDiagramWordSeparator));
    // Widths are summed without the pad, which counts once per line.
    const std::int64_t separator_width = Measure(separator_) - kTextPad;
    for (KbObject* m : LiveMembers(d_)) {
      Member member;
      member.object = m;
      std::int64_t widest = 0, running = 0;
      std::string line;
      for (const std::string& word : SplitWords(MemberName(m), separator_)) {
        const std::int64_t width = Measure(word) - kTextPad;
        widest = std::max(widest, width + kTextPad);
        if (line.empty()) {
          line = word;
          running = width;
          continue;
        }
        const std::int64_t joined = running + separator_width + width;
        // A word joins the line while the result overruns the column by no more than the slack.
        // With a column of 20000, words of 12000 and 14000 and a separator of 1000, the line needs
        // 27000 + 1024 = 28024, within 20000 + 8192, and stays whole.
        if (joined + kTextPad > std::max<std::int64_t>(tw_, widest) + kLineBreakSlack) {
          member.lines.push_back(std::move(line));
          line = word;
          running = width;
        } else {
          line += separator_;
          line += word;
          running = joined;
        }
      }
      if (!line.empty()) member.lines.push_back(std::move(line));
      // The column grows by the widest single word, not by the joined line. It grows member by
      // member, so the order of members can decide where a later name breaks.
      tw_ = ClampedUnits(static_cast<double>(std::max<std::int64_t>(tw_, widest)));
      // Raises the first line so that the block is centred on the row: one line gives 0, two give
      // -6, three give -12.
      member.label_offset = 6 - static_cast<int>(member.lines.size()) * 12 / 2;
      KeepInt(m, Str(names::kStrDiagramLabelOffsetSlot), member.label_offset);
      member.designation = TextOrEmpty(kb::SlotText(m, Str(names::kStrDesignationSlot)));
      KeepSymbol(m, Str(names::kStrDiagramDesignationSlot), member.designation);
      dw_ = std::max(dw_, Measure(member.designation));
      members_.push_back(std::move(member));
    }
  }

  // Writes only what changed: a write drops the object's cached frame.
  static void KeepInt(KbObject* object, const char* slot, int value) {
    const auto now = kb::ReadSlot<int>(object, slot);
    if (!now || *now != value) kb::SetSlot(object, slot, value);
  }
  static void KeepSymbol(KbObject* object, const char* slot, const std::string& text) {
    const auto now = kb::ReadSlot<kb::Symbol>(object, slot);
    if (now && now->text && text == now->text) return;
    kb::SetSlot(object, slot, kb::Symbol{MakeSymbol(text.c_str(), 1)});
  }

  void Line(double x1, double y1, double x2, double y2, int colour) {
    draw_.SheetLine(row_, mark_, At(x1, y1), At(x2, y2), kSolid, colour);
  }
  // Grid lines take their colour from the output, and are drawn at their plain width.
  void GridLine(double x1, double y1, double x2, double y2, int colour) {
    SymbolPaintOptions& options = GetSymbolPaintOptions();
    const bool fixed = options.fixed_size_output;
    // The options object is shared, so the flag must be put back right after the line, or later
    // drawing would change.
    options.fixed_size_output = false;
    Line(x1, y1, x2, y2, colour);
    options.fixed_size_output = fixed;
  }
  void Text(double x, double y, const std::string& text, int alignment, int width = 0) {
    draw_.SheetLabel(row_, mark_, At(x, y), text.c_str(), kTextSize, alignment, 0, kNoBackground,
                     width);
  }

  double Right() const { return static_cast<double>(plot_.left) + plot_.width; }

  void PaintTimeAxis() {
    const double k = plot_.left, j = plot_.top;
    Line(box_.x1, j, Right(), j, colour_);
    const double span = time_.span, step = time_.step;
    for (int tick = 0;; ++tick) {
      // Multiplying by the tick number keeps rounding errors from piling up. A span of 10000 with
      // step 1000 gives eleven ticks, the last of which closes the plot in the diagram's colour.
      const double t = tick * step;
      if (t > span) break;
      const double x = std::trunc(t / span * plot_.width + k);
      GridLine(x, j, x, j + plot_.height, t == span ? colour_ : grid_colour_);
      Text(x, j, Formatted(Str(names::kStrDiagramTimeFormat), time_.start + t), 10);
    }
  }

  void PaintRow(int index) {
    Member& member = members_[static_cast<std::size_t>(index - 1)];
    KbObject* m = member.object;
    const double rh = plot_.row_height;
    const double yb = static_cast<double>(plot_.top) + rh * index;
    const std::int64_t minimum =
        kb::ReadSlot<int>(m, Str(names::kStrDiagramMinimumSlot)).value_or(0);
    const std::int64_t maximum =
        kb::ReadSlot<int>(m, Str(names::kStrDiagramMaximumSlot)).value_or(0);
    const DiagramValueAxis axis = DiagramValueRange(minimum, maximum, plot_.row_height);
    const int type = m->circuit_word_b;
    // The slot's presence counts, not its value. Linear rows join their records by sloping lines,
    // the others hold a value until the next record.
    const bool linear = FindSlotValueFacet(m, Str(names::kStrPositionQuantitySlot)) != nullptr &&
                        type != kTypeNotInterpolated;
    // The time axis crosses all rows, so it is drawn once, with the first row and ahead of all
    // curves.
    if (index == 1) PaintTimeAxis();
    PaintValueAxis(m, axis, type, linear, yb);
    // A row whose range is empty or reversed has no scale: no curve.
    if (axis.max - axis.min > 0) PaintCurve(m, axis, linear, yb);
    PaintRowLabels(member, yb);
  }

  void PaintValueAxis(KbObject* m, const DiagramValueAxis& axis, int type, bool linear, double yb) {
    const double rh = plot_.row_height, k = plot_.left;
    Line(box_.x1, yb - rh, Right(), yb - rh, colour_);
    const double range = axis.max - axis.min;
    if (!(range > 0)) return;
    const char* names_slot = Str(names::kStrDiagramValueNamesSlot);
    // The grid starts at 0, not at the minimum. With a range of -1 to 11 and a row of 24000 units,
    // y for 0 is 24000 / 12 = 2000 above the lower edge.
    double v = 0;
    do {
      const double y = std::trunc(yb - (v - axis.min) * rh / range);
      GridLine(k, y - kHalfLine, Right(), y - kHalfLine, grid_colour_);
      const char* name = ElementText(m, names_slot, v);
      // A plain axis leaves its zero line unlabelled; a name for value 0 or a negative minimum
      // brings the label back.
      if (v > 0 || name || axis.min < 0) {
        // The highest line's label moves down into the row and the zero line's moves up. A line
        // that is both goes down, as that test comes first.
        const double d = v + axis.step >= axis.max ? kHalfLine : v == 0 ? kTopLabelShift : 0;
        Text(k, y - kHalfLine + d, name ? std::string(name) : ValueLabel(type, v), 2);
      }
      if (v == 0) {
        if (const char* unit = UnitText(type, linear))
          Text(k - kUnitOffsetX, y - kUnitOffsetY, unit, 1);
      }
      v += axis.step;
    } while (v < axis.max);
  }

  // Needs a span above 0, which Paint checks before it draws any row. Times outside the range give
  // positions outside the plot.
  double X(double seconds) const {
    return (seconds - time_.start) * plot_.width / time_.span + plot_.left;
  }

  // The part of P-Q within the plot's columns; false when nothing of it is left.
  void Clip(double px, double py, double qx, double qy, double* sx, double* sy, double* ex,
            double* ey) const {
    *sx = px;
    *sy = py;
    *ex = qx;
    *ey = qy;
    // A vertical piece has no slope and would divide by zero, so it is left as it is.
    if (qx == px) return;
    const double left = plot_.left, right = Right();
    // Cuts at the left edge by proportion: from (0, 100) to (40, 20) with the edge at 10, the
    // start becomes (10, 80).
    if (*sx < left) {
      *sy = py + (qy - py) * (left - px) / (qx - px);
      *sx = left;
    }
    if (*ex > right) {
      *ey = py + (qy - py) * (right - px) / (qx - px);
      *ex = right;
    }
  }

  void PaintCurve(KbObject* m, const DiagramValueAxis& axis, bool linear, double yb) {
    const std::vector<int> record = kb::ReadSlotElements<int>(m, Str(names::kStrDiagramRecordSlot));
    // The record is a flat list of time in milliseconds and value in thousandths; an odd number
    // left at the end is ignored.
    const std::size_t pairs = record.size() / 2;
    if (pairs == 0) return;
    const double rh = plot_.row_height, range = axis.max - axis.min;
    auto y_of = [&](double thousandths) {
      return (yb - kHalfLine) - (thousandths * 0.001 - axis.min) * rh / range;
    };
    double px = X(record[0] * 0.001), py = y_of(record[1]);
    bool walked = true;
    for (std::size_t i = 1; i < pairs; ++i) {
      const double seconds = record[2 * i] * 0.001;
      const double qx = X(seconds), qy = y_of(record[2 * i + 1]);
      double sx, sy, ex, ey;
      Clip(px, py, qx, qy, &sx, &sy, &ex, &ey);
      // Pieces that end before the start are not drawn, but the walk still moves its point on, so
      // the piece crossing the start is cut from its true beginning.
      if (seconds >= time_.start) {
        if (linear) {
          Line(sx, sy, ex, ey, 0);
        } else {
          // A stepped row holds the old value up to the new time, then jumps: 0 at 1 s and 5 at 3
          // s give a level line from 1 to 3 and an upright one at 3.
          Line(sx, py, ex, py, 0);
          Line(ex, py, ex, qy, 0);
        }
      }
      px = qx;
      py = qy;
      // The first record past the end still closes the crossing piece; later ones are skipped, and
      // with them the stretch up to the clock.
      if (seconds > time_.end) {
        walked = i + 1 == pairs;
        break;
      }
    }
    if (!walked || time_.now < time_.start) return;
    const double xn = X(time_.now);
    // From the last record to the clock a linear row runs to the component's current value, while
    // a stepped row keeps its last recorded one.
    if (linear && xn != px) {
      const double current =
          kb::ReadSlot<int>(m, Str(names::kStrDiagramCurrentValueSlot)).value_or(0);
      double sx, sy, ex, ey;
      Clip(px, py, xn, y_of(current), &sx, &sy, &ex, &ey);
      Line(sx, sy, ex, ey, 0);
    } else {
      Line(std::max(px, static_cast<double>(plot_.left)), py, std::min(xn, Right()), py, 0);
    }
  }

  void PaintRowLabels(const Member& member, double yb) {
    const double middle = yb - kHalfLine - plot_.row_height / 2;
    for (std::size_t line = 0; line < member.lines.size(); ++line) {
      // With two lines the offset of -6 puts them 6144 units above and below the middle.
      const double y =
          middle + (member.label_offset + 12.0 * static_cast<double>(line)) * kLineUnits;
      Text(static_cast<double>(box_.x1) + kLabelInset, y, member.lines[line], 1, tw_);
    }
    Text(static_cast<double>(plot_.left) - dw_ + kLabelInset, middle, member.designation, 1);
  }

  void PaintFrame() {
    const double k = plot_.left, bottom = static_cast<double>(plot_.top) + plot_.height;
    Line(k - dw_, box_.y1, k - dw_, bottom, colour_);
    Line(k - kDesignationRule, box_.y1, k - kDesignationRule, bottom, colour_);
    Text(static_cast<double>(box_.x1) + kLabelInset, plot_.top, heading_component_, 1,
         ClampedUnits(static_cast<double>(tw_) + kLabelInset));
    Text(k - dw_ + kLabelInset, plot_.top, heading_designation_, 1,
         ClampedUnits(static_cast<double>(dw_) - kDesignationHeadingTrim));
  }

  KbObject* d_;
  int mark_;
  int row_;
  DetailDrawing& draw_;
  int colour_ = 0;
  int grid_colour_ = kGridGrey;
  DiagramBox box_;
  DiagramPlot plot_;
  DiagramTimeAxis time_;
  std::vector<Member> members_;
  std::string heading_component_, heading_designation_, separator_;
  // Column widths: bare text while the columns are laid out, with padding once the plot area is
  // known.
  int tw_ = 0, dw_ = 0;
};

}  // namespace

int MeasureDiagramText(int sheet_row, const char* text, int size) {
  if (!text) return kTextPad;
  const std::int64_t width =
      std::int64_t{GetPaintServices().MeasureSizedTextLength(sheet_row, text, size, 0, 1)} +
      kTextPad;
  return static_cast<int>(std::min<std::int64_t>(width, 0x7FFFFFFF));
}

// A null or invalid diagram draws nothing. The painter lives for this call alone, so no layout is
// carried into the next paint.
void DrawStateDiagram(KbObject* diagram, int mark) {
  if (!diagram || !IsValidObject(diagram)) return;
  DiagramPainter(diagram, mark).Paint();
}

}  // namespace view
