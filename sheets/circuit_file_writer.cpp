// The body of a circuit file: sheet part, preview, layers, objects with their slot lines,
// diagrams, links, function diagrams and embedded symbol drawings.
#include <algorithm>
#include <climits>
#include <new>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_file_services.h"
#include "sheets/circuit_file_writer_internal.h"
#include "sheets/circuit_lines.h"
#include "sheets/compressed_stream.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"

namespace circuit_file {
namespace {

// Writes the body of a circuit file in one pass over a sheet: the chosen objects are collected
// first, then come the sheet part, preview and layers on a full write, and after them objects,
// diagram lines, links, function diagrams and symbol drawings. An object's position in written_ is
// its number in the file, so the sections that refer to objects by number must follow the object
// section. Put and PutBytes only note a failed write in failed_, and Write turns it into its
// return value. A guard object puts shared sheet and stream state back on each way out.
constexpr int kFirstSheetObject = 2;

// Puts the sheet window's scale, the window lock, the status text, the compressing flag and
// the stream back however the writer leaves.
class WriterStateGuard {
 public:
  // Reads the lock and the short window flag before the write changes anything, so construct the
  // guard before the first call that touches the stream or the sheet window.
  explicit WriterStateGuard(int row) : row_(row) {
    SheetTable& table = GetSheetTable();
    lock_ = table.writer_window_lock;
    short_window_ = GetCompressedStream().short_window_flag;
  }
  // Runs on early returns and during unwinding as well. RestoreScale may already have run by then;
  // the second call leaves the zoom alone because info_ is null.
  ~WriterStateGuard() {
    RestoreScale();
    GetSheetTable().writer_window_lock = lock_;
    if (status_shown_) GetCircuitHost().ShowStatusText(0);
    SetCompressingFlag(false);
    // Reached without Finished() when the object limit stopped the write or an exception left it
    // after the stream was started. If no stream was started there is nothing to drop.
    if (!finished_ && GetCompressedStream().compressor.started()) {
      // An abandoned stream: drop it without writing anything more.
      ResetCompressedStream();
      // Comes after the reset, so the value saved at construction is the one that remains.
      SetShortWindowFlag(short_window_);
    }
  }
  // Sets the zoom to 1.0 for the preview, so the picture does not depend on how far the window is
  // zoomed. Without window information only the lock is set.
  void ScaleForPreview() {
    SheetWindowLayer* windows = GetSheetTable().windows;
    info_ = windows ? windows->GetSheetWindowInfo(row_) : nullptr;
    GetSheetTable().writer_window_lock = true;
    if (info_) {
      saved_zoom_ = info_->zoom;
      info_->zoom = 1.0;
    }
  }
  // Clearing info_ makes the call repeatable: a later one cannot write saved_zoom_ over a zoom
  // that has changed in the meantime.
  void RestoreScale() {
    if (info_) info_->zoom = saved_zoom_;
    info_ = nullptr;
    GetSheetTable().writer_window_lock = lock_;
  }
  void ShowStatus() {
    GetCircuitHost().ShowStatusText(kStatusWritingCircuit);
    status_shown_ = true;
  }
  void Finished() { finished_ = true; }

 private:
  int row_;
  bool lock_ = false;
  int short_window_ = 1;
  SheetWindowInfo* info_ = nullptr;
  double saved_zoom_ = 1.0;
  bool status_shown_ = false;
  bool finished_ = false;
};

}  // namespace

// One instance for the whole program. Write reads `defer` and fills `due` and `preview`; whoever
// set `defer` has to pick those two up afterwards.
DeferredLibraryRefresh& LibraryRefreshState() {
  static DeferredLibraryRefresh state;
  return state;
}

// Takes the line by value because the chunk writer may change the bytes; callers keep their own
// text intact. After a failure later calls still try to write, and the flag stays set.
void BodyWriter::Put(std::string line) {
  if (line.empty()) return;
  // WriteCircuitChunk enciphers text in place outside the compressed part.
  if (!WriteCircuitChunk(line.data(), 0, stream_)) failed_ = true;
}

// Passes an explicit length, where Put passes 0 for text, so zero bytes inside the data are kept.
// The copy protects the caller's buffer from being changed.
void BodyWriter::PutBytes(const void* bytes, long length) {
  if (length <= 0) return;
  std::vector<char> copy(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + length);
  if (!WriteCircuitChunk(copy.data(), length, stream_)) failed_ = true;
}

// Keeps free text on a single file line. Each line-end character becomes one space, so "a\r\nb"
// turns into "a" and "b" with two spaces between them; null gives an empty text.
std::string BodyWriter::OneLine(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

// Gives -1 for an object that has not been taken into the file yet, which callers use as the test
// for whether it can be referred to.
int BodyWriter::IndexOf(KbObject* object) const {
  auto it = index_.find(object);
  return it == index_.end() ? -1 : it->second;
}

// Numbers objects from 0 in the order they are taken. The index is read before the push, so
// written_[index_[object]] is the object itself. At the limit nothing is added, and too_many_
// makes Write give up.
bool BodyWriter::Take(KbObject* object) {
  if (static_cast<int>(written_.size()) >= kMaxFileObjects) {
    too_many_ = true;
    return false;
  }
  index_[object] = static_cast<int>(written_.size());
  written_.push_back(object);
  return true;
}

// ---- Sheet part ----------------------------------------------------------------------------

void BodyWriter::WriteClassList() {
  // Lists each parent class once, in the order in which the candidates first use it. Classes are
  // compared by name, not by pointer.
  std::vector<KbObject*> classes;
  for (KbObject* object : candidates_) {
    if (IsConnectionObject(object) || object->parent_count < 1) continue;
    KbObject* parent = object->parents[0];
    bool known = false;
    for (KbObject* c : classes) known = known || std::strcmp(c->name, parent->name) == 0;
    if (known) continue;
    // A full list ends the scan without marking the write as failed.
    if (static_cast<int>(classes.size()) >= kMaxClasses) break;
    classes.push_back(parent);
    Put(std::string(Text(names::kStrClassLineKeyword)) + " " + parent->name + "\n");
  }
}

// Without a sheet row the size and view options are written as zeros and the description and page
// lines are left out. Runs before StartStream, so these lines stay outside the compressed part,
// and it sets extents_, which WritePreview needs.
void BodyWriter::WriteSheetPart() {
  SheetRow* row = GetSheetRow(row_);
  char line[256];
  std::snprintf(line, sizeof line, kPosFormat, static_cast<long>(row ? row->width : 0),
                static_cast<long>(row ? row->height : 0), GetSheetScale(row_));
  Put(line);
  std::snprintf(line, sizeof line, "%s %d %d\n", Text(names::kStrViewOptionsKeyword),
                row ? row->view_options[kViewValues] : 0,
                row ? row->view_options[kViewFlowDirection] : 0);
  Put(line);
  WriteClassList();
  // An empty description place gets no line; the keyword, not the order, tells which of the three
  // a line belongs to.
  for (int i = 0; row && i < 3; ++i) {
    if (row->descriptions[i])
      Put(std::string(kDescriptionKeywords[i]) + " " + OneLine(row->descriptions[i]->c_str()) +
          "\n");
  }
  if (row) {
    std::snprintf(line, sizeof line, "%s %d %d %d %d %d\n", Text(names::kStrPageLineKeyword),
                  row->paper_format, row->page_value, row->paper_width_mm, row->paper_height_mm,
                  row->page_third);
    Put(line);
  }
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // A sheet without extents is written as 0 0 0 0, so values left by a failed call do not reach
  // the file.
  if (!GetSheetExtents(row_, &x1, &y1, &x2, &y2, nullptr, false, false, false))
    x1 = y1 = x2 = y2 = 0;
  extents_ = {x1, y1, x2, y2};
  std::snprintf(line, sizeof line, "%s %d %d %d %d\n", Text(names::kStrExtentKeyword), x1, y1, x2,
                y2);
  Put(line);
}

// The order matters: the marker line goes out while compression is still off, so it can be read
// before the compressed data begins. With the option off, the flag stays false and Write skips the
// finishing step too.
void BodyWriter::StartStream() {
  if (!GetCircuitLineIo().compress_option) return;
  Put(std::string(kCompressLine) + "\n");
  SetCompressingFlag(true);
  CompressToFile(nullptr, 0, stream_, kStreamStart);
}

// The preview is optional: when it is switched off, cannot be rendered or has an unsuitable size,
// nothing is written, the write goes on and preview_bytes_ stays empty.
void BodyWriter::WritePreview() {
  CircuitFileServices& services = GetCircuitFileServices();
  if (!services.PreviewOption()) return;
  const int width = extents_[2] - extents_[0], height = extents_[3] - extents_[1];
  // Chooses the outline cell so that the longer side spans about kOutlineCells cells: a side of 10
  // * kOutlineCells gives 10. Small sheets would divide to 0, so 1 is the minimum.
  const int cell = std::max(1, std::max(width / kOutlineCells, height / kOutlineCells));
  SheetPreview preview;
  if (!services.RenderSheetToMetafile(row_, extents_[0], extents_[1], cell, &preview)) return;
  const long n = static_cast<long>(preview.metafile.size());
  if (n <= 0 || n > kMaxPreviewBytes) return;
  preview_bytes_ = preview.metafile;
  Put(std::string(kPreviewKeyword) + " " + std::to_string(n) + "\n");
  // The count goes out again as four bytes, lowest first, whatever the machine's byte order: 1000
  // becomes E8 03 00 00. CircuitHeaderReader::ReadCount puts it together the same way.
  const unsigned char count[4] = {
      static_cast<unsigned char>(n & 0xFF), static_cast<unsigned char>((n >> 8) & 0xFF),
      static_cast<unsigned char>((n >> 16) & 0xFF), static_cast<unsigned char>((n >> 24) & 0xFF)};
  PutBytes(count, 4);
  PutBytes(preview.metafile.data(), n);
  Put(std::string(Text(names::kStrPreviewEndKeyword)) + "\n");
  // An empty or overlong outline is left out as a whole, markers included; the picture before it
  // remains valid.
  if (preview.outline.empty() || static_cast<int>(preview.outline.size()) > kMaxOutlineLines)
    return;
  Put(std::string(Text(names::kStrOutlineBeginMarker)) + "\n");
  for (const std::string& line : preview.outline) {
    // One file line each: a line end inside a recorded text would split it in two.
    std::string one = line;
    for (char& c : one)
      if (c == '\n' || c == '\r') c = ' ';
    Put(one + "\n");
  }
  Put(std::string(Text(names::kStrOutlineEndMarker)) + "\n");
}

void BodyWriter::WriteLayers() {
  SheetRow* row = GetSheetRow(row_);
  // A sheet without a layer block gets no layer lines at all, rather than lines with default
  // values.
  if (!row || !row->layers) return;
  const SheetLayerBlock& layers = *row->layers;
  for (int i = 0; i < kLayerCount; ++i) {
    Put(std::string(Text(names::kStrLayerNameKeyword)) + " " + std::to_string(i) + " " +
        OneLine(layers.names[static_cast<size_t>(i)].c_str()) + "\n");
  }
  char line[160];
  std::snprintf(line, sizeof line, "%s %d %d\n", Text(names::kStrLayerMaskKeyword),
                layers.show_mask, layers.edit_mask);
  Put(line);
  const auto& p = layers.pens;
  std::snprintf(line, sizeof line, kLayerPensWrite, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  Put(line);
}

// ---- Objects -------------------------------------------------------------------------------

bool BodyWriter::IsWrittenKind(KbObject* object) {
  // Tested first, so a line segment is left out even if it would also pass one of the tests below.
  if (IsLineSegmentObject(object)) return false;
  // Groups and drawn components are saved whatever their class hangs under: a group class
  // outside the framed symbols would otherwise lose every grouping on the first save.
  return IsFramedObject(object) || InheritsFrom(object, kb_class::kFramedSymbol) ||
         IsGroupObject(object) || IsDxfObject(object);
}

// A mark of 1 means selected. A connection object follows its owner: an unmarked port of a marked
// owner is written, while a marked port of an unmarked owner is written only for a snapshot.
bool BodyWriter::IsSelectedForWrite(KbObject* object) const {
  if (!selected_only_) return true;
  if (IsConnectionObject(object)) {
    KbObject* owner = kb::SlotObject(object, OwnerSlot());
    return (owner && owner->mark == 1) || (snapshot_ && object->mark == 1);
  }
  return object->mark == 1;
}

// The order of the object table becomes the order of the objects in the file, and so decides their
// numbers.
void BodyWriter::CollectCandidates() {
  for (int i = kFirstSheetObject; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (!object || object->sheet_row != row_ || !IsWrittenKind(object)) continue;
    if (IsSelectedForWrite(object)) candidates_.push_back(object);
  }
}

void BodyWriter::WriteObjectLine(KbObject* object) {
  const bool kb_sheet = GetSheetType() == kSheetKnowledgeBase;
  // On a knowledge-base sheet the object's own name stands in the class position and the instance
  // is "x". On other sheets the class is the first parent, with the object's own name used if it
  // has none.
  const char* class_name =
      kb_sheet ? object->name
               : (object->parent_count > 0 ? object->parents[0]->name : object->name);
  std::string instance = "x";
  // Drops the first four characters of longer names: "abcdefg" is written as "efg", while a name
  // of four characters or fewer stays whole.
  if (!kb_sheet) instance = std::strlen(object->name) > 4 ? object->name + 4 : object->name;
  std::int64_t x1 = object->box[0], y1 = object->box[1], x2 = object->box[2], y2 = object->box[3];
  if (kb_sheet) {
    const int scale = kb::ReadSlot<int>(object, ScaleSlot()).value_or(0);
    // Brings the box to a common size while its first corner stays in place. With x1 = 100, x2 =
    // 300 and scale 200, the half width is 100, (100 * 200 + 256) / 200 gives 101, and x2 becomes
    // 201. A missing or zero scale keeps the box and avoids a division by zero.
    if (scale >= 1) {
      const std::int64_t half_w = (x2 - x1) / 2, half_h = (y2 - y1) / 2;
      x2 = x1 + (half_w * 200 + 256) / scale;
      y2 = y1 + (half_h * 200 + 256) / scale;
    }
  }
  const int angle = kb::ReadSlot<int>(object, AngleSlot()).value_or(0);
  const int length = kb::ReadSlot<int>(object, LengthSlot()).value_or(0);
  // The check value wraps as the file's 32-bit numbers do.
  const std::uint32_t check =
      (static_cast<std::uint32_t>(x1) ^ static_cast<std::uint32_t>(y1)) * 5u + 3u;
  char line[600];
  // The last number is a check over the first corner only: for 100 and 60 the exclusive or is 88,
  // and 88 * 5 + 3 gives 443. It must be computed from the same x1 and y1 that are written here.
  std::snprintf(line, sizeof line, "%s %s %lld %lld %lld %lld %d %d %d\n", class_name,
                OneLine(instance.c_str()).c_str(), static_cast<long long>(x1),
                static_cast<long long>(y1), static_cast<long long>(x2), static_cast<long long>(y2),
                angle, length, static_cast<int>(check));
  Put(line);
}

void BodyWriter::WritePointLines(KbObject* port) {
  if (!IsConnectionObject(port) || !kb::SlotObject(port, WireSlot())) return;
  if (LineGeometryCount(port) < 2) return;
  // In a plain selection a wire's course is written only if the object at its far end is selected
  // as well; otherwise the link would have no second end in the file. A snapshot keeps it.
  if (selected_only_ && !snapshot_) {
    KbObject* peer = kb::SlotObject(port, PeerSlot());
    KbObject* peer_owner = peer ? kb::SlotObject(peer, OwnerSlot()) : nullptr;
    if (!peer_owner || peer_owner->mark != 1) return;
  }
  for (const LineSegment& s : ReadLineGeometry(port)) {
    // An all-zero segment ends the used part of the geometry, so the loop stops here instead of
    // skipping it.
    if (s.x1 == 0 && s.y1 == 0 && s.x2 == 0 && s.y2 == 0) break;
    char line[96];
    // The start is stored relative to the port box's first corner and the end relative to its
    // second. For a port box 40 40 44 44, a segment from 42 42 to 100 42 becomes 2 2 56 -2. The
    // subtraction is done in 64 bits.
    std::snprintf(
        line, sizeof line, "%lld %lld %lld %lld\n", static_cast<long long>(s.x1) - port->box[0],
        static_cast<long long>(s.y1) - port->box[1], static_cast<long long>(s.x2) - port->box[2],
        static_cast<long long>(s.y2) - port->box[3]);
    Put(line);
  }
}

int BodyWriter::GetSheetType() const {
  const SheetRow* row = GetSheetRow(row_);
  return row ? row->type : 0;
}

void BodyWriter::WriteKbPortObjects(KbObject* object, int owner_index) {
  char slot[64];
  const int cx = (object->box[0] + object->box[2]) / 2, cy = (object->box[1] + object->box[3]) / 2;
  // Port definitions are numbered from 1, and the first missing number ends the search, so ports
  // after a gap are not found.
  for (int k = 1;; ++k) {
    std::snprintf(slot, sizeof slot, Text(names::kStrPortDefinitionFormat), k);
    if (!HasSlot(object, slot, nullptr)) break;
    const int kind = kb::ReadFacet<int>(object, slot, Text(names::kStrPortKindFacet)).value_or(0);
    // The facets hold offsets from the centre of the object's box; a missing offset counts as 0
    // and leaves the port on the centre line.
    const int px = cx + kb::ReadFacet<int>(object, slot, Sym(names::kSymXFacet)).value_or(0);
    const int py = cy + kb::ReadFacet<int>(object, slot, Sym(names::kSymYFacet)).value_or(0);
    // A missing kind reads as 0 and, like any number not listed here, gets the general port class.
    const char* port_class = kind == 1   ? Sym(names::kSymHydraulicPoint)
                             : kind == 2 ? Sym(names::kSymElectricPoint)
                             : kind == 6 ? Sym(names::kSymPneumaticPoint)
                             : kind == 3 ? Text(names::kStrPortClassKind3)
                             : kind == 4 ? Text(names::kStrPortClassKind4)
                             : kind == 5 ? Text(names::kStrPortClassKind5)
                                         : Text(names::kStrPortClass);
    char line[300];
    std::snprintf(line, sizeof line, "%s x %d %d %d %d 0 0\n", port_class, px - kPortHalfBox,
                  py - kPortHalfBox, px + kPortHalfBox, py + kPortHalfBox);
    Put(line);
    if (static_cast<int>(written_.size()) >= kMaxFileObjects) {
      too_many_ = true;
      return;
    }
    // The line just written takes up a number in the file, so the list must grow with it. An owner
    // with index 7 and two ports gives them 8 and 9, and the next object gets 10. Loops over
    // written_ have to expect null.
    written_.push_back(nullptr);  // a port object of the file only
    kb_ports_.push_back({owner_index, k, static_cast<int>(written_.size()) - 1});
  }
}

void BodyWriter::WriteObject(KbObject* object) {
  // The object needs its number before its lines are written, because the ports and later objects
  // refer to it.
  if (!Take(object)) return;
  const int index = IndexOf(object);
  WriteObjectLine(object);
  WritePointLines(object);
  WriteSlotLines(object);
  // Written only when the target already has a number. If the text object comes later in the file,
  // its own " C " line below makes the connection instead.
  if (KbObject* target = kb::SlotObject(object, TextCompSlot());
      target && IndexOf(target) >= 0 && target != object) {
    Put(" T " + std::to_string(IndexOf(target)) + "\n");
  }
  if (IsTextObject(object)) {
    // Looks back through the objects already written for one that names this text as its
    // companion; the first match is enough.
    for (KbObject* other : written_) {
      if (other && other != object && kb::SlotObject(other, TextCompSlot()) == object) {
        Put(" C " + std::to_string(IndexOf(other)) + "\n");
        break;
      }
    }
  }
  if (IsGroupObject(object)) {
    // Only members that already have a number can be named, so the others get no line. A negative
    // count, which a slot without a list gives, runs no loop.
    const int members = GetSlotValueCount(object, MemberSlot());
    for (int m = 0; m < members; ++m) {
      KbObject* member = kb::ReadSlotElement<KbObject*>(object, MemberSlot(), m).value_or(nullptr);
      if (member && IndexOf(member) >= 0) Put(" G " + std::to_string(IndexOf(member)) + "\n");
    }
  }
  // Has to come after the object's own lines and before the next object, since WriteConnections
  // relies on the ports being numbered directly after their owner.
  if (GetSheetType() == kSheetKnowledgeBase) WriteKbPortObjects(object, index);
  for (const char* label : {Text(names::kStrLabelSlot1), Text(names::kStrLabelSlot2)}) {
    // Requires the slot on the object itself; a label text that is merely inherited gets no line.
    if (const char* text = kb::SlotText(object, label); text && FindOwnSlot(object, label) >= 0) {
      Put(std::string(" S ") + label + " S " + OneLine(text) + "\n");
    }
  }
  // The mark 4 is kept as a slot line only for parts owned by a CombiValve, because the object
  // line does not carry the mark.
  if (object->mark == 4) {
    KbObject* owner = kb::SlotObject(object, OwnerSlot());
    if (owner && InheritsFrom(owner, "CombiValve")) Put(std::string(" S ") + MarkSlot() + " I 4\n");
  }
}

// Runs when all objects have their numbers, so a frame can refer to objects written before or
// after it.
void BodyWriter::WriteDiagramLines() {
  for (KbObject* frame : written_) {
    if (!frame || !IsCadRectObject(frame) ||
        !InheritsFrom(frame, Text(names::kStrDiagramFrameKind)))
      continue;
    const int count = GetSlotValueCount(frame, DiagramCompSlot());
    for (int i = 0; i < count; ++i) {
      KbObject* listed =
          kb::ReadSlotElement<KbObject*>(frame, DiagramCompSlot(), i).value_or(nullptr);
      if (!listed) continue;
      // A listed object of the file is found by its index; one outside it by its full name.
      const int index = IndexOf(listed);
      // With frame 3, a listed object of number 5 named "abcdefg" gives "3 5 efg"; if it is not in
      // the file the line is "3 -1 abcdefg".
      const char* name =
          index >= 0 && std::strlen(listed->name) > 4 ? listed->name + 4 : listed->name;
      Put(std::to_string(IndexOf(frame)) + " " + std::to_string(index) + " " + name + "\n");
    }
  }
}

// ---- Connections ---------------------------------------------------------------------------

std::string BodyWriter::Reference(KbObject* object) const {
  // Plain files refer to objects by number. A snapshot uses names, shortened as in the object
  // line, since its links may lead to objects that have no number in it.
  if (!snapshot_) return std::to_string(IndexOf(object));
  return std::strlen(object->name) > 4 ? object->name + 4 : object->name;
}

void BodyWriter::WriteLink(KbObject* a, KbObject* b) {
  // The wire may be recorded at either end, so the second port is asked first and then the first.
  // With none, a fallback class keeps the link line complete.
  KbObject* wire = kb::SlotObject(b, WireSlot());
  if (!wire) wire = kb::SlotObject(a, WireSlot());
  const char* wire_class =
      wire && wire->parent_count > 0 ? wire->parents[0]->name : Text(names::kStrFallbackWireClass);
  Put(std::string(Text(names::kStrLinkKeyword)) + " " + wire_class + " " + Reference(a) + " " +
      Reference(b) + "\n");
  // These lines describe the wire and have to follow its link line directly, as they carry no
  // reference of their own to it.
  if (wire) WriteSlotLines(wire);
}

void BodyWriter::WritePortListLines(KbObject* owner) {
  const int count = GetSlotValueCount(owner, PortListSlot());
  char word[64];
  for (int place = 0; place < count; ++place) {
    KbObject* port = kb::ReadSlotElement<KbObject*>(owner, PortListSlot(), place).value_or(nullptr);
    // Skipped ports do not shift the numbering: if the second of three is not in the file, the
    // lines carry the numbers 1 and 3, and each port keeps its place in the list.
    if (!port || IndexOf(port) < 0) continue;
    std::snprintf(word, sizeof word, Text(names::kStrNumberedPortFormat),
                  static_cast<long>(place + 1));
    const char* port_class = port->parent_count > 0 ? port->parents[0]->name : port->name;
    Put(std::string(word) + " " + port_class + " " + Reference(owner) + " " + Reference(port) +
        "\n");
  }
}

void BodyWriter::WriteConnections() {
  for (KbObject* object : written_) {
    if (!object) continue;
    const int j = IndexOf(object);
    // The peer slot holds one port or a list of them.
    const int listed = GetSlotValueCount(object, PeerSlot());
    // A negative count means the slot holds no list, so its single value counts as one peer if it
    // is set.
    const int peers = listed < 0 ? (kb::SlotObject(object, PeerSlot()) ? 1 : 0) : listed;
    for (int p = 0; p < peers; ++p) {
      KbObject* peer =
          listed < 0 ? kb::SlotObject(object, PeerSlot())
                     : kb::ReadSlotElement<KbObject*>(object, PeerSlot(), p).value_or(nullptr);
      if (!peer) continue;
      // Both ends name each other, so the link is written from one side only. For ports 4 and 9 it
      // is written at 4, where 9 > 4, and not at 9. A peer outside the file has index -1 and drops
      // out. Snapshots compare names instead.
      if (!snapshot_) {
        if (IndexOf(peer) > j) WriteLink(object, peer);
      } else if (IndexOf(peer) < 0 || std::strcmp(object->name, peer->name) < 0) {
        // A peer outside the snapshot is named; a link inside it is written once.
        if (peer->sheet_row == row_) WriteLink(object, peer);
      }
    }
    WritePortListLines(object);
    for (const KbPortObject& port : kb_ports_) {
      if (port.owner_index != j) continue;
      char word[64];
      std::snprintf(word, sizeof word, Text(names::kStrNumberedPortFormat),
                    static_cast<long>(port.place));
      // The port's own index (owner j, place k: j + k).
      Put(std::string(word) + " x " + std::to_string(j) + " " + std::to_string(port.index) + "\n");
    }
  }
}

// ---- Function diagrams and symbol blocks -----------------------------------------------------

void BodyWriter::WriteDiagrams() {
  // The begin and end lines are written even when there are no diagrams, so the section is present
  // in each completed body. The position in diagram_owners_ is the number written after DSD.
  Put(std::string(kDiagramsBegin) + "\n");
  for (size_t n = 0; n < diagram_owners_.size(); ++n) {
    KbObject* owner = diagram_owners_[n];
    Put("DSD " + std::to_string(n) + "\n");
    const int count = GetSlotValueCount(owner, DiagramLinesSlot());
    for (int i = 0; i < count; ++i) {
      const char* text = kb::PointerOf<const char>(GetSlotListValue(owner, DiagramLinesSlot(), i));
      std::string line = text ? text : "";
      line += "\n";
      // Empty lines are lines too: write them byte by byte, not as an empty text.
      if (line.size() == 1) {
        PutBytes(line.data(), 1);
      } else {
        Put(std::move(line));
      }
    }
  }
  Put(std::string(kDiagramsEnd) + "\n");
}

// Each line starts with a number for the form of the primitive, followed by its fields in a fixed
// order. The type field decides the cast, so it must match the record it stands in; unknown types
// write nothing.
void BodyWriter::WritePrimitive(const DxfPrimitive* p) {
  char line[200];
  switch (p->type) {
    case kDxfPrimitiveLine: {
      auto* r = static_cast<const DxfLinePrimitive*>(p);
      std::snprintf(line, sizeof line, "1 %d %d %d %d\n", r->x1, r->y1, r->x2, r->y2);
      break;
    }
    case kDxfPrimitiveStyledLine: {
      auto* r = static_cast<const DxfStyledLinePrimitive*>(p);
      std::snprintf(line, sizeof line, "2 %d %d %d %d %d %d %d\n", r->x1, r->y1, r->x2, r->y2,
                    r->width, r->colour, r->style);
      break;
    }
    case kDxfPrimitiveCircle:
    case kDxfPrimitiveDot: {
      // Circles and dots share one line form.
      auto* r = static_cast<const DxfCirclePrimitive*>(p);
      // The type itself is written first, as it is the only thing that tells the two apart in the
      // file.
      std::snprintf(line, sizeof line, "%d %d %d %d %d %d\n", p->type, r->cx, r->cy, r->radius,
                    r->colour, r->style);
      break;
    }
    case kDxfPrimitiveArc: {
      auto* r = static_cast<const DxfArcPrimitive*>(p);
      std::snprintf(line, sizeof line, "4 %d %d %d %d %d %d %d %d\n", r->cx, r->cy, r->radius,
                    r->start, r->end, r->width, r->colour, r->style);
      break;
    }
    case kDxfPrimitiveSolid: {
      auto* r = static_cast<const DxfSolidPrimitive*>(p);
      std::snprintf(line, sizeof line, "5 %d %d %d %d %d %d %d %d %d\n", r->x1, r->y1, r->x2, r->y2,
                    r->x3, r->y3, r->x4, r->y4, r->colour);
      break;
    }
    case kDxfPrimitiveText: {
      auto* r = static_cast<const DxfTextPrimitive*>(p);
      if (!r->text || !r->text[0]) return;  // an empty text is not written
      std::snprintf(line, sizeof line, "7 %d %d %d %d %d %d %d ", r->x, r->y, r->height,
                    r->h_justify, r->v_align, r->colour, r->rotation);
      // The text comes last because it may contain spaces: everything after the seven numbers
      // belongs to it.
      Put(std::string(line) + OneLine(r->text) + "\n");
      return;
    }
    default:
      return;
  }
  Put(line);
}

void BodyWriter::WriteSymbolBlocks() {
  Put(std::string(kSymbolsBegin) + "\n");
  char line[64];
  // A drawing's position in the list is its number in the block heading, so the list must not be
  // reordered once numbers have been given out. The end keyword follows once, after the last
  // block.
  for (size_t n = 0; n < drawings_.size(); ++n) {
    std::snprintf(line, sizeof line, Text(names::kStrSymbolBlockFormat), static_cast<long>(n));
    Put(std::string(line) + "\n");
    for (const DxfPrimitive* p = drawings_[n]; p; p = p->next) WritePrimitive(p);
  }
  Put(std::string(Text(names::kStrSymbolEndKeyword)) + "\n");
}

// ---- The whole body -------------------------------------------------------------------------

int BodyWriter::Write(const char* path, int full) {
  CircuitFileServices& services = GetCircuitFileServices();
  const int count = services.CountSheetObjects(row_);
  // Refuses an oversized sheet before anything is written or any state is changed.
  // kObjectTableReserve leaves room above the counted objects; the limit is still checked while
  // writing, as port objects take numbers too.
  if (count + kObjectTableReserve > kMaxFileObjects) {
    services.ShowMessage(kMessageTooManyObjects, row_);
    return 0;
  }
  WriterStateGuard guard(row_);
  // Clears an error left by an earlier write, so that LineWriteFailed() below speaks only for this
  // one.
  ClearLineWriteError();
  SetCompressingFlag(false);
  // Must precede WriteSheetPart, whose class list is made from the candidates.
  CollectCandidates();
  if (full) {
    WriteSheetPart();
    guard.ScaleForPreview();
    StartStream();
    WritePreview();
    // Puts the zoom and the lock back as soon as the picture is done, instead of leaving them
    // changed for the rest of the write.
    guard.RestoreScale();
    WriteLayers();
  } else {
    StartStream();
  }
  guard.ShowStatus();
  for (KbObject* object : candidates_) {
    if (too_many_ || failed_) break;
    WriteObject(object);
  }
  if (too_many_) {
    services.ShowMessage(kMessageTooManyObjects, row_);
    return 0;
  }
  WriteDiagramLines();
  Put(std::string(Text(names::kStrEndOfObjectsLine)) + "\n");
  WriteConnections();
  if (too_many_) {
    services.ShowMessage(kMessageTooManyObjects, row_);
    return 0;
  }
  Put(std::string(Text(names::kStrEndOfConnections)) + "\n");
  WriteDiagrams();
  WriteSymbolBlocks();
  // The flag is on only if StartStream began a stream. Finishing writes out what the compressor
  // still holds, so it has to come after the last section.
  if (GetCircuitLineIo().compressing) {
    if (CompressToFile(nullptr, 0, stream_, kStreamFinish) < 0) failed_ = true;
    SetCompressingFlag(false);
  }
  // Only now is the stream complete; called earlier, it would keep the guard from dropping a
  // half-written one.
  guard.Finished();
  // Data may still sit in the stdio buffer, so the flush brings out errors such as a full disk
  // before success is reported.
  if (std::fflush(stream_) != 0) failed_ = true;
  if (failed_ || LineWriteFailed()) return 0;
  if (full) {
    DeferredLibraryRefresh& refresh = LibraryRefreshState();
    if (refresh.defer) {
      // The save tells the library once the file is in place.
      refresh.due = true;
      // Copied out because the writer and its preview bytes are gone when the deferred refresh
      // takes place.
      refresh.preview = preview_bytes_;
    } else {
      services.RefreshLibraryEntry(path ? path : "", preview_bytes_);
    }
  }
  return 1;
}

}  // namespace circuit_file

// Returns 1 when the whole body was written and 0 otherwise, including when memory runs out, so
// those exceptions do not reach the caller. The stream stays open in either case, and after a 0 it
// may already hold part of a body.
int WriteCircuitFileBody(int sheet_row, std::FILE** stream, const char* path, int selected_only,
                         int snapshot, int full) {
  if (!stream || !*stream) return 0;
  try {
    circuit_file::BodyWriter writer(sheet_row, *stream, selected_only != 0, snapshot != 0);
    return writer.Write(path, full);
  } catch (const std::bad_alloc&) {
    return 0;
  } catch (const OutOfMemory&) {
    return 0;
  }
}
