#pragma once
// A message box must not open inside a paint: it repaints the windows under it, which enters
// the painter again. While a paint runs, error reports and the out-of-memory message wait and
// show when the outermost paint returns; each of the painter's own codes is shown once per
// process, so a report that every paint makes cannot turn into an endless row of boxes.
#include "core/message_deferral.h"

class ScopedPaintReports {
 private:
  ScopedMessageDeferral deferral_;
};

// Reports an internal error code of the painter (modules 'a', 'b'), once per process.
void ReportPaintError(long code);
// Forgets which codes were shown (tests).
void ResetPaintReports();
