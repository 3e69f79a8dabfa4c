/*
 * Opens a small test module and the C library through DynamicLibrary and checks symbol lookup,
 * moving, closing and the error text. The last test covers FindLibraryBesideProgram, which turns a
 * loose library name into a path by searching folders.
 */
#include "platform/dynamic_library.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "tests/platform/temp_dir.h"

namespace {

using platform::DynamicLibrary;

TEST(DynamicLibraryTest, OpensCallsAndCloses) {
  DynamicLibrary library = DynamicLibrary::Open(PLATFORM_TEST_MODULE_PATH);
  ASSERT_TRUE(library.is_open()) << library.error();
  auto add = library.Symbol<int (*)(int, int)>("kestrane_test_add");
  ASSERT_NE(add, nullptr) << library.error();
  EXPECT_EQ(add(2, 3), 5);
  // For a variable the symbol is its address, hence the pointer type and the dereference.
  EXPECT_EQ(*library.Symbol<int*>("kestrane_test_value"), 42);

  // A failed lookup gives null and a message but leaves the library open, as the move below relies
  // on.
  EXPECT_EQ(library.Symbol<int (*)()>("no_such_function"), nullptr);
  EXPECT_NE(library.error().find("no_such_function"), std::string::npos) << library.error();

  // The move hands over the open library, so the source must read as closed and only one object is
  // left to close it.
  DynamicLibrary moved = std::move(library);
  EXPECT_FALSE(library.is_open());
  EXPECT_TRUE(moved.is_open());
  moved.Close();
  EXPECT_FALSE(moved.is_open());
  EXPECT_EQ(moved.Symbol<void*>("kestrane_test_value"), nullptr);
}

TEST(DynamicLibraryTest, MissingLibraryReportsWhy) {
  // The loader takes a name with a slash as a path and searches its folders for a bare one, so
  // both ways of failing are tried.
  for (const char* name : {"/nonexistent/libnothing.so", "libkestrane_missing_library.so"}) {
    DynamicLibrary library = DynamicLibrary::Open(name);
    EXPECT_FALSE(library.is_open());
    EXPECT_FALSE(library.error().empty()) << name;
  }
}

TEST(DynamicLibraryTest, BareNameOpensThroughTheLoader) {
  DynamicLibrary library = DynamicLibrary::Open("libc.so.6");
  ASSERT_TRUE(library.is_open()) << library.error();
  EXPECT_NE(library.Symbol<void*>("strlen"), nullptr);
}

TEST(DynamicLibraryTest, FindsLibrariesBesideTheProgramAndInGivenFolders) {
  // The test module is built next to this test program.
  const auto beside = platform::FindLibraryBesideProgram(PLATFORM_TEST_MODULE_NAME);
  ASSERT_TRUE(beside.has_value());
  EXPECT_EQ(*beside, PLATFORM_TEST_MODULE_PATH);
  EXPECT_EQ(platform::DirectoryName(*beside), platform::ProgramDirectory());

  platform_test::TempDir first, second;
  // The content is no library and the case differs from the name searched, so the search must go
  // by file name alone, ignore case and return the spelling on disk.
  platform_test::WriteBytes(second.File("Quillon.so"), "not really a library");
  platform_test::WriteBytes(first.File("libwendrel.so"), "");
  EXPECT_EQ(platform::FindLibraryBesideProgram("quillon", {first.path(), second.path()}),
            second.File("Quillon.so"));
  // A bare name also matches with "lib" before it and ".so" after it; the full file name below
  // works too.
  EXPECT_EQ(platform::FindLibraryBesideProgram("wendrel", {first.path(), second.path()}),
            first.File("libwendrel.so"));
  EXPECT_EQ(platform::FindLibraryBesideProgram("libwendrel.so", {first.path()}),
            first.File("libwendrel.so"));
  EXPECT_EQ(platform::FindLibraryBesideProgram("marrowind", {first.path()}), std::nullopt);
}

}  // namespace
