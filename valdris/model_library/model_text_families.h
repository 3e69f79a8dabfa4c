#pragma once
// The model-library text as generated from data/model_library/: one entry per source file, in
// text order, each already in its stored form (Latin-1 bytes, every line ending with " \n").

#include <cstddef>

struct ModelTextFamily {
  const char* file_name;
  const char* text;
  std::size_t size;
  std::size_t line_count;
};

extern const ModelTextFamily kModelTextFamilies[];
extern const std::size_t kModelTextFamilyCount;
