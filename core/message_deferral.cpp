/*
 * Counts the open deferral scopes and queues the boxes requested meanwhile. The scope that brings
 * the count to zero empties the queue in order of arrival.
 */
#include "core/message_deferral.h"

#include <utility>
#include <vector>

namespace {

struct Deferral {
  int depth = 0;
  std::vector<std::function<void()>> pending;
};

Deferral& State() {
  static Deferral deferral;
  return deferral;
}

}  // namespace

ScopedMessageDeferral::ScopedMessageDeferral() { ++State().depth; }

ScopedMessageDeferral::ScopedMessageDeferral(std::function<void(std::function<void()>)> post)
    : post_(std::move(post)) {
  ++State().depth;
}

ScopedMessageDeferral::~ScopedMessageDeferral() {
  Deferral& d = State();
  if (--d.depth > 0) return;
  // A box shown here may defer again (a paint under it): take the list first.
  std::vector<std::function<void()>> pending;
  pending.swap(d.pending);
  for (auto& show : pending) {
    // Only the last scope to end gets here, so a post function given to an inner scope is not
    // used.
    if (post_) {
      post_(std::move(show));
    } else {
      show();
    }
  }
}

bool DeferMessage(std::function<void()> show) {
  Deferral& d = State();
  if (d.depth <= 0) return false;
  d.pending.push_back(std::move(show));
  return true;
}
