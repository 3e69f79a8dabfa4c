/*
 * Runs a DXF conversion from option files to finished objects and turns its outcome into 0 or -1
 * plus a result text. ConvertDxf takes its steps in a fixed order and keeps the current one in
 * `stage`, from which the catch block picks the text. The exported C function gathers the caller's
 * function pointers and runs ConvertDxf with the default limits.
 */
#include "quillon/convert_dxf.h"

#include <cstring>
#include <new>

#include "platform/paths.h"
#include "quillon/dxf_reader.h"
#include "quillon/result_texts.h"

namespace quillon {

namespace {

// `message` needs room for the text and its ending zero, as no buffer size is passed; null just
// skips the copy.
int Finish(char* message, const char* text, int result) {
  if (message) std::memcpy(message, text, std::strlen(text) + 1);
  return result;
}

}  // namespace

// When no file matches in any case, the joined path is returned as it is and the reader meets the
// missing file.
std::string OptionFilePath(const std::string& option_dir, const char* file_name) {
  const std::string path = platform::JoinPath(platform::NormalizeSeparators(option_dir), file_name);
  if (auto found = platform::ResolveCaseInsensitive(path)) return *found;
  return path;
}

int ConvertDxf(int sheet, const char* dxf_path, unsigned flags, const char* option_dir,
               double scale, char* message, const DxfCallbacks& callbacks,
               const DxfLimits& limits) {
  // Everything below lives in this call: the tables go on every way out.
  int stage = 0;  // 0 options, 1 reading, 2 building
  try {
    // A folder of 114 characters, a separator, a 12-character file name and the ending zero make
    // exactly 128.
    if (!option_dir || std::strlen(option_dir) > kMaxOptionDirChars) {
      return Finish(message, kOptionFilesErrorText, -1);
    }
    DxfOptions options;
    const std::string dir(option_dir);
    if (!ReadDxfOptionFiles(options, OptionFilePath(dir, "dxfcolor.txt"),
                            OptionFilePath(dir, "dxfline.txt"),
                            OptionFilePath(dir, "dxfascii.txt"))) {
      return Finish(message, kOptionFilesErrorText, -1);
    }
    stage = 1;
    if (!dxf_path) return Finish(message, kReadErrorText, -1);
    DxfBlockTable table;
    if (ReadDxfFile(dxf_path, options, table) != DxfReadResult::kRead) {
      return Finish(message, kReadErrorText, -1);
    }
    stage = 2;
    // `strdup_fn` and `point_fn` may be null; only these two callbacks are required here.
    if (!callbacks.object_fn || !callbacks.alloc_fn) return Finish(message, kBuildErrorText, -1);
    // The conversion keeps references to `options` and `table`, so both must outlive it.
    DxfConversion conversion(options, table, callbacks, limits);
    const float narrowed = static_cast<float>(scale);
    if (BuildDxfObjects(conversion, sheet, narrowed, flags) != DxfBuildResult::kBuilt) {
      return Finish(message, kBuildErrorText, -1);
    }
    return Finish(message, kSuccessText, 0);
  } catch (...) {
    // Out of memory here, or an exception out of a caller's callback: the call fails with
    // the text of the step it was in.
    return Finish(message,
                  stage == 0   ? kOptionFilesErrorText
                  : stage == 1 ? kReadErrorText
                               : kBuildErrorText,
                  -1);
  }
}

}  // namespace quillon

extern "C" int DLLConvertDXF(int sheet, const char* dxf_path, unsigned flags,
                             const char* option_dir, double scale, char* message,
                             DxfObjectFn object_fn, DxfAllocFn alloc_fn, DxfStrdupFn strdup_fn,
                             DxfPointFn point_fn) {
  quillon::DxfCallbacks callbacks;
  callbacks.object_fn = object_fn;
  callbacks.alloc_fn = alloc_fn;
  callbacks.strdup_fn = strdup_fn;
  callbacks.point_fn = point_fn;
  return quillon::ConvertDxf(sheet, dxf_path, flags, option_dir, scale, message, callbacks);
}
