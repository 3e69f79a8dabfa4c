// The gallery circuit the build writes (ct/gallery.ct) read back as the program reads it, on
// the program's own knowledge base (the base file's classes, no demo lines): every component
// keeps the name and the symbol the gallery gave it, so that the sheet draws what the
// gallery's lines draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/circuit_file.h"
#include "sheets/sheet_table.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "view/demo_sheet.h"

namespace {


// "OSV(name symbol STRING VALUE)" lines of the gallery's source: the symbol each component
// is given.
std::map<std::string, std::string> GallerySymbols() {
  std::map<std::string, std::string> symbols;
  std::ifstream in(KESTRANE_DEMO_DIR "/gallery_circuit.txt");
  const std::regex line(R"(OSV\((\S+) symbol (?:STRING|SYMBOL) (\S+)\))");
  std::string text;
  std::smatch match;
  while (std::getline(in, text))
    if (std::regex_match(text, match, line)) symbols[match[1]] = match[2];
  return symbols;
}

TEST(GalleryFile, EveryComponentKeepsItsNameAndSymbol) {
  kb::testing::FakeCircuitHost host;
  CircuitHost* previous = SetCircuitHost(&host);
  ASSERT_NE(InitKnowledgeBase(), nullptr);
  sheets::testing::FakeSheetWindows window;  // the sheet opens as number 1
  ResetSheetTable(&window);
  std::string error;
  ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_BASE_KB_LINES, 0, nullptr, &error)) << error;
  const int row = OpenSheet("gallery", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  ASSERT_EQ(row, 1);
  std::FILE* file = std::fopen(KESTRANE_GALLERY_FILE, "rb");
  ASSERT_NE(file, nullptr) << KESTRANE_GALLERY_FILE;
  int stamp[6];
  ASSERT_EQ(ReadCircuitFileHeader(
                file, stamp, names::StringTableText(names::kStrCircuitTypeWord), 0), 1);
  EXPECT_EQ(ReadCircuitFileBody(row, file, 0, 1, -1), 1)
      << static_cast<int>(LastCircuitReadFailure());
  std::fclose(file);

  const std::map<std::string, std::string> expected = GallerySymbols();
  ASSERT_GT(expected.size(), 10u);
  const char* symbol_slot = PredefinedSymbol(names::kSymSymbolName);
  for (const auto& [name, symbol] : expected) {
    // The program names a sheet's objects with the sheet's four-digit prefix.
    KbObject* object = FindObject(("0001" + name).c_str());
    ASSERT_NE(object, nullptr) << name << " not read back";
    EXPECT_EQ(object->sheet_row, row) << name;
    const char* read = kb::SlotText(object, symbol_slot);
    EXPECT_STREQ(read ? read : "", symbol.c_str()) << name;
  }
  ResetSheetTable();
  ShutdownKnowledgeBase();
  SetCircuitHost(previous);
}

}  // namespace
