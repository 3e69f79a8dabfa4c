/*
 * Passes each painter error code on once, remembering the reported codes in a set until reset.
 */
#include "view/paint_reports.h"

#include <set>

#include "core/error_report.h"

namespace {

std::set<long>& Shown() {
  static std::set<long> shown;
  return shown;
}

}  // namespace

void ReportPaintError(long code) {
  if (!Shown().insert(code).second) return;
  ReportErrorCode(code, 'a', 'b');
}

void ResetPaintReports() { Shown().clear(); }
