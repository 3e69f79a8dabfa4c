// libvaldris as an outside caller sees it: loaded by path, its text exports found by name,
// its tables filled by the load entry, and a language file read from the start folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dynamic_library.h"
#include "tests/valdris/texts/texts_fixture.h"

namespace {

using GetTextFn = const char* (*)(int);
using GetLispFn = int (*)(int, char*);
using InitLangFn = int (*)(int);

// Calls the library only through pointers looked up by name, as a program that loads it at run
// time would.
class LibraryExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = platform::DynamicLibrary::Open(VALDRIS_LIBRARY_PATH);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test calls through a
    // null pointer.
    ASSERT_TRUE(library_.is_open()) << library_.error();
    get_message_ = library_.Symbol<GetTextFn>("DLLGetMessageText");
    get_resource_ = library_.Symbol<GetTextFn>("DLLGetRscText");
    get_lisp_ = library_.Symbol<GetLispFn>("DLLGetLispMsgTxt");
    init_lang_ = library_.Symbol<InitLangFn>("DLLInitLang");
    ASSERT_TRUE(get_message_ && get_resource_ && get_lisp_ && init_lang_);
  }

  // The pointers below lead into this library, so it is held as a member for the whole test.
  platform::DynamicLibrary library_;
  GetTextFn get_message_ = nullptr;
  GetTextFn get_resource_ = nullptr;
  GetLispFn get_lisp_ = nullptr;
  InitLangFn init_lang_ = nullptr;
};

TEST_F(LibraryExportsTest, EveryTextExportIsThere) {
  for (const char* name :
       {"DLLGetMessageText", "DLLGetRscText", "DLLGetLispMsgTxt", "DLLInitLang", "DLLDecryptStr3"})
    EXPECT_NE(library_.RawSymbol(name), nullptr) << name;
  // Internal helpers stay hidden.
  EXPECT_EQ(library_.RawSymbol("InitTextTables"), nullptr);
  // The mangled name of a C++ function InitTextTables() without parameters; 14 is the length of
  // the name. Looking up the plain name alone would not notice an export with C++ linkage.
  EXPECT_EQ(library_.RawSymbol("_Z14InitTextTablesv"), nullptr);
}

TEST_F(LibraryExportsTest, TheLoadEntryFilledTheTables) {
  // Nothing but symbol lookups happens between opening the library and these calls, so what they
  // return was set up by loading it.
  EXPECT_STREQ(get_message_(96), "messagefile corrupted");
  EXPECT_STREQ(get_resource_(338), "messagefile corrupted");
  char text[256];
  EXPECT_EQ(get_lisp_(0, text),
            static_cast<int>(std::strlen("The model library has been loaded.")));
  EXPECT_STREQ(text, "The model library has been loaded.");
  // The built-in messages are numbered 0 to 25, so 26 is the first number without one.
  EXPECT_EQ(get_lisp_(26, text), -1);
}

TEST_F(LibraryExportsTest, TheGermanFileIsReadFromTheBinFolderBesideTheCurrentFolder) {
  const auto scratch =
      std::filesystem::temp_directory_path() / ("valdris_library_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left; copy_file would fail on an
  // existing target.
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "bin");
  std::filesystem::create_directories(scratch / "work");
  std::filesystem::copy_file(LANG_BIN_DIR "/lang049.bin", scratch / "bin" / "lang049.bin");
  {
    // The guard lives in a block of its own so that the old current folder is back before
    // remove_all deletes the one it entered.
    texts_test::CurrentFolderGuard here(scratch / "work");
    EXPECT_EQ(init_lang_(49), 1);
  }
  std::filesystem::remove_all(scratch);

  // The files are already deleted here, so the texts must come from the tables in memory.
  EXPECT_STREQ(get_message_(371),
               "Die Wissensbasis konnte nicht angelegt werden. Kestrane wird beendet.");
  // The file's texts are single bytes per character: E4 is ä and FC is ü. The bar stays a bar in a
  // message, while resource text 300 below has to contain a real line break.
  EXPECT_STREQ(get_message_(3),
               "Die Schaltung enth\xE4lt offene Anschl\xFCsse.|Trotzdem fortfahren?");
  EXPECT_STREQ(get_resource_(5), "Hochformat");
  EXPECT_NE(std::strchr(get_resource_(300), '\n'), nullptr);
  EXPECT_STREQ(get_message_(96), "messagefile corrupted");
}

}  // namespace
