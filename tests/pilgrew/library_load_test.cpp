// Both libraries loaded with dlopen, their exports called by name, as a program that only
// knows their files would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/dynamic_library.h"

TEST(LibraryLoad, PilgrewAndSaltiqueByName) {
  platform::DynamicLibrary pilgrew = platform::DynamicLibrary::Open(PILGREW_LIBRARY_PATH);
  ASSERT_TRUE(pilgrew.is_open()) << pilgrew.error();
  platform::DynamicLibrary saltique = platform::DynamicLibrary::Open(SALTIQUE_LIBRARY_PATH);
  ASSERT_TRUE(saltique.is_open()) << saltique.error();

  auto get_symbols = pilgrew.Symbol<const char* const* (*)(int*)>("DLLGetSymbols");
  auto get_str = pilgrew.Symbol<const char* (*)(int)>("DLLGetStr");
  auto init_sym = pilgrew.Symbol<int (*)(const char*)>("DLLInitSym");
  auto get_sym_text =
      pilgrew.Symbol<const char* (*)(const char*, const char*, int)>("DLLGetSymText");
  // The names are resolved at run time, so a missing export shows up only as a null pointer; stop
  // here rather than call through one.
  ASSERT_TRUE(get_symbols && get_str && init_sym && get_sym_text);
  int count = 0;
  const char* const* symbols = get_symbols(&count);
  EXPECT_EQ(count, 95);
  EXPECT_STREQ(get_str(0), symbols[0]);
  // 1733 is the first index past the string table.
  EXPECT_EQ(get_str(1733), nullptr);
  // The texts must be loaded before the look-up below; the result is the number of groups read.
  EXPECT_GT(init_sym(PILGREW_SYMTEXT_FILE), 0);
  const char* text = get_sym_text("Zylinder doppeltwirkend", nullptr, 1);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Double-acting cylinder");

  auto data_clear = saltique.Symbol<int (*)()>("DataClrStr");
  auto num_clear = saltique.Symbol<int (*)()>("NumClrStr");
  auto clear_message = saltique.Symbol<int (*)()>("DLLClearMessage");
  auto write_str = saltique.Symbol<int (*)(const char*)>("DataWriteStr");
  auto read_str = saltique.Symbol<int (*)(char*)>("DataReadStr");
  ASSERT_TRUE(data_clear && num_clear && clear_message && write_str && read_str);
  // The store's exchange file lies relative to the current folder: keep it in a folder of
  // this test's own.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("pilgrew_load_" + std::to_string(::getpid())) / "work";
  // Creates both levels, the one named after the process id and "work" inside it.
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  // Has to come before the first call into the store. From here on only EXPECT checks are used, so
  // a failure still reaches the lines that restore the folder.
  std::filesystem::current_path(folder);
  EXPECT_EQ(data_clear(), 0);
  EXPECT_EQ(num_clear(), 0);
  EXPECT_EQ(clear_message(), 1);
  // Six is the length of "Ventil" without its terminator.
  EXPECT_EQ(write_str("Ventil"), 6);
  char buffer[64] = {};
  // The call takes no buffer size, so the buffer must have room for the whole text and its
  // terminator.
  EXPECT_EQ(read_str(buffer), 6);
  EXPECT_STREQ(buffer, "Ventil");
  data_clear();
  // Step out of the folder before deleting it; the parent is removed so that the process's own
  // level goes too.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder.parent_path());
}
