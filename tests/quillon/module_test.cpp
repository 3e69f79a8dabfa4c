// The plug-in loads by path and converts through its one export.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "quillon/quillon.h"
#include "tests/quillon/conversion_harness.h"

namespace quillon::testing {
namespace {

// Loads the module with dlopen, looks up its export by name and runs one conversion through it
// with the callbacks defined here. CountObject takes over the record list of each delivered object
// and frees it node by node, which fits Allocate, whose memory comes from malloc. The callbacks
// are plain functions, so g_objects carries the count back to the test.
int g_objects = 0;
int CountObject(int, int, int, int, int, DxfPrimitive* list, const char*, int) {
  ++g_objects;
  while (list) {
    // The link lives in the node that is about to be freed, so it is read first.
    DxfPrimitive* next = list->next;
    std::free(list);
    list = next;
  }
  return 1;
}
void* Allocate(int bytes) { return std::malloc(bytes); }
char* Copy(const char* text) { return strdup(text); }

TEST(QuillonModule, LoadsByPathAndConverts) {
  void* handle = dlopen(QUILLON_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  using ConvertFn = decltype(&DLLConvertDXF);
  auto convert = reinterpret_cast<ConvertFn>(dlsym(handle, "DLLConvertDXF"));
  ASSERT_NE(convert, nullptr);
  EXPECT_EQ(
      dlsym(handle, "_ZN7quillon10ConvertDxfEiPKcjS1_dPcRKNS_12DxfCallbacksERKNS_9DxfLimitsE"),
      nullptr);  // nothing but the export is visible
  ConversionFolder folder;
  folder.WriteDefaultOptions();
  const std::string dxf =
      folder.Write("a.dxf", DxfDrawing("", "", "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"));
  char message[41];
  g_objects = 0;
  EXPECT_EQ(convert(1, dxf.c_str(), 0, folder.dir().string().c_str(), 4096.0, message, CountObject,
                    Allocate, Copy, nullptr),
            0);
  EXPECT_STREQ(message, "Datei erzeugt.\n");
  EXPECT_EQ(g_objects, 1);
  dlclose(handle);
}

}  // namespace
}  // namespace quillon::testing
