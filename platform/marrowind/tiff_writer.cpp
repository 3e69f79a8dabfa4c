// TIFF writing over libtiff: 8-bit RGB, inch units, the rows per strip the caller gives,
// LZW-compressed (deflate through libdeflate refuses row-by-row writing). Errors of libtiff are
// kept quiet; every call reports by its result.
#include <cstdint>

#include <tiffio.h>

#include "platform/marrowind/marrowind.h"

#define MARROWIND_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
void Quiet(const char*, const char*, va_list) {}
}  // namespace

MARROWIND_EXPORT void* OpenTIFF(const char* path, int width, int rows_per_strip, int one) {
  (void)one;
  if (path == nullptr || width < 1 || rows_per_strip < 1) return nullptr;
  TIFFSetErrorHandler(Quiet);
  TIFFSetWarningHandler(Quiet);
  // "w8": a big TIFF only when asked; a classic one holds up to 4 GB.
  TIFF* tiff = TIFFOpen(path, "w");
  if (tiff == nullptr) return nullptr;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(rows_per_strip));
  TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  return tiff;
}

MARROWIND_EXPORT int SetTIFFResolution(void* tiff, double x_dpi, double y_dpi) {
  if (tiff == nullptr) return 0;
  TIFF* t = static_cast<TIFF*>(tiff);
  return TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(x_dpi)) == 1 &&
                 TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(y_dpi)) == 1
             ? 1
             : 0;
}

MARROWIND_EXPORT int SetTIFFDescription(void* tiff, const char* text) {
  if (tiff == nullptr || text == nullptr) return 0;
  return TIFFSetField(static_cast<TIFF*>(tiff), TIFFTAG_IMAGEDESCRIPTION, text) == 1 ? 1 : 0;
}

MARROWIND_EXPORT int WriteTIFFScanline(void* tiff, const unsigned char* row, int index) {
  if (tiff == nullptr || row == nullptr || index < 0) return 0;
  // libtiff takes a writable buffer but only reads it without compression in place.
  return TIFFWriteScanline(static_cast<TIFF*>(tiff), const_cast<unsigned char*>(row),
                           static_cast<std::uint32_t>(index), 0) == 1
             ? 1
             : 0;
}

MARROWIND_EXPORT int CloseTIFF(void* tiff) {
  if (tiff == nullptr) return 0;
  TIFF* t = static_cast<TIFF*>(tiff);
  const int flushed = TIFFFlush(t);
  TIFFClose(t);
  return flushed == 1 ? 1 : 0;
}
