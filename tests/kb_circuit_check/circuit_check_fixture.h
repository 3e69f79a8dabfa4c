#pragma once
// Small circuits for the check's tests, made with the command language on the wiring tests'
// sheets: every numbered message reads "M<number>", so a test sees which ones were asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_texts.h"
#include "kb/circuit_check.h"
#include "kb/kb_value.h"
#include "tests/kb_wiring/wiring_fixture.h"

class CircuitCheckTest : public WiringTest {
 protected:
  void SetUp() override {
    WiringTest::SetUp();
    previous_texts_ = SetMessageTextProvider(&NumberText);
    Run({"OCO(TEXT [rechteck])", "OCO(DXF [rechteck])", "OCO(DDEOutput [DXF])",
         "OCO(AttachableSwitch [rechteck])"});
    ResetMarkedArea();
  }
  void TearDown() override {
    SetMessageTextProvider(previous_texts_);
    WiringTest::TearDown();
  }
  // Starts a case afresh inside a table loop.
  void Restart() {
    TearDown();
    host_ = LinkTestHost();
    boxes_ = platform::testing::ScriptedMessageBox();
    SetUp();
  }

  static const char* NumberText(long number) {
    static thread_local std::string text;
    text = "M" + std::to_string(number);
    return text.c_str();
  }

  int Warning(const char* name) {
    return kb::ReadSlot<int>(Obj(name), StrText(names::kStrWarningSlot)).value_or(0);
  }
  // The names of the objects that carry a warning, in table order.
  std::vector<std::string> Warned() {
    std::vector<std::string> found;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (kb::ReadSlot<int>(ObjectTableEntry(i), StrText(names::kStrWarningSlot)).value_or(0))
        found.push_back(ObjectTableEntry(i)->name);
    return found;
  }
  // The numbers of the messages asked so far, with their flags.
  std::vector<std::pair<int, unsigned>> Messages() {
    std::vector<std::pair<int, unsigned>> found;
    for (const auto& q : boxes_.asked()) found.emplace_back(std::stoi(q.text.substr(1)), q.flags);
    return found;
  }
  // A line segment of `holder`'s wire with the given box (1/1024 units).
  KbObject* LineAt(const char* name, const char* holder, int x1, int y1, int x2, int y2) {
    KbObject* s = Segment(name, holder);
    s->box[0] = x1;
    s->box[1] = y1;
    s->box[2] = x2;
    s->box[3] = y2;
    return s;
  }

  MessageTextProvider previous_texts_ = nullptr;
};
