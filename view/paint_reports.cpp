#include "view/paint_reports.h"

#include <set>
#include <vector>

#include "app/error_report.h"

namespace {

struct Reports {
  int depth = 0;
  std::vector<long> pending;
  std::set<long> shown;
};

Reports& State() {
  static Reports reports;
  return reports;
}

void Show(long code) {
  if (!State().shown.insert(code).second) return;
  ReportErrorCode(code, 'a', 'b');
}

}  // namespace

ScopedPaintReports::ScopedPaintReports() { ++State().depth; }

ScopedPaintReports::~ScopedPaintReports() {
  Reports& reports = State();
  if (--reports.depth > 0) return;
  std::vector<long> pending;
  pending.swap(reports.pending);
  for (long code : pending) Show(code);
}

void ReportPaintError(long code) {
  Reports& reports = State();
  if (reports.depth > 0) {
    reports.pending.push_back(code);
    return;
  }
  Show(code);
}

void ResetPaintReports() {
  State().pending.clear();
  State().shown.clear();
}
