// The catalogue commands' handler: the program's library and request, asked through the
// program's sheet services.
#include <gtest/gtest.h>

#include "app/command_switch/library/program_library_handlers.h"
#include "platform/ini_file.h"
#include "tests/app_plugin_calls/catalogue_fixture.h"

namespace plugin_test {
namespace {

// Runs the handlers against an ini file found through XDG_CONFIG_HOME, since their constructor is
// given no ini path.
class CatalogueCommandsTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    std::filesystem::create_directories(scratch_.path() / "config" / "kestrane");
    ini_ = (scratch_.path() / "config" / "kestrane" / "halvard.ini").string();
    ASSERT_TRUE(platform::WriteProfileString("KESTROLM", "EXEDIR", scratch_.path().string(), ini_));
    ASSERT_TRUE(platform::WriteProfileString("ORVIK", "Language", "049", ini_));
    handlers_.UseSheetServices(sheets_);
  }

  // Declared ahead of handlers_, so the variable is already set when they are constructed. The ini
  // file itself is written later, in SetUp.
  ScopedEnv config_{"XDG_CONFIG_HOME", (scratch_.path() / "config").string()};
  std::string ini_;
  // The catalogue options file is not read by these commands.
  ProgramLibraryHandlers handlers_{std::string(), "KESTROLM"};
};

TEST_F(CatalogueCommandsTest, TheCommandsAskTheCatalogueBelowExedir) {
  // Of the three tokens the handler returns the last, tab included.
  Answer("JOrvikGetTeileNrEX", Tokens({"0", "INFO7", "2\tpart.ct"}));
  EXPECT_EQ(handlers_.QueryPartsCatalogue(1), "2\tpart.ct");
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{InBin("JOrvikInit(049;0;0;1;1;0;0;F;SYMBOLE;)"),
                                      InBin("JOrvikGetTeileNrEX()"), InBin("JOrvikRelease()")}));
  ExpectRestored();
}

TEST_F(CatalogueCommandsTest, AMissingCatalogueNamesItsFile) {
  // Takes away what the base SetUp installed, so that loading fails and the expected file error
  // carries this very path.
  std::filesystem::remove(library_);
  EXPECT_EQ(handlers_.QueryPartsCatalogue(0), std::nullopt);
  EXPECT_EQ(log_.Of("ReportFileError"),
            (std::vector<ShellNote>{{"ReportFileError", 0, 0, library_}}));
}

}  // namespace
}  // namespace plugin_test
