#pragma once
// One whole conversion, as the exported entry point runs it, with the limits open to tests.
#include <string>

#include "quillon/dxf_conversion.h"

namespace quillon {

// Longest option folder: each option path must fit the 128 characters the callers allow.
inline constexpr size_t kMaxOptionDirChars = 114;

// Returns 0 or -1 and copies the result text into `message` (when not null). Never throws.
int ConvertDxf(int sheet, const char* dxf_path, unsigned flags, const char* option_dir,
               double scale, char* message, const DxfCallbacks& callbacks,
               const DxfLimits& limits = {});

// The path of an option file in the option folder, found without regard to case.
std::string OptionFilePath(const std::string& option_dir, const char* file_name);

}  // namespace quillon
