#pragma once
// A message-box service for tests: answers from a script and records every question.
//
//   platform::testing::ScriptedMessageBox box({platform::kIdNo});
//   platform::ScopedMessageBoxService installed(&box);
//   ... code under test ...
//   EXPECT_EQ(box.asked().size(), 1u);

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace platform::testing {

class ScriptedMessageBox final : public MessageBoxService {
 public:
  struct Question {
    int owner_sheet;
    std::string text;
    unsigned flags;
  };

  ScriptedMessageBox() = default;
  ScriptedMessageBox(std::initializer_list<int> answers) : answers_(answers) {}

  void AddAnswer(int answer) { answers_.push_back(answer); }

  // Answers the next scripted answer; once the script is used up, the first button, counted
  // in unscripted() so a test can tell it asked more than it expected.
  int Show(int owner_sheet, const std::string& text, unsigned flags) override {
    asked_.push_back({owner_sheet, text, flags});
    if (answers_.empty()) {
      ++unscripted_;
      return FirstButtonAnswer(flags);
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  const std::vector<Question>& asked() const { return asked_; }
  size_t answers_left() const { return answers_.size(); }
  int unscripted() const { return unscripted_; }

 private:
  std::deque<int> answers_;
  std::vector<Question> asked_;
  int unscripted_ = 0;
};

}  // namespace platform::testing
