#pragma once
// The reader's pending entity: the slots that group codes fill until the next group 0 stores
// them (private to the reader's two source files).
#include <string>
#include <vector>

#include "quillon/dxf_options.h"
#include "quillon/dxf_table.h"

namespace quillon {

struct PendingEntity {
  int code = kDxfNone;
  double x[6] = {}, y[6] = {};
  double value[3] = {};
  double angle[4] = {};
  int ints[8] = {};  // groups 70..74, 230, 66, 67
  int colour = 0;
  int line_style = 1;
  std::string text, name, layer;  // these keep their values from one entity to the next

  void Reset();
};

class DxfEntityStore {
 public:
  DxfEntityStore(const DxfOptions& options, DxfBlockTable& table)
      : options_(options), table_(table) {}

  // Stores the finished pending entity; false when the drawing cannot be read on.
  bool Store(const PendingEntity& pending);

  int offset_x = 0;
  int offset_y = 0;

 private:
  bool StoreVertex(const PendingEntity& pending);
  bool StoreSeqend();
  void StoreText(const PendingEntity& pending, DxfEntity& entity);
  bool OpenHeader(const PendingEntity& pending);

  const DxfOptions& options_;
  DxfBlockTable& table_;
  // The POLYLINE between its header and SEQEND; VERTEX records go nowhere else.
  DxfEntity* open_polyline_ = nullptr;
  std::vector<double> vx_, vy_, vbulge_;
  std::vector<int> faces_[4];
};

}  // namespace quillon
