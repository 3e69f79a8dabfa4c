#pragma once
// A message box must not open inside a paint: it repaints the windows under it, which enters
// the painter again. While a paint runs its internal error reports are collected and shown when
// the outermost paint returns; each code is shown once per process, so a report that every
// paint makes cannot turn into an endless row of boxes.

class ScopedPaintReports {
 public:
  ScopedPaintReports();
  ~ScopedPaintReports();
  ScopedPaintReports(const ScopedPaintReports&) = delete;
  ScopedPaintReports& operator=(const ScopedPaintReports&) = delete;
};

// Reports an internal error code of the painter (modules 'a', 'b').
void ReportPaintError(long code);
// Forgets which codes were shown (tests).
void ResetPaintReports();
