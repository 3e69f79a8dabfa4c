#include "platform/qt/shape_stamps.h"

#include <utility>

namespace platform::qt {
namespace {

// About 8 MB of runs; past it the whole set starts afresh, as a new sheet would.
constexpr std::size_t kMaxRuns = std::size_t{1} << 20;

}  // namespace

const ShapeStamp& ShapeStamps::Add(const StampKey& key, ShapeStamp stamp) {
  if (runs_held_ + stamp.runs.size() > kMaxRuns) {
    stamps_.clear();
    runs_held_ = 0;
  }
  runs_held_ += stamp.runs.size();
  return stamps_.insert_or_assign(key, std::move(stamp)).first->second;
}

}  // namespace platform::qt
