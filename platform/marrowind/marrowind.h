#pragma once
// The image library the program loads at run time (libmarrowind.so in the start folder's bin/):
// JPEG files turned into BMP file images, and TIFF files written scanline by scanline. The
// program binds these by name and frees the library after use; nothing here throws.

#include <cstddef>

extern "C" {

// The caller's allocator: a block of `bytes`, or null when there is no memory.
typedef void* (*MarrowindAllocate)(std::size_t bytes);

// Converts the JPEG file `source` into a 24-bit BMP file image allocated with `allocate` and
// stored in `*output` (also written to `target` when it is not null). Returns the image's
// length, 0 on failure or when `*cancel` was set (read once per row); a block already made is
// left in `*output` for the caller to free.
typedef int (*DLLConvertJPGFunction)(const char* source, const char* target, unsigned char** output,
                                     MarrowindAllocate allocate, const int* cancel);
int DLLConvertJPG(const char* source, const char* target, unsigned char** output,
                  MarrowindAllocate allocate, const int* cancel);

// A TIFF file of 8-bit RGB rows, `width` pixels wide, `rows_per_strip` rows a strip; `one` is
// always 1. Null when the file cannot be made.
typedef void* (*OpenTIFFFunction)(const char* path, int width, int rows_per_strip, int one);
void* OpenTIFF(const char* path, int width, int rows_per_strip, int one);
// Dots per inch across and down. 1 done, 0 failed.
typedef int (*SetTIFFResolutionFunction)(void* tiff, double x_dpi, double y_dpi);
int SetTIFFResolution(void* tiff, double x_dpi, double y_dpi);
// The image description. 1 done, 0 failed.
typedef int (*SetTIFFDescriptionFunction)(void* tiff, const char* text);
int SetTIFFDescription(void* tiff, const char* text);
// Row `index` (from 0, in order): width x 3 bytes, red, green, blue. 1 written, 0 failed.
typedef int (*WriteTIFFScanlineFunction)(void* tiff, const unsigned char* row, int index);
int WriteTIFFScanline(void* tiff, const unsigned char* row, int index);
// Flushes and closes the file: 1 when everything reached it, 0 when not (the file is closed
// either way and the handle is gone).
typedef int (*CloseTIFFFunction)(void* tiff);
int CloseTIFF(void* tiff);

}  // extern "C"

// A JPEG image with more pixels is refused before anything is allocated.
inline constexpr long long kMarrowindMaxPixels = 1LL << 26;
