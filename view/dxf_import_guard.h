#pragma once
// Keeps exceptions inside the DXF import's callbacks: the converter is C and must not be
// unwound. A shortage is noted and answered with the callback's failure value; ImportDxfFile
// raises it again once the converter has returned and the library is closed.
#include "core/out_of_memory.h"

void NoteDxfCallbackShortage();

template <typename Result, typename Operation>
Result GuardDxfCallback(Result failure, Operation&& operation) noexcept {
  try {
    return operation();
  } catch (const OutOfMemory&) {
    NoteDxfCallbackShortage();
  } catch (...) {
    // Anything else is a fault of ours; the import goes on without this object.
  }
  return failure;
}
