// Reading a circuit file whose lines the program enciphered, with the text library's cipher.
// Skipped while the built text library has no ciphers.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/dynamic_library.h"
#include "wendrel/cipher_binding.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_sheet.h"

namespace wendrel {
namespace {

class EncipheredFileTest : public wendrel_test::EditorTest {
 protected:
  void TearDown() override {
    unbindCipherLibrary();
    EditorTest::TearDown();
  }
};

TEST_F(EncipheredFileTest, EncipheredLinesAreDecipheredBeforeReading) {
#ifndef WENDREL_VALDRIS_PATH
  GTEST_SKIP() << "the text library is not built";
#else
  const std::string library_path = WENDREL_VALDRIS_PATH;
  const std::string folder = library_path.substr(0, library_path.rfind('/'));
  auto library = platform::DynamicLibrary::Open(library_path);
  using Cipher = char* (*)(char*);
  auto encipher = library.is_open() ? library.Symbol<Cipher>("DLLEncryptStr2") : nullptr;
  if (encipher == nullptr || !bindCipherLibrary(folder))
    GTEST_SKIP() << "the text library has no ciphers yet";

  InstallHost();
  auto* sheet = new DiagramSheet();
  appendChild(host_.root, sheet);
  sheet->setMaxSteps(33);
  std::string plain;
  ASSERT_TRUE(formatCircuitFile(&plain));
  // The program's enciphered files: every line enciphered, the first one included.
  std::istringstream lines(plain);
  std::string enciphered;
  for (std::string line; std::getline(lines, line);) {
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\n');
    buffer.push_back('\0');
    encipher(buffer.data());
    enciphered += buffer.data();
  }
  const std::string path = File("enciphered.ct");
  std::ofstream(path, std::ios::binary) << enciphered;
  ASSERT_FALSE(isPlainCircuitFile(path));
  sheet->setMaxSteps(20);
  ASSERT_EQ(readDiagramFile(editorState().current_sheet, path, false), 1);
  EXPECT_EQ(editorState().current_sheet->maxSteps(), 33);
#endif
}

// The text library itself may stay mapped once a test before this one loaded it, so the search
// is made for one that no folder holds.
TEST_F(EncipheredFileTest, WithoutTheLibraryOnlyPlainFilesRead) {
  EXPECT_FALSE(bindCipherLibraryNamed("valdris-absent", "/nonexistent-folder"));
  EXPECT_EQ(editorState().decipher, nullptr);
}

}  // namespace
}  // namespace wendrel
