#pragma once
// The stand-in catalogue installed in a scratch bin/, with the shell's side recorded: status
// texts, messages and file errors, the frame's busy count and the current folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/command_switch/handler_call_log.h"
#include "app/command_switch/sheet_services/recording_sheet_services.h"
#include "app/plugin_calls/parts_catalogue_exports.h"
#include "core/message_texts.h"
#include "tests/app_plugin_calls/plugin_scratch.h"
#include "view/testing/recording_view_host.h"

namespace plugin_test {

struct ShellNote {
  std::string handler;
  int sheet = 0;
  int value = 0;
  std::string text;
  bool operator==(const ShellNote&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShellNote& n) {
  return out << n.handler << ' ' << n.sheet << ' ' << n.value << " '" << n.text << "'";
}

class ShellLog : public HandlerCallLog {
 public:
  int Note(const char* handler, int sheet, int value, const std::string& text) override {
    notes.push_back({handler, sheet, value, text});
    // Thrown after the note is stored, so the log still shows the message whose display failed.
    if (throw_in_message_box && notes.back().handler == "ShowMessage") throw std::bad_alloc();
    return 0;
  }
  std::vector<ShellNote> Of(const std::string& handler) const {
    std::vector<ShellNote> found;
    for (const ShellNote& n : notes)
      if (n.handler == handler) found.push_back(n);
    return found;
  }
  std::vector<ShellNote> notes;
  bool throw_in_message_box = false;
};

inline const char* CatalogueMessageText(long number) {
  switch (number) {
    case 463:
      return "Nothing found";
    case 454:
      return "Catalogue error";
    default:
      // Numbers other than the two above have no text here.
      return nullptr;
  }
}

// Tokens joined by the catalogue's delimiter.
inline std::string Tokens(const std::vector<std::string>& tokens) {
  std::string joined;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) joined += catalogue::kAnswerDelimiter;
    joined += tokens[i];
  }
  return joined;
}

class CatalogueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_texts_ = SetMessageTextProvider(&CatalogueMessageText);
    previous_host_ = SetViewHost(&view_host_);
    library_ = scratch_.Install(FakeCatalogue(), "libOrviklib32.so");
    start_folder_ = std::filesystem::current_path();
  }
  // The provider and the host are process-wide, and view_host_ dies with the test, so both are
  // handed back here.
  void TearDown() override {
    SetViewHost(previous_host_);
    SetMessageTextProvider(previous_texts_);
  }
  void Answer(const std::string& export_name, const std::string& bytes) {
    scratch_.Write("answer." + export_name, bytes);
  }
  // The calls the stand-in saw, each with the folder it ran in.
  std::vector<std::string> Calls() const { return scratch_.Lines("calls.log"); }
  // Builds a log entry in the form call@folder, the folder being the one that holds the library.
  std::string InBin(const std::string& call) const {
    return call + "@" + std::filesystem::path(library_).parent_path().string();
  }
  // Everything the query held is let go again.
  void ExpectRestored() {
    EXPECT_EQ(view_host_.busy, 0);
    EXPECT_EQ(std::filesystem::current_path(), start_folder_);
    EXPECT_EQ(MappingsOf(library_), 0);
    const std::vector<ShellNote> status = log_.Of("ShowStatusText");
    // A query that stopped before showing a status has nothing to check. Otherwise there are
    // exactly two notes, 455 at the start and 0 at the end, with the frame busy once in between.
    if (!status.empty()) {
      EXPECT_EQ(status.size(), 2u);
      EXPECT_EQ(status.front().value, 455);
      EXPECT_EQ(status.back().value, 0);
      EXPECT_EQ(view_host_.max_busy, 1);
    }
  }

  // The order of these members matters: env_ takes its value from scratch_, and sheets_ is bound
  // to log_.
  ScratchFolder scratch_;
  ScopedEnv env_{"KESTRANE_FAKE_CATALOGUE", scratch_.path().string()};
  ShellLog log_;
  RecordingSheetServices sheets_{log_};
  view::testing::RecordingViewHost view_host_;
  std::string library_;
  std::filesystem::path start_folder_;

 private:
  MessageTextProvider previous_texts_ = nullptr;
  ViewHost* previous_host_ = nullptr;
};

}  // namespace plugin_test
