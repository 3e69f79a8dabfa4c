// Checks the block insertions of a drawing before anything is measured or delivered: a block
// that inserts itself, nesting past the depth limit, or a drawing whose insertions multiply it
// past the record limit would otherwise recurse for ever or exhaust the caller's memory.
#include <unordered_map>

#include "quillon/dxf_conversion.h"

namespace quillon {

namespace {

constexpr int kCurveRecords = 41;  // a circle approximated by lines

long EntityWeight(const DxfEntity& e) {
  switch (e.code) {
    case kDxfCircle:
    case kDxfArc:
      return kCurveRecords;
    case kDxfPolyline:
      return 1 + e.point_count +
             (e.polyline ? 4L * static_cast<long>(e.polyline->faces[0].size()) : 0);
    default:
      return 1;
  }
}

struct BlockFacts {
  bool in_progress = false;
  int height = 0;   // insertion levels below this block
  long weight = 0;  // records, saturated at the limit + 1
};

class InsertionChecker {
 public:
  InsertionChecker(const DxfBlockTable& table, const DxfLimits& limits)
      : table_(table), limits_(limits) {}

  DxfBuildResult Visit(const DxfBlockEntry& block, int depth) {
    if (depth > limits_.max_insert_depth) return DxfBuildResult::kTooDeep;
    BlockFacts& facts = facts_[&block];
    if (facts.in_progress) return DxfBuildResult::kTooDeep;
    facts.in_progress = true;
    int height = 0;
    long weight = 0;
    for (const DxfEntity* e = block.first; e; e = e->next) {
      if (e->paper_space) continue;
      weight = Saturate(weight + EntityWeight(*e));
      if (e->code != kDxfInsert) continue;
      const DxfBlockEntry* child = table_.FindBlock(e->name);
      if (!child) continue;
      const auto known = facts_.find(child);
      if (known == facts_.end() || known->second.in_progress) {
        const DxfBuildResult result = Visit(*child, depth + 1);
        if (result != DxfBuildResult::kBuilt) return result;
      }
      const BlockFacts& child_facts = facts_[child];
      if (depth + 1 + child_facts.height > limits_.max_insert_depth)
        return DxfBuildResult::kTooDeep;
      height = std::max(height, child_facts.height + 1);
      weight = Saturate(weight + child_facts.weight);
    }
    BlockFacts& done = facts_[&block];
    done.in_progress = false;
    done.height = height;
    done.weight = weight;
    return weight > limits_.max_expanded_records ? DxfBuildResult::kTooLarge
                                                 : DxfBuildResult::kBuilt;
  }

 private:
  long Saturate(long value) const {
    return value > limits_.max_expanded_records ? limits_.max_expanded_records + 1 : value;
  }

  const DxfBlockTable& table_;
  const DxfLimits& limits_;
  std::unordered_map<const DxfBlockEntry*, BlockFacts> facts_;
};

}  // namespace

DxfBuildResult CheckDxfInsertions(const DxfBlockTable& table, const DxfBlockEntry& root,
                                  const DxfLimits& limits) {
  InsertionChecker checker(table, limits);
  return checker.Visit(root, 0);
}

}  // namespace quillon
