// The laid-out help pages hold together: every link and picture a page names exists, both
// languages have the same pages, and the file that stands for the help file leads to them.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/help_pages/help_pages.h"

namespace {

namespace fs = std::filesystem;
using help_pages_test::kHelpFile;
using help_pages_test::kHelpFolder;
using help_pages_test::kLanguages;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files a page names (href and src), with any "#part" cut off; outside addresses are none
// of the manual's own and are not followed.
std::vector<std::string> NamedFiles(const std::string& page) {
  static const std::regex reference(R"re((?:href|src)\s*=\s*"([^"#]*)(?:#[^"]*)?")re");
  std::vector<std::string> files;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), reference);
       it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[1];
    if (target.empty() || target.find("://") != std::string::npos ||
        target.rfind("mailto:", 0) == 0)
      continue;
    files.push_back(target);
  }
  return files;
}

std::set<std::string> PageNames(const std::string& language) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kHelpFolder + "/" + language))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(HelpLinks, EveryLinkAndPictureOfEveryPageExists) {
  std::vector<fs::path> pages = {kHelpFile};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kHelpFolder))
    if (entry.path().extension() == ".htm") pages.push_back(entry.path());
  ASSERT_GT(pages.size(), 100u);
  int pictures = 0;
  for (const fs::path& page : pages) {
    const std::string text = Read(page);
    EXPECT_NE(text.find("</html>"), std::string::npos) << page << " is cut short";
    EXPECT_EQ(text.find("<script"), std::string::npos) << page << " needs no script";
    for (const std::string& named : NamedFiles(text)) {
      const fs::path target = page.parent_path() / named;
      EXPECT_TRUE(fs::is_regular_file(target)) << page << " names " << named << ", not there";
      if (target.extension() == ".png") ++pictures;
    }
  }
  EXPECT_GT(pictures, 0);
}

TEST(HelpLinks, BothLanguagesHaveTheSamePages) {
  EXPECT_EQ(PageNames(kLanguages[0]), PageNames(kLanguages[1]));
  for (const char* language : kLanguages)
    for (const char* page : {"index.htm", "using_help.htm"})
      EXPECT_TRUE(fs::is_regular_file(kHelpFolder + "/" + language + "/" + page))
          << language << "/" << page;
}

// A link pointing nowhere, a missing picture and an outside address, as the check sees them.
TEST(HelpLinks, TheCheckFindsWhatAPageNames) {
  const std::vector<std::string> named = NamedFiles(
      R"(<a href="index.htm">x</a> <img src="../pictures/a.png" alt="">)"
      R"( <a href="https://example.org/">y</a> <a href="using_help.htm#language">z</a>)");
  EXPECT_EQ(named, (std::vector<std::string>{"index.htm", "../pictures/a.png", "using_help.htm"}));
}

}  // namespace
