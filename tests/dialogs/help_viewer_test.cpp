// Help topics as HTML pages: which page a help file and topic open, and that a page that cannot
// be handed to the browser is reported as a failure.
#include "dialogs/help_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = fs::temp_directory_path() / ("kestrane_help_" + std::to_string(::getpid())) / "bin";
    fs::create_directories(bin_);
    std::ofstream(bin_ / "Pelvane.chm") << "pages";
    std::ofstream(bin_ / "Pelvane.hlp") << "old";
    SetHelpPageOpener([this](const std::string& page) {
      opened_.push_back(page);
      return answer_;
    });
  }
  void TearDown() override {
    SetHelpPageOpener({});
    fs::remove_all(bin_.parent_path());
  }
  std::string In(const char* name) const { return (bin_ / name).string(); }

  fs::path bin_;
  std::vector<std::string> opened_;
  bool answer_ = true;
};

TEST_F(HelpViewerTest, PagesOfEachKindOfHelpFile) {
  const std::string chm = In("Pelvane.chm"), hlp = In("Pelvane.hlp"), gone = In("Gone.chm");
  const struct {
    std::string file;
    long topic;
    const char* page;
  } cases[] = {
      {chm, 121, "Pelvane/pelvane_121.htm"},
      {chm, 0, "Pelvane/pelvane_0.htm"},  // a compiled file always opens the topic's page
      {hlp, 30543, "Pelvane/pelvane_30543.htm"},
      {hlp, 0, "Pelvane/index.htm"},  // the older kind: contents for topic 0
      {gone, 0, "Gone/index.htm"},    // a missing .chm is read as the older kind
      {gone, 7, "Gone/pelvane_7.htm"},
  };
  for (const auto& c : cases) {
    opened_.clear();
    EXPECT_EQ(ShowHelpTopic(c.file.c_str(), c.topic), 1) << c.file << " " << c.topic;
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], In(c.page));
  }
}

// With a folder per language the language's pages open; a language without pages gets the
// default language's, and a language set back leaves no trace.
TEST_F(HelpViewerTest, TheLanguageChoosesItsFolderOfPages) {
  fs::create_directories(bin_ / "Pelvane" / "lang001");
  fs::create_directories(bin_ / "Pelvane" / "lang049");
  const std::string hlp = In("Pelvane.hlp");
  const struct {
    int language;
    long topic;
    const char* page;
  } cases[] = {
      {49, 121, "Pelvane/lang049/pelvane_121.htm"},
      {49, 0, "Pelvane/lang049/index.htm"},
      {7, 121, "Pelvane/lang001/pelvane_121.htm"},  // no Russian pages: the English ones
      {1, 0, "Pelvane/lang001/index.htm"},
  };
  for (const auto& c : cases) {
    SetHelpLanguage(c.language);
    EXPECT_EQ(HelpTopicPage(hlp.c_str(), c.topic), In(c.page)) << c.language;
  }
  SetHelpLanguage(49);
  EXPECT_EQ(HelpPage(hlp.c_str(), kHelpOnHelpPage), In("Pelvane/lang049/using_help.htm"));
  // The function-diagram editor names the help file in lower case.
  EXPECT_EQ(HelpTopicPage(In("pelvane.hlp").c_str(), 29500),
            In("Pelvane/lang049/pelvane_29500.htm"));
  EXPECT_EQ(HelpPage(nullptr, kHelpOnHelpPage), "");
  SetHelpLanguage(1);
}

TEST_F(HelpViewerTest, NoFileOrNoBrowserAnswersZero) {
  EXPECT_EQ(ShowHelpTopic(nullptr, 5), 0);
  EXPECT_TRUE(opened_.empty());
  answer_ = false;
  EXPECT_EQ(ShowHelpTopic(In("Pelvane.chm").c_str(), 5), 0);
}

}  // namespace
