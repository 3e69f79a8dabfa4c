// A create or find that gives no object ends the seeding: DLLInitKB returns 0 and makes no
// further call, whether the program's callback answers null or the store runs out of objects
// (its wrapper catches what the store throws). Only the first DLLInitKB call of a process
// seeds, so each case runs in a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/seed_names.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "valdris/valdris.h"

namespace {

// Exit codes of a case's process: 0 when it went as it should.
constexpr int kSeededAnyway = 1, kCalledAfterNull = 2, kNeverFailed = 4, kWrongStore = 8;

struct FailingCallbacks {
  std::string kind;  // "create" or "find"
  std::string name;  // the name whose create or find answers null
  bool failed = false;
  int calls_after = 0;
  KbObjectHead heads[512] = {};
  int used = 0;
};
FailingCallbacks* g_cb = nullptr;

KbObjectHead* Answer(const char* kind, const char* name) {
  if (g_cb->failed) ++g_cb->calls_after;
  if (g_cb->kind == kind && g_cb->name == name) {
    g_cb->failed = true;
    return nullptr;
  }
  return &g_cb->heads[g_cb->used++ % 512];
}
KbObjectHead* Find(const char* name) { return Answer("find", name); }
KbObjectHead* Create(const char* name, const char* const*) { return Answer("create", name); }
void Setter() {
  if (g_cb->failed) ++g_cb->calls_after;
}
void SetSlot(KbObjectHead*, const char*, int, KbSeedValue) { Setter(); }
void AddValue(KbObjectHead*, const char*, int, int, KbSeedValue) { Setter(); }
void SetFacet(KbObjectHead*, const char*, const char*, int, KbSeedValue) { Setter(); }
void SetReal(KbObjectHead*, const char*, double) { Setter(); }
void SetFacetReal(KbObjectHead*, const char*, const char*, double) { Setter(); }

int RunWithNullAt(const char* kind, const char* name) {
  FailingCallbacks cb;
  cb.kind = kind;
  cb.name = name;
  g_cb = &cb;
  const int result =
      DLLInitKB(Find, Create, SetSlot, AddValue, SetFacet, SetReal, SetFacetReal, nullptr);
  return (result != 0 ? kSeededAnyway : 0) | (cb.calls_after ? kCalledAfterNull : 0) |
         (cb.failed ? 0 : kNeverFailed);
}

TEST(SeedingStopsDeathTest, NullObjectEndsTheSeedingWithFailure) {
  const struct {
    const char* kind;
    const char* name;
  } cases[] = {
      {"create", "DUMMY_OBJ"},
      {"create", names::SeedNameText(263)},  // first class of phase 3
      {"find", names::SeedNameText(162)},    // the one look-up of phase 5
      {"create", names::SeedNameText(802)},  // last class of phase 7
      {"find", names::SeedNameText(214)},    // the look-up of phase 2
  };
  for (const auto& c : cases)
    EXPECT_EXIT(std::_Exit(RunWithNullAt(c.kind, c.name)), ::testing::ExitedWithCode(0), "")
        << c.kind << " " << c.name;
}

// The store already holds nearly as many objects as it may: the seeding reaches the
// 16,001st, the store's create throws, and the program's callback turns that into null.
int SeedNearlyFullStore() {
  platform::testing::ScriptedMessageBox boxes;
  platform::SetMessageBoxService(&boxes);
  if (InitKnowledgeBase() == nullptr) return kWrongStore;
  const char* const parents[] = {"filler", ""};
  while (ObjectTableCount() < 16000 - 40) {
    const std::string name = "filler" + std::to_string(ObjectTableCount());
    if (CreateObject(name.c_str(), parents) == nullptr) return kWrongStore;
  }
  int code = SeedKnowledgeBase() != 0 ? kSeededAnyway : 0;
  if (ObjectTableCount() != 16000 || boxes.asked().size() != 1) code |= kWrongStore;
  // The store is still usable: reading works, and the dummy object is there.
  if (FindObject("DUMMY_OBJ") == nullptr) code |= kWrongStore;
  return code;
}

TEST(SeedingStopsDeathTest, StoreOutOfObjectsEndsTheSeedingWithFailure) {
  EXPECT_EXIT(std::_Exit(SeedNearlyFullStore()), ::testing::ExitedWithCode(0), "");
}

// The program's callbacks never let an exception out: at the object limit create answers null.
TEST(SeedCallbacks, CreateAtTheObjectLimitAnswersNull) {
  platform::testing::ScriptedMessageBox boxes;
  platform::MessageBoxService* previous = platform::SetMessageBoxService(&boxes);
  ASSERT_NE(InitKnowledgeBase(), nullptr);
  const char* const parents[] = {"filler", ""};
  while (ObjectTableCount() < 16000) {
    const std::string name = "filler" + std::to_string(ObjectTableCount());
    ASSERT_NE(CreateObject(name.c_str(), parents), nullptr);
  }
  const KbSeedCallbacks& cb = KbSeedCallbacksOfStore();
  KbObjectHead* object = nullptr;
  EXPECT_NO_THROW(object = cb.create("one_too_many", parents));
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(cb.find("one_too_many"), nullptr);
  EXPECT_EQ(boxes.asked().size(), 1u);
  // Setters on an existing object still work at the limit.
  KbObjectHead* filler = cb.find("filler");
  ASSERT_NE(filler, nullptr);
  EXPECT_NO_THROW(cb.set_slot(filler, "a_slot", 3, 7));
  EXPECT_EQ(GetSlotValue(reinterpret_cast<KbObject*>(filler), "a_slot"), 7);
  ShutdownKnowledgeBase();
  platform::SetMessageBoxService(previous);
}

}  // namespace
