#include "valdris/model_library/model_library.h"

#include "valdris/model_library/model_text_builder.h"
#include "valdris/valdris.h"

namespace {

// Zero at load, so DLLGetModStr hands out the empty text until the first build.
char g_model_text[kModelTextBufferSize];
bool g_model_text_built = false;

}  // namespace

void BuildModelLibraryText() {
  if (g_model_text_built) return;
  const std::size_t length = AssembleModelText(g_model_text, sizeof g_model_text,
                                               kModelTextFamilies, kModelTextFamilyCount);
  EnforceModelTextLimit(length);
  g_model_text_built = true;
}

extern "C" VALDRIS_EXPORT const char* DLLGetModStr(void) { return g_model_text; }
