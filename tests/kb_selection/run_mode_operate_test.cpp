#include <string>
#include <vector>

#include "kb/run_mode_operate.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

class RunModeTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    host_.sheet(kRow).run_state = 16;
    host_.base_folder = "/base";
    for (int entry : {names::kStrHandValveClass, names::kStrMultiStateValveClass,
                      names::kStrTaggedSwitchClass1})
      Run(Format("OCO(%s [rechteck])", StrText(entry)));
  }
  // An operable component of `class_entry` with the given states, in state `current`.
  KbObject* Operable(const char* name, int class_entry, const char* states, const char* current,
                     int width = 200, int height = 150) {
    KbObject* o = Place(name, StrText(class_entry), 0, 0, width * U, height * U);
    Run({Format("OSV(%s %s SYMBOL pos)", name, SymText(names::kSymSwitchSlot)),
         Format("OSFV(%s %s %s BOOLEAN TRUE)", name, SymText(names::kSymSwitchSlot),
                SymText(names::kSymUserSwitch)),
         Format("OSV(%s pos SYMBOL %s)", name, current),
         Format("OSFV(%s pos %s STRING %s)", name, SymText(names::kSymStatesFacet), states)});
    return o;
  }
  std::string State(KbObject* o) {
    const char* s = kb::SlotText(o, "pos");
    return s ? s : "";
  }
};

TEST_F(RunModeTest, TwoStateValvesToggleInsideTheirZoneOnly) {
  KbObject* v = Operable("v", names::kStrHandValveClass, "a b", "a");
  struct Case {
    int x, y;
    const char* after;
  };
  // Zone at 0 degrees, variant off: x 37..121, y 90..115 units, inclusive.
  const Case cases[] = {{37, 90, "b"}, {36, 90, "b"},  {121, 115, "a"}, {122, 100, "a"},
                        {60, 89, "a"}, {60, 116, "a"}, {60, 100, "b"}};
  for (const Case& c : cases) {
    host_.sheet(kRow).run_state = 16;
    OperateComponent(v, c.x * U, c.y * U, 0);
    EXPECT_EQ(State(v), c.after) << c.x << "," << c.y;
  }
}

TEST_F(RunModeTest, SeveralStateValvesStepByTheirBackSide) {
  KbObject* v = Operable("v", names::kStrMultiStateValveClass, "s0 s1 s2", "s1");
  struct Case {
    const char* from;
    int x;
    const char* to;
  };
  const Case cases[] = {
      {"s1", 100, "s0"}, {"s1", 150, "s2"}, {"s2", 150, "s1"}, {"s0", 100, "s1"}, {"s1", 86, "s1"}};
  for (const Case& c : cases) {
    Run(Format("OSV(v pos SYMBOL %s)", c.from));
    OperateComponent(v, c.x * U, 50 * U, 0);
    EXPECT_EQ(State(v), c.to) << c.from << " at " << c.x;
  }
  // Off the four orientations it is not operated.
  kb::SetSlot(v, SymText(names::kSymAngle), 45);
  EXPECT_EQ(OperateComponent(v, 100 * U, 50 * U, 0), 0);
}

TEST_F(RunModeTest, ReleaseAndShortStateLists) {
  host_.options.sound_valves = true;
  KbObject* v = Operable("v", names::kStrHandValveClass, "a b", "a");
  Run({Format("OSFV(v pos %s SYMBOL a)", StrText(names::kStrInitialValueFacet)),
       Format("OSV(v %s SYMBOL none)", StrText(names::kStrSwitchStateSlot)),
       Format("OSV(v %s STRING click.wav)", StrText(names::kStrSoundFileSlot))});
  // Released at its rest state: no sound, but the rest state is copied.
  EXPECT_EQ(OperateComponent(v, -1, -1, 1), 1);
  EXPECT_TRUE(host_.sounds.empty());
  EXPECT_STREQ(kb::SlotText(v, StrText(names::kStrSwitchStateSlot)), "a");
  // Pressed in its zone: switched, with the sound from "snd".
  host_.sheet(kRow).run_state = 16;
  EXPECT_EQ(OperateComponent(v, 40 * U, 100 * U, 1), 1);
  EXPECT_EQ(host_.sounds, (std::vector<std::string>{"/base/snd/click.wav"}));
  EXPECT_STREQ(kb::SlotText(v, StrText(names::kStrSwitchStateSlot)), "b");

  // One state only: nothing to step to, nothing indexed.
  KbObject* w = Operable("w", names::kStrHandValveClass, "only", "only");
  host_.sheet(kRow).run_state = 16;
  EXPECT_EQ(OperateComponent(w, 40 * U, 100 * U, 0), 0);
  EXPECT_EQ(State(w), "only");
}

TEST_F(RunModeTest, TaggedSwitchesSwitchTogetherAndRefusedOnesAreSkipped) {
  std::vector<KbObject*> switches;
  for (int i = 0; i < 3; ++i) {
    const std::string name = Format("s%d", i);
    KbObject* s = Operable(name.c_str(), names::kStrTaggedSwitchClass1, "off on", "off", 10, 10);
    s->box[0] += i * 20 * U;
    s->box[2] += i * 20 * U;
    Run(Format("OSV(%s %s STRING K1)", name.c_str(), SymText(names::kSymTag)));
    switches.push_back(s);
  }
  // A run state without bit 0x10 records what was operated: several objects set a flag.
  host_.sheet(kRow).run_state = 2;
  EXPECT_EQ(OperateComponent(switches[1], U, U, 1), 1);
  for (KbObject* s : switches) EXPECT_EQ(State(s), "on") << s->name;
  ASSERT_EQ(host_.rect_redraws.size(), 1u);
  const auto& r = host_.rect_redraws.front();
  EXPECT_EQ((Box{r.x0, r.y0, r.x1, r.y1}), (Box{-65536, -65536, 50 * U + 65536, 10 * U + 65536}));
  EXPECT_EQ(host_.sheet(kRow).flags & kSheetFlagSeveralOperated, kSheetFlagSeveralOperated);
  EXPECT_TRUE(host_.sheet(kRow).pending_object.empty());

  // Three-state switches, one at 45 degrees: the other two switch.
  host_.sheet(kRow).run_state = 16;
  for (KbObject* s : switches)
    Run(Format("OSFV(%s pos %s STRING a b c)", s->name, SymText(names::kSymStatesFacet)));
  for (KbObject* s : switches) Run(Format("OSV(%s pos SYMBOL a)", s->name));
  kb::SetSlot(switches[2], SymText(names::kSymAngle), 45);
  EXPECT_EQ(OperateComponent(switches[0], 9 * U, U, 1), 1);
  EXPECT_EQ(State(switches[0]), "b");
  EXPECT_EQ(State(switches[1]), "b");
  EXPECT_EQ(State(switches[2]), "a");
}

TEST_F(RunModeTest, RunStatesDecideBetweenPendingActionAndQueue) {
  KbObject* v = Operable("v", names::kStrHandValveClass, "a b", "a");
  // Running alone (16): switched, nothing pending.
  EXPECT_EQ(OperateComponent(v, 40 * U, 100 * U, 1), 1);
  EXPECT_TRUE(host_.sheet(kRow).pending_object.empty());
  // 0x400: several-operated flag, nothing pending.
  host_.sheet(kRow).run_state = 0x400;
  EXPECT_EQ(OperateComponent(v, 40 * U, 100 * U, 1), 1);
  EXPECT_EQ(host_.sheet(kRow).flags & kSheetFlagSeveralOperated, kSheetFlagSeveralOperated);
  EXPECT_TRUE(host_.sheet(kRow).pending_object.empty());
  // 2: a pending action and bit 0x08; the next click queues.
  host_.sheet(kRow).run_state = 2;
  EXPECT_EQ(OperateComponent(v, 40 * U, 100 * U, 1), 1);
  EXPECT_EQ(host_.sheet(kRow).pending_object, "v");
  EXPECT_EQ(host_.sheet(kRow).pending_slot, "pos");
  EXPECT_EQ(host_.sheet(kRow).run_state & kRunActionPending, kRunActionPending);
  EXPECT_EQ(OperateComponent(v, 40 * U, 100 * U, 1), 0);
  EXPECT_EQ(host_.sheet(kRow).queue.size(), 1u);

  // Up to 121 clicks queue; the 122nd is refused with the sound stopped.
  for (int i = 1; i < kMaxQueuedActions; ++i) OperateComponent(v, 40 * U, 100 * U, 1);
  EXPECT_EQ(host_.sheet(kRow).queue.size(), 121u);
  EXPECT_EQ(OperateComponent(v, 40 * U, 100 * U, 1), 0);
  EXPECT_EQ(host_.sheet(kRow).queue.size(), 121u);
  EXPECT_EQ(host_.stop_sound_calls, 1);

  // A queued object that is gone does nothing when replayed.
  KbObject* gone = host_.sheet(kRow).queue.front().object;
  Run("ODO(v)");
  EXPECT_EQ(OperateComponent(gone, 40 * U, 100 * U, 0), 0);
}

TEST_F(RunModeTest, EditModeAndNonOperableObjectsAreNotOperated) {
  KbObject* v = Operable("v", names::kStrHandValveClass, "a b", "a");
  host_.sheet(kRow).run_state = 0;
  EXPECT_EQ(OperateComponent(v, 40 * U, 100 * U, 0), 0);
  host_.sheet(kRow).run_state = 16 | kRunHandRefused;
  EXPECT_EQ(OperateComponent(v, 40 * U, 100 * U, 0), 0);
  host_.sheet(kRow).run_state = 16;
  KbObject* plain = Component("plain", 0, 0, 10, 10);
  EXPECT_EQ(OperateComponent(plain, U, U, 0), 0);
  // A press through the selection operates and repaints it.
  EXPECT_EQ(ClickObject(Index(v), 40 * U, 100 * U, 0, kModifierNone), 0);
  EXPECT_EQ(State(v), "b");
  EXPECT_FALSE(host_.rect_redraws.empty());
}

}  // namespace
