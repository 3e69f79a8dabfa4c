// The quick scans of a DXF file, for its extents and for the entity kinds the converter leaves
// out, on arbitrary bytes: sizes finite and not negative, never a crash.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "view/dxf_import.h"
#include "view/dxf_import_survey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/fuzz_dxf_extents_" + std::to_string(::getpid()) + ".dxf";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  double width = -1, height = -1;
  ReadDxfExtents(path.c_str(), &width, &height);
  if (!std::isfinite(width) || !std::isfinite(height)) std::abort();
  const DxfDrawingSurvey survey = SurveyDxfDrawing(path.c_str());
  if (!std::isfinite(survey.width) || !std::isfinite(survey.height) || survey.width < 0 ||
      survey.height < 0)
    std::abort();
  if (survey.left_out.empty() != DxfLeftOutList(survey).empty()) std::abort();
  std::remove(path.c_str());
  return 0;
}
