// ReadCircuitFileBody: the body is read whole into an image and checked; only a sound file
// reaches the sheet, so a refused read leaves sheet, selection and store as they were.
#include "kb/circuit_host.h"
#include "kb/groups.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_image.h"
#include "sheets/circuit_file_services.h"
#include "sheets/circuit_lines.h"
#include "sheets/sheet_table.h"

namespace {
CircuitReadFailure g_last_failure = CircuitReadFailure::kReadOk;
const char* g_file_being_read = nullptr;

// Every return ends the line layer's reading, so a caller that goes on in the same file
// (the next entry of the entry file) starts at the right byte with an empty buffer.
struct EndReadingGuard {
  ~EndReadingGuard() { ReadCircuitStream(nullptr, 0, nullptr, 0); }
};

int Refuse(CircuitReadFailure failure, int row) {
  g_last_failure = failure;
  CircuitFileServices& services = GetCircuitFileServices();
  if (failure == CircuitReadFailure::kTooManyObjects) {
    services.ShowMessage(kMessageTooManyObjects, row);
  } else if (ReaderReportsFailure(failure)) {
    const char* name = g_file_being_read ? g_file_being_read : GetSheetName(row);
    services.ReportDamagedFile(name ? name : "");
  }
  GetCircuitHost().ShowStatusText(0);
  return 0;
}
}  // namespace

CircuitReadFailure LastCircuitReadFailure() { return g_last_failure; }

CircuitFileBeingRead::CircuitFileBeingRead(const char* path) : previous_(g_file_being_read) {
  g_file_being_read = path;
}

CircuitFileBeingRead::~CircuitFileBeingRead() { g_file_being_read = previous_; }

bool ReaderReportsFailure(CircuitReadFailure failure) {
  return failure != CircuitReadFailure::kReadOk && failure != CircuitReadFailure::kUnknownClass &&
         failure != CircuitReadFailure::kOutOfMemory &&
         failure != CircuitReadFailure::kTooManyObjects;
}

int ReadCircuitFileBody(int sheet_row, std::FILE* stream, int insert, int keep_names,
                        int insertion_number) {
  using namespace circuit_file;
  EndReadingGuard end_reading;
  if (!stream) return Refuse(CircuitReadFailure::kNoData, sheet_row);
  TouchSheet(sheet_row);
  GetCircuitHost().ShowStatusText(kStatusReadingCircuit);
  const ReadRequest request{sheet_row, insert != 0, keep_names != 0,
                            keep_names == kKeepFreeNames, insertion_number};
  CircuitImage image;
  try {
    if (CircuitReadFailure f = ParseCircuitBody(stream, request, &image);
        f != CircuitReadFailure::kReadOk)
      return Refuse(f, sheet_row);
  } catch (const std::bad_alloc&) {
    return Refuse(CircuitReadFailure::kOutOfMemory, sheet_row);
  }
  if (CircuitReadFailure f = CheckCircuitImage(request, image); f != CircuitReadFailure::kReadOk)
    return Refuse(f, sheet_row);
  if (CircuitReadFailure f = ApplyCircuitImage(request, image); f != CircuitReadFailure::kReadOk)
    return Refuse(f, sheet_row);
  UpdateGroupBounds(sheet_row, 1);
  CircuitFileServices& services = GetCircuitFileServices();
  services.UpdateConnections(sheet_row, true);
  services.RefreshSheetDesignations(sheet_row);
  GetCircuitHost().ShowStatusText(0);
  g_last_failure = CircuitReadFailure::kReadOk;
  return 1;
}
