// Storing one finished entity of the DXF reader.
#include "quillon/dxf_numbers.h"
#include "quillon/dxf_reader_state.h"
#include "quillon/dxf_text.h"

namespace quillon {

namespace {

// Vertex flags are bits and combine: 128 alone marks a face record, while 192 (128 + 64) is a mesh
// vertex with a position.
constexpr int kVertexFlagCurveFit = 16;
constexpr int kVertexFlagMeshVertex = 64;
constexpr int kVertexFlagFace = 128;
constexpr int kPolylineClosed = 1;
constexpr int kPolylinePolyface = 64;

// The kinds for which Store replaces line style 1 with the layer's; texts, solids and insertions
// keep the style they were read with.
bool TakesLayerStyle(int code) {
  return code == kDxfLine || code == kDxfCircle || code == kDxfArc || code == kDxfPolyline;
}

}  // namespace

// Returns true on every path: a vertex that is out of place, curve-fitted or past a cap is dropped
// without failing the drawing.
bool DxfEntityStore::StoreVertex(const PendingEntity& p) {
  // Only a VERTEX between a POLYLINE and its SEQEND belongs to it.
  if (!open_polyline_) return true;
  const int flags = p.ints[0];
  if (flags & kVertexFlagCurveFit) return true;
  // Stops one short of the cap. If the cap were 100, 99 points are kept; StoreSeqend accepts them
  // open (99 + 1) but refuses them once a closing point makes 100.
  if (static_cast<int>(vx_.size()) >= kMaxPolylineVertices - 1) return true;
  const bool face = (flags & kVertexFlagFace) && !(flags & kVertexFlagMeshVertex);
  if (face) {
    // A face record means something only under a polyface mesh.
    if (!(open_polyline_->flags70 & kPolylinePolyface)) return true;
    if (static_cast<int>(faces_[0].size()) >= kMaxPolylineFaces) return true;
    // One face adds one value to each of the four arrays, so they stay equally long and index i
    // across them is one face. That is why the size of faces_[0] can stand for all four.
    for (int k = 0; k < 4; ++k) faces_[k].push_back(p.ints[1 + k]);
    return true;
  }
  vx_.push_back(p.x[0]);
  vy_.push_back(p.y[0]);
  vbulge_.push_back(p.value[2]);
  return true;
}

bool DxfEntityStore::StoreSeqend() {
  DxfEntity* polyline = open_polyline_;
  // Cleared before any return, so a refused polyline is not left open and a second SEQEND finds
  // nothing to do.
  open_polyline_ = nullptr;
  if (!polyline) return true;
  // A closed polyline gets its first point again at the end, so code that walks point_count points
  // also covers the closing side. The three arrays must grow together.
  if ((polyline->flags70 & kPolylineClosed) && !vx_.empty()) {
    vx_.push_back(vx_[0]);
    vy_.push_back(vy_[0]);
    vbulge_.push_back(vbulge_[0]);
  }
  if (static_cast<int>(vx_.size()) + 1 > kMaxPolylineVertices) return false;
  DxfPolylineData& data = table_.NewPolylineData();
  data.x = vx_;
  data.y = vy_;
  data.bulge = vbulge_;
  if (polyline->flags70 & kPolylinePolyface) {
    for (int k = 0; k < 4; ++k) data.faces[k] = faces_[k];
  }
  polyline->polyline = &data;
  polyline->point_count = static_cast<int>(vx_.size());
  return true;
}

void DxfEntityStore::StoreText(const PendingEntity& p, DxfEntity& e) {
  e.flags70 = p.ints[0];
  e.justify72 = p.ints[2];
  e.align73 = p.ints[3];
  e.x[0] = p.x[0];
  e.y[0] = p.y[0];
  // With both codes 0 the first point places the text. Otherwise y comes from the second point,
  // and x depends on justify72: 3 and 5 take the middle (10 and 30 give 20), 4 and values below 3
  // take the second x, and above 5 the first x stays.
  if (e.justify72 != 0 || e.align73 != 0) {
    if (e.justify72 == 3 || e.justify72 == 5) {
      e.x[0] = (p.x[0] + p.x[1]) / 2;
    } else if (e.justify72 < 3 || e.justify72 == 4) {
      e.x[0] = p.x[1];
    }
    e.y[0] = p.y[1];
  }
  e.point_count = 1;
  e.angle[0] = p.angle[0];
  e.value[0] = p.value[0];
  std::string text = p.text;
  ConvertDxfText(text, options_.characters);
  e.text = table_.StoreText(text);
}

bool DxfEntityStore::OpenHeader(const PendingEntity& p) {
  // The header's base point, in whole units, is taken off every coordinate of its contents;
  // one that does not fit an int marks a damaged drawing.
  if (!FitsInt(p.x[0]) || !FitsInt(p.y[0])) return false;
  // The offsets change only when OpenEntry accepts the name; otherwise the earlier ones stay in
  // force. Truncation goes toward zero, so -12.7 gives -12.
  if (table_.OpenEntry(table_.Intern(p.name))) {
    offset_x = TruncateToInt(p.x[0]);
    offset_y = TruncateToInt(p.y[0]);
  }
  return true;
}

// False comes from just two cases: a polyline too long at its SEQEND, or a header base point that
// does not fit an int. Vertex, seqend and end records return before AppendEntity, so they never
// become entities themselves.
bool DxfEntityStore::Store(const PendingEntity& p) {
  switch (p.code) {
    case kDxfNone:
      return true;
    case kDxfVertex:
      return StoreVertex(p);
    case kDxfSeqend:
      return StoreSeqend();
    case kDxfEnd:
      open_polyline_ = nullptr;
      // Without this reset, entities after the block would still be shifted by its base point.
      offset_x = 0;
      offset_y = 0;
      return true;
    default:
      break;
  }
  // Any other entity ends an unfinished polyline. Its collected points are then never attached,
  // and the pointer is never used after another entity has been appended.
  open_polyline_ = nullptr;
  DxfEntity& e = table_.AppendEntity();
  e.code = static_cast<std::uint8_t>(p.code);
  e.paper_space = (p.ints[7] & 1) != 0;
  e.layer = table_.Intern(p.layer);
  e.colour = p.colour;
  e.line_style = static_cast<std::uint8_t>(p.line_style);
  switch (p.code) {
    case kDxfText:
    case kDxfAttrib:
    case kDxfAttdef:
      StoreText(p, e);
      break;
    case kDxfLine:
      e.point_count = 2;
      e.x[0] = p.x[0], e.y[0] = p.y[0], e.x[1] = p.x[1], e.y[1] = p.y[1];
      break;
    case kDxfCircle:
    case kDxfArc:
      e.point_count = 1;
      e.x[0] = p.x[0], e.y[0] = p.y[0];
      e.value[0] = p.value[0];
      e.angle[0] = p.code == kDxfCircle ? 0.0 : p.angle[0];
      e.angle[1] = p.code == kDxfCircle ? 360.0 : p.angle[1];
      break;
    case kDxfPolyline:
      e.flags70 = p.ints[0];
      e.value[0] = p.value[0];
      // The buffers are shared by all polylines, so leftovers of one that had no SEQEND must go
      // first.
      vx_.clear(), vy_.clear(), vbulge_.clear();
      for (auto& f : faces_) f.clear();
      open_polyline_ = &e;
      break;
    case kDxfSolid: {
      e.point_count = 4;
      // SOLID corners are stored crosswise, so the last two are swapped to run round the outline:
      // (0,0) (10,0) (0,5) (10,5) becomes (0,0) (10,0) (10,5) (0,5). A fourth corner at exactly
      // (0,0) keeps the order as read.
      const bool swap = !(p.x[3] == 0.0 && p.y[3] == 0.0);
      const int order[4] = {0, 1, swap ? 3 : 2, swap ? 2 : 3};
      for (int k = 0; k < 4; ++k) e.x[k] = p.x[order[k]], e.y[k] = p.y[order[k]];
      break;
    }
    case kDxfLayer:
      e.flags70 = p.ints[0];
      e.name = table_.Intern(p.name);
      table_.NoteLayer(e);
      break;
    case kDxfInsert:
      e.point_count = 1;
      e.mirrored = p.ints[5] < 0;
      e.x[0] = e.Mirrored() ? -p.x[0] : p.x[0];
      e.y[0] = p.y[0];
      e.angle[0] = p.angle[0];
      // A scale of 0 counts as 1, since it would otherwise flatten the block to nothing.
      e.value[0] = p.value[1] == 0.0 ? 1.0 : p.value[1];
      e.value[1] = p.value[2] == 0.0 ? 1.0 : p.value[2];
      e.name = table_.Intern(p.name);
      break;
    case kDxfHeader:
      if (!OpenHeader(p)) return false;
      break;
    default:
      break;
  }
  // The layer must already have been noted when this runs; if it is not found, the style stays 1.
  if (TakesLayerStyle(p.code) && e.line_style == 1) {
    if (const DxfEntity* layer = table_.FindLayer(e.layer)) e.line_style = layer->line_style;
  }
  return true;
}

}  // namespace quillon
