// The component dialogs on the fake host: for each, a record in, what the user does, and the
// record and answer out.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>

#include "dialogs/cylinder_dialogs.h"
#include "dialogs/dde_input_dialog.h"
#include "dialogs/distance_scale_dialog.h"
#include "dialogs/launchers.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/state_display_dialogs.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "tests/dialogs/dialog_fixture.h"

// Failures name the fields, not bytes.
std::string Describe(const ParameterRecord& r) {
  std::ostringstream text;
  std::ostream* os = &text;
  *os << "values";
  // Precision stays at the stream's default of six digits, so two values that differ further along
  // print alike although the comparison tells them apart.
  for (double v : r.values) *os << " " << v;
  *os << " | colour " << r.colour << " style " << r.line_style << " layer " << r.layer_index
      << " coords " << r.coordinates[0] << "," << r.coordinates[1] << "," << r.coordinates[2] << ","
      << r.coordinates[3] << " flags " << r.flag_a << r.flag_b << " radio " << r.radio[0]
      << r.radio[1] << r.radio[2] << " marks " << r.marks_requested << " label '" << r.label << "'";
  // The quotes keep an empty entry visible as '', so a label's place in the list can be counted.
  for (const auto& l : r.more_labels) *os << " '" << l << "'";
  *os << " positions";
  for (const auto& p : r.positions) *os << " '" << p << "'";
  *os << " module " << r.module_address << " word " << r.word_address << " designation '"
      << r.designation << "'";
  return text.str();
}

namespace {

using Session = FakeDialogSession;

// One scripted use of a dialog, as a row of a test's table. A null record_in starts from a default
// record; a null record_out says the dialog must hand the record back unchanged.
struct Case {
  const char* name;
  std::function<int(ParameterRecord&)> launch;
  std::function<void(ParameterRecord&)> record_in;
  std::function<void(Session&)> user;
  // The launcher's return value: 1 after OK, 0 after Cancel.
  int accepted;
  std::function<void(ParameterRecord&)> record_out;  // applied to the record in
};

// Plays one case. The expected record is the prepared one with just record_out's changes on top,
// so a dialog that writes a field the case doesn't mention fails the comparison too.
void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  ParameterRecord record;
  if (c.record_in) c.record_in(record);
  // Copied before the launch, because the launcher edits its record in place.
  ParameterRecord expected = record;
  if (c.record_out) c.record_out(expected);
  // Made before the launch: the launcher receives nothing but the record, so the scripted user has
  // to be in place by then.
  ScriptedDialogRunner runner(c.user);
  EXPECT_EQ(c.launch(record), c.accepted);
  EXPECT_EQ(record, expected) << Describe(record) << "\n" << Describe(expected);
}

// Adapts the launchers that take just a record and a title to Case::launch. Launchers with further
// arguments get their own lambda in the table.
auto Title(int (*run)(ParameterRecord&, const std::string&)) {
  return [run](ParameterRecord& r) { return run(r, "Title"); };
}

TEST_F(DialogFixture, LabelCounterAndVariantDialogs) {
  const Case cases[] = {
      {"relay: 16 characters store 15", Title(&RunRelayDialog), nullptr,
       [](Session& s) {
         // The field admits one character more than the record keeps: of the 16 letters typed, the
         // final P is lost.
         EXPECT_EQ(s.host.controls[2394].limit, 16);
         s.Type(2394, "ABCDEFGHIJKLMNOP");
         s.Click(kIdOk);
       },
       1, [](ParameterRecord& r) { r.label = "ABCDEFGHIJKLMNO"; }},
      {"connection label: 254", Title(&RunConnectionLabelDialog), nullptr,
       [](Session& s) {
         s.Type(2394, std::string(300, 'x'));
         s.Click(kIdOk);
       },
       1, [](ParameterRecord& r) { r.label = std::string(254, 'x'); }},
      {"counter shows and reads plain numbers", Title(&RunCounterDialog),
       [](ParameterRecord& r) { r.values[0] = 12.5; },
       [](Session& s) {
         EXPECT_EQ(s.host.controls[2394].text, "12.5");
         EXPECT_EQ(s.host.controls[2394].limit, 4);
         // A decimal comma is read like a point, although the dialog itself shows numbers with a
         // point.
         s.Type(2394, "7,5");
         s.Click(kIdOk);
       },
       1, [](ParameterRecord& r) { r.values[0] = 7.5; }},
      {"delay relay: 1e999 reads as 0", Title(&RunDelayRelayDialog),
       [](ParameterRecord& r) { r.values[0] = 3; },
       [](Session& s) {
         // With a limit of 4, for example, the text would be cut to "1e99", a finite number, and
         // the overflow would go untested.
         s.host.controls[2394].limit = -1;  // pasted past the limit
         s.Type(2394, "1e999");
         s.Type(2396, "K1");
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         // 1e999 lies beyond the range of a double. The result is 0, neither infinity nor the 3
         // the dialog opened with.
         r.values[0] = 0;
         r.label = "K1";
       }},
      {"rotary cylinder: two labels and the rest position", Title(&RunRotaryCylinderDialog),
       [](ParameterRecord& r) {
         r.radio = {1, 0, 0};
       },
       [](Session& s) {
         EXPECT_TRUE(s.host.controls[3217].checked);
         // The second label lives in more_labels[0]. The first one, in label, isn't touched and
         // must come back as it was.
         s.Type(2396, "second");
         // The record opened with {1, 0, 0}; choosing the second button must also clear the first,
         // which gives {0, 1, 0}.
         s.Click(3218);
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         r.more_labels[0] = "second";
         r.radio = {0, 1, 0};
       }},
      {"cancel leaves the record", Title(&RunRelayDialog),
       [](ParameterRecord& r) { r.label = "old"; },
       [](Session& s) {
         // Typed before Cancel so that there is an edit to throw away; "old" must survive it.
         s.Type(2394, "new");
         s.Click(kIdCancel);
       },
       0, nullptr},
      {"spring check valve", Title(&RunSpringCheckValveDialog), nullptr,
       [](Session& s) {
         s.Click(2420);
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         r.radio = {0, 1, 0};
       }},
      {"electrical connection",
       [](ParameterRecord& r) { return RunElectricalConnectionDialog(r, "E", 0, 1); }, nullptr,
       [](Session& s) {
         s.Click(3216);
         s.Click(kIdOk);
       },
       1, [](ParameterRecord& r) { r.flag_b = 1; }},
  };
  // Check uses non-fatal expectations, so a failing row is reported under its name and the rows
  // after it still run.
  for (const Case& c : cases) Check(c);
}

TEST_F(DialogFixture, LaunchersChooseTheirVariant) {
  int shown = 0;
  ScriptedDialogRunner runner([&](Session& s) {
    // Tells the templates apart by a control that one has and the other lacks; -1 marks a dialog
    // that has neither.
    shown = s.host.controls.count(3217) ? 2030 : s.host.controls.count(3213) ? 2056 : -1;
    s.Click(kIdOk);
  });
  ParameterRecord record;
  // Of these three variants, 1 has a template to itself, while 0 and 2 share the other.
  for (auto [variant, id] : {std::pair{1, 2030}, {0, 2056}, {2, 2056}}) {
    EXPECT_EQ(RunValveVariantDialog(record, "V", variant), 1);
    EXPECT_EQ(shown, id) << variant;
  }
  // Taken after the valve launches, so an unchanged count proves that the two calls below returned
  // 1 without asking the user anything.
  const int runs = runner.runs;
  for (int show : {0, 2}) EXPECT_EQ(RunElectricalConnectionDialog(record, "E", 5, show), 1);
  EXPECT_EQ(runner.runs, runs);  // no dialog

  // The first runner is still alive here; the launch below has to reach this newer one for the
  // enabled checks to run.
  ScriptedDialogRunner fixed([](Session& s) {
    for (int id : {3302, 3303, 3304, 3305}) EXPECT_FALSE(s.host.controls[id].enabled) << id;
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunLimitSwitchDialog(record, "L", 1), 1);
}

TEST_F(DialogFixture, DdeAddressesStoreTheChosenEntryAndKeepWhatNamesNone) {
  // Both passes expect the same record: switching the addresses off greys the controls, but what
  // the script chooses is still stored.
  for (bool enabled : {false, true}) {
    SetDdeAddressesEnabled(enabled);
    const Case c{"dde",
                 Title(&RunDdeInputDialog),
                 [](ParameterRecord& r) { r.word_address = 48; },
                 [&](Session& s) {
                   EXPECT_EQ(s.host.controls[kDdeModuleList].items.size(), 8u);
                   EXPECT_EQ(s.host.controls[kDdeWordList].selection, -1);
                   for (int id : {kDdeModuleList, kDdeWordList, kDdeByteList, 3224, 3227})
                     EXPECT_EQ(s.host.controls[id].enabled, enabled) << id;
                   s.Choose(kDdeModuleList, 7);  // "8"
                   s.Click(kDdeInvert);
                   s.Click(kIdOk);
                 },
                 1,
                 [](ParameterRecord& r) {
                   // The stored address is the entry's index, counted from 0, so the entry reading
                   // "8" gives 7.
                   r.module_address = 7;
                   r.flag_a = 1;
                 }};
    Check(c);
  }
  // The switch is program-wide state that outlives the test, so it's put back to off.
  SetDdeAddressesEnabled(false);
}

TEST_F(DialogFixture, DistanceScaleDropsPositionsWithoutLabels) {
  // One digit per setting, where 2 picks list entry 2, mm, and 1 picks entry 1, cm. The marks'
  // digits start at index 7.
  StoreUnits("00000002220000000");  // the first three marks in mm
  const Case c{"scale",
               [](ParameterRecord& r) { return RunDistanceScaleDialog(r, "S", 500); },
               [](ParameterRecord& r) {
                 r.label = "A";
                 r.positions[0] = "100";
                 // The labels are split over two fields: the first mark's is label, and mark n + 1
                 // has more_labels[n - 1]. Positions have no such shift, so this label belongs to
                 // positions[1].
                 r.more_labels[0] = "B";
                 r.positions[1] = "20,5";
               },
               [](Session& s) {
                 EXPECT_EQ(s.host.controls[kScalePositionEdits[0]].text, "100");
                 EXPECT_EQ(s.host.controls[kScalePositionEdits[1]].text, "20.5");
                 EXPECT_EQ(s.host.controls[kScaleFirstList].items[2], "mm  (0..500)");
                 s.Choose(kScaleFirstList, 1);  // untouched: 10 cm
                 // Changing the unit converts the shown number, 100 mm to 10 cm, but doesn't count
                 // as an edit: the record's text must still be "100" after OK.
                 EXPECT_EQ(s.host.controls[kScalePositionEdits[0]].text, "10");
                 // The position field keeps its 20.5, yet OK has to empty positions[1], since a
                 // position without a label isn't stored.
                 s.Type(kScaleLabelEdits[1], "");
                 s.Type(kScaleLabelEdits[2], "C");
                 s.Type(kScalePositionEdits[2], "7");
                 s.Click(kIdOk);
               },
               1,
               [](ParameterRecord& r) {
                 r.more_labels[0] = "";
                 r.positions[1] = "";
                 r.more_labels[1] = "C";
                 r.positions[2] = "7";
               }};
  Check(c);
  // OK also saved the unit choice: the first mark's digit went from 2 to 1, and its neighbours
  // stayed.
  EXPECT_EQ(StoredUnits(), "00000001220000000");
}

TEST_F(DialogFixture, CylinderMarksButtonStoresAsOkAndAsksForMarks) {
  StoreUnits("22000000000000000");  // stroke and position in mm
  auto run = [](ParameterRecord& r) {
    return RunCylinderDialog(r, "Z", 1, 100, 1, 50, 10, 1000, 0, 0);
  };
  auto in = [](ParameterRecord& r) {
    r.values = {200, 50, 20, 10, 0, 0};
    // Starts set, so that the plain OK cases show the dialog clearing it, not merely leaving it
    // alone.
    r.marks_requested = 1;
  };
  const Case cases[] = {
      {"marks", run, in,
       [](Session& s) {
         EXPECT_EQ(s.host.controls[2646].items[2], "mm  (10..1000)");
         EXPECT_EQ(s.host.controls[2647].items[2], "mm  (0..1000)");
         s.Type(2396, "300");
         // The button ends the dialog by itself with the OK result, which is why no click on OK
         // follows.
         s.Click(kCylinderMarksButton);
         EXPECT_EQ(s.host.result, kDialogOk);
       },
       1,
       [](ParameterRecord& r) {
         r.values[0] = 300;
         r.marks_requested = 1;
       }},
      {"ok", run, in,
       [](Session& s) {
         s.Click(kCylinderShowVelocity);
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         r.marks_requested = 0;
         r.flag_a = 1;
       }},
      {"intermediate position in length units",
       [](ParameterRecord& r) {
         return RunCylinderIntermediateDialog(r, "Z", 1, 100, 1, 50, 10, 1000, 0);
       },
       in,
       [](Session& s) {
         // The range follows the unit: 10..1000 mm reads as 1..100 cm.
         EXPECT_EQ(s.host.controls[2649].items[1], "cm  (1..100)");
         // The unit is chosen before the number is typed, so 12 means 12 cm and is stored as 120,
         // the record being in mm.
         s.Choose(2649, 1);
         s.Type(2402, "12");
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         r.values[3] = 120;
         r.marks_requested = 0;
       }},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(DialogFixture, ColoursLineStylesAndLayers) {
  const Case cases[] = {
      {"lamp red is entry 6", Title(&RunLampDialog),
       [](ParameterRecord& r) { r.colour = 0x0000FF; },
       [](Session& s) {
         EXPECT_EQ(s.host.controls[kLampColorList].selection, 6);
         s.Click(kIdOk);
       },
       1, nullptr},
      {"lamp unknown colour opens on white", Title(&RunLampDialog),
       [](ParameterRecord& r) { r.colour = 0x123456; },
       [](Session& s) {
         EXPECT_EQ(s.host.controls[kLampColorList].selection, 0);
         // OK stores the entry the list fell back to, so the unknown colour becomes white although
         // the user chose nothing. Layers and line styles that match no entry behave differently:
         // they are kept.
         s.Click(kIdOk);
       },
       1, [](ParameterRecord& r) { r.colour = 0xFFFFFF; }},
      {"rectangle: a layer and style naming no entry come back as given",
       Title(&RunRectangleDialog),
       [](ParameterRecord& r) {
         r.layer_names = {"L0", "L1"};
         r.layer_index = 5;
         r.line_style = 9;
         r.coordinates = {1, 2, 3, 4};
       },
       [](Session& s) {
         EXPECT_EQ(s.host.controls[kShapeLayerList].selection, -1);
         EXPECT_EQ(s.host.controls[kShapeLineStyleList].selection, -1);
         EXPECT_EQ(s.host.controls[2398].text, "3");
         s.host.controls[2394].limit = -1;  // pasted past the limit
         // The number is larger than an int can hold; it must stop at INT_MAX, 2147483647, and not
         // wrap round to some other coordinate.
         s.Type(2394, "99999999999");
         s.Click(kShapeFill);
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         r.coordinates[0] = INT_MAX;
         r.flag_a = 1;
       }},
      {"ellipse: style entry 1 is word 3, angles", Title(&RunEllipseDialog),
       [](ParameterRecord& r) {
         r.line_style = 2;
         r.layer_names = {"L0", "L1"};
       },
       [](Session& s) {
         EXPECT_EQ(s.host.controls[kShapeLineStyleList].selection, 0);
         // The lists store differently: line style entries 0 and 1 stand for the words 2 and 3,
         // whereas a layer entry's index is stored as it is.
         s.Choose(kShapeLineStyleList, 1);
         s.Choose(kShapeLayerList, 1);
         s.Type(kEllipseStartAngle, "45");
         s.Type(kEllipseEndAngle, "90");
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         r.line_style = 3;
         r.layer_index = 1;
         r.values[0] = 45;
         r.values[1] = 90;
       }},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(DialogFixture, PictureListsHoldAtMostTheProgramsList) {
  // The sizes cap how many pictures the lists offer. They are shared state, so the end of the test
  // sets them back to 0.
  SetPictureListSize(PictureListKind::kTerminations, 3);
  SetPictureListSize(PictureListKind::kValveBodies, 4);
  Resources()[160] = "Pressure [MPa]";
  StoreUnits("00000000000000110");
  const Case cases[] = {
      {"connection", [](ParameterRecord& r) { return RunPneumaticConnectionDialog(r, "P", 0, 10); },
       [](ParameterRecord& r) { r.termination_index = 7; },
       [](Session& s) {
         EXPECT_EQ(s.host.controls[kConnectionPictures].items.size(), 3u);
         EXPECT_EQ(s.host.controls[kConnectionPictures].selection, -1);
         EXPECT_FALSE(s.host.controls[kConnectionPictures].enabled);
         EXPECT_EQ(s.host.controls[kConnectionShowPressure].text, "Pressure [MPa]");
         s.Type(kConnectionDesignation, "P1");
         s.Click(kConnectionShowFlow);
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         r.designation = "P1";
         r.show_flow = 1;
       }},
      {"valve", [](ParameterRecord& r) { return RunValveConfigDialog(r, "V", 9, 0, 0, 0); },
       [](ParameterRecord& r) {
         r.bodies = {0, 1, 2, 3};
       },
       [](Session& s) {
         EXPECT_EQ(s.host.controls[kValveBodyLists[0]].items.size(), 4u);
         // This test gives the actuation pictures no size, so their list stays empty while the
         // bodies' list has four entries.
         EXPECT_EQ(s.host.controls[kValveActuationLists[0]].items.size(), 0u);
         EXPECT_EQ(s.host.controls[kValveDesignation].limit, 100);
         s.Choose(kValveBodyLists[3], 0);
         s.Click(kValveFlagChecks[1]);
         s.Click(kValveRadios[2]);
         s.Click(kIdOk);
       },
       1,
       [](ParameterRecord& r) {
         r.bodies[3] = 0;
         r.valve_flags[1] = 1;
         r.valve_radios[2] = 1;
       }},
  };
  for (const Case& c : cases) Check(c);
  SetPictureListSize(PictureListKind::kTerminations, 0);
  SetPictureListSize(PictureListKind::kValveBodies, 0);
}

TEST_F(DialogFixture, StateVariablesSetTheDisplayUnitsForEveryPressureList) {
  StateDisplaySettings settings;
  // Set beforehand to show that the variant without a force row leaves this word alone instead of
  // clearing it.
  settings.words[18] = 1;
  int shown = 0;
  ScriptedDialogRunner pneumatic([&](Session& s) {
    // The force unit list exists in just one of the two templates, so its presence tells which one
    // was opened.
    shown = s.host.controls.count(kStateForceUnitList) ? 2756 : 2114;
    s.Click(kStateRadioIds[0][2]);
    s.Choose(kStatePressureUnitList, 2);
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunStateVariablesDialog(settings, 0), 1);
  EXPECT_EQ(shown, 2114);
  EXPECT_EQ(settings.words[2], 1);
  EXPECT_EQ(settings.words[18], 1);  // the force row is the hydraulic variant's
  // A single choice in the pressure list sets two neighbouring digits, at index 14 and 15, to 2.
  EXPECT_EQ(StoredUnits(), "00000000000000220");
  EXPECT_EQ(CurrentUnitSettings().display_pressure_unit, 2);

  ParameterRecord record;
  record.values[0] = 6;
  // Serves both launches below: neither is told the unit, so each must take entry 2 from the
  // settings the previous dialog stored.
  ScriptedDialogRunner relief([](Session& s) {
    EXPECT_EQ(s.host.controls[2645].selection, 2);
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunCompressorDialog(record, "C"), 1);
  EXPECT_EQ(RunAccumulatorDialog(record, "A", 0, 350, 0, 350, 0, 16), 1);
}

TEST_F(DialogFixture, StateDiagramShowsWholeSeconds) {
  StateDiagramRecord record;
  record.start = 12.7;
  // Far too large for a 64-bit integer: the text shown starts like the largest one,
  // 9223372036854775807, of which the field keeps four digits.
  record.end = 1e300;
  record.colour = 0x123456;
  record.layer_names = {"a"};
  ScriptedDialogRunner runner([](Session& s) {
    EXPECT_EQ(s.host.controls[kDiagramStartEdit].text, "12");
    EXPECT_EQ(s.host.controls[kDiagramEndEdit].text, "9223");  // cut at its limit of 4
    EXPECT_EQ(s.host.controls[kDiagramColorList].selection, 0);
    s.Type(kDiagramEndEdit, "30");
    s.Type(kDiagramPathEdit, std::string(300, 'p'));
    s.Click(kDiagramStepRadios[1]);
    s.Click(kIdOk);
  });
  EXPECT_EQ(RunStateDiagramDialog(record), 1);
  // The start was never typed over, yet OK reads the field back, so the 0.7 that wasn't shown is
  // gone from the record.
  EXPECT_EQ(record.start, 12);
  EXPECT_EQ(record.end, 30);
  EXPECT_EQ(record.colour, 0xFFFFFFu);
  EXPECT_EQ(record.protocol_path.size(), 254u);
  // The chosen step button comes back as a 1 in its own place, with the other three at 0.
  EXPECT_EQ(record.step, (std::array<int, 4>{0, 1, 0, 0}));
}

}  // namespace
