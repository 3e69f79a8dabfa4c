// The attribute dialog's picture: the library file named after a component's symbol, found
// anywhere below the symbol folder whatever the case of its name.
#include "app/library/symbol_file_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(SymbolFileLookupTest, FindsTheSymbolsFileBelowTheFolderCaseIgnored) {
  const fs::path sym =
      fs::temp_directory_path() / ("kestrane_symbol_lookup_" + std::to_string(getpid())) / "sym";
  fs::remove_all(sym.parent_path());
  fs::create_directories(sym / "pneumatik" / "ventile");
  fs::create_directories(sym / "elektrik");
  for (const fs::path& file :
       {sym / "pneumatik" / "ventile" / "Valve42.CT", sym / "elektrik" / "relay.ct",
        sym / "elektrik" / "relay.ct.bak", sym / "lamp.ct"})
    std::ofstream(file) << "x";
  fs::create_directories(sym / "folder.ct");  // a folder is no symbol file

  struct Case {
    const char* symbol;
    fs::path found;
  } cases[] = {
      {"VALVE42", sym / "pneumatik" / "ventile" / "Valve42.CT"},
      {"relay", sym / "elektrik" / "relay.ct"},
      {"Lamp", sym / "lamp.ct"},
      {"folder", {}},
      {"relay.ct", {}},
      {"", {}},
      {"missing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(FindSymbolFileBelow(sym.string(), c.symbol), c.found.string());
  }
  EXPECT_EQ(FindSymbolFileBelow((sym / "none").string(), "lamp"), "");
  fs::remove_all(sym.parent_path());
}

}  // namespace
