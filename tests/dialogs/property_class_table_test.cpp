// Every class a sheet can hold, in the store that seeding and the base file make, through the
// property switch on a scripted user. The table below says, for each class, which dialog its
// objects open and which slots a changed OK writes; it is written from what each kind of
// object should do, not read from the switch. Each row is played whole: Cancel and an
// untouched OK change nothing (history and sheet flags included); OK after a valid change of
// every field it shows changes exactly the listed slots and marks the sheet, undo brings the
// model back, redo the edit, and a save read back keeps it. A class without a row fails with
// its name.
//
// To add a row: one line in Rows() below: the class, the branch, the dialog id (0 when OK comes
// without a dialog), the values the object starts with, the user's script (types, clicks,
// choices), the object's slots OK writes ("(box)" for its box), the classes of the objects the
// edit makes, the undo steps it records, and whether an untouched OK writes too (the ports). A
// class whose objects open nothing goes into OpensNothing() instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/message_texts.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/dde_input_dialog.h"
#include "dialogs/distance_scale_dialog.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/property_switch.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/state_display_dialogs.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/circuit_geometry_context.h"
#include "kb/align_groups.h"
#include "kb/kb_command.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "names/seed_names.h"
#include "names/string_table.h"
#include "sheets/circuit_file_image.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"
#include "tests/sheets/undo/model_dump.h"
#include "valdris/seeding/seed_phases.h"

namespace {

constexpr int kRow = 1;
constexpr int kEdit1 = 2394, kEdit2 = 2396, kEdit3 = 2398;
// The parts list's dialog.
constexpr int kListSummary = 2418, kListAnchor = 2646, kListNumberRows = 2410,
              kListTextHeight = 2396, kListWholeProject = 2406, kListColumns = 1000,
              kListAscending = 2242, kListSortColumn = 2647, kListSortNumbers = 2408,
              kListLayer = 2645;
// The electric port's show-voltage and show-current boxes.
constexpr int kShowVoltage = 3215, kShowCurrent = 3216;

const char* Str(int entry) { return names::StringTableText(entry); }

// A value an object starts with: a real, an integer, a flag, a name (a SYMBOL, as files keep
// names), a text, a list of texts, or a cylinder placed beside it that the object belongs to.
struct Name {
  const char* text;
};
struct Text {
  const char* text;
};
struct Texts {
  std::vector<const char*> texts;
};
struct ACylinder {};
struct TwoMembers {};  // a group of two texts
struct Known {
  const char* slot;
  std::variant<double, int, bool, Name, Text, Texts, ACylinder, TwoMembers> value;
};

// One step of the scripted user.
struct Act {
  enum Kind { kType, kClick, kChoose, kToggleRow } kind;
  int id;
  const char* text = nullptr;
  int index = 0;
};
Act Type(int id, const char* text) { return {Act::kType, id, text}; }
Act Click(int id) { return {Act::kClick, id}; }
Act Choose(int id, int index) { return {Act::kChoose, id, nullptr, index}; }
Act ToggleRow(int id, int row) { return {Act::kToggleRow, id, nullptr, row}; }

struct ClassRow {
  const char* class_name;
  PropertyBranch branch;
  int dialog;  // the template the user meets; 0 when OK is reported without one
  std::vector<Known> known;
  std::vector<Act> change;             // a valid new value in every field the dialog shows
  const char* written;                 // the object's slots OK writes, space-separated
  std::vector<const char*> made = {};  // classes of the objects the edit makes
  int steps = 1;                       // undo steps the edit records
  // The port dialogs write back on every OK: an untouched OK is an edit there.
  bool untouched_ok_writes = false;
};

using B = PropertyBranch;

// clang-format off
std::vector<ClassRow> Rows() {
  return {
      // Component parameter families: values shown in bar, litres a minute, seconds, counts.
      {"Verzoegerungsrelais", B::kComponentFamily, 2072, {{"delay_time", 20.0}, {"designation", Name{"K1"}}, {"STATUS", Name{"ON"}}}, {Type(kEdit1, "3.5"), Type(kEdit2, "K2")}, "delay_time delay_time_set designation"},
      {"Verzoegerungsrelais_Ab", B::kComponentFamily, 2072, {{"delay_time", 20.0}, {"designation", Name{"K1"}}, {"STATUS", Name{"OFF"}}}, {Type(kEdit1, "3.5"), Type(kEdit2, "K2")}, "delay_time delay_time_set designation"},
      {"Druckschalter", B::kComponentFamily, 2048, {{"switching_pressure", 2.0}, {"designation", Name{"S1"}}}, {Type(kEdit1, "300"), Type(kEdit2, "S2")}, "switching_pressure switching_pressure_set designation"},
      {"Druckschalter_P", B::kComponentFamily, 2048, {{"switching_pressure", 2.0}, {"designation", Name{"S1"}}}, {Type(kEdit1, "20"), Type(kEdit2, "S2")}, "switching_pressure switching_pressure_set designation"},
      {"Differenzdruckschalter", B::kComponentFamily, 2026, {{"differential_pressure", 1.0}, {"designation", Name{"S1"}}}, {Type(kEdit1, "0.5"), Type(kEdit2, "S2")}, "differential_pressure differential_pressure_set designation"},
      {"Stromregelventil", B::kComponentFamily, 2090, {{"set_flow", 4.0}}, {Type(kEdit1, "16")}, "set_flow set_flow_set"},
      {"Vorwaertszaehler", B::kComponentFamily, 2100, {{"counter_value", 12.0}}, {Type(kEdit1, "9999")}, "counter_value counter_value_set"},
      {"DBV", B::kComponentFamily, 2044, {{"set_pressure", 5.0}, {"set_flow", 2.0}}, {Type(kEdit1, "350"), Type(kEdit2, "16")}, "set_pressure set_pressure_set set_flow set_flow_set"},
      {"DBV_H", B::kComponentFamily, 2044, {{"set_pressure", 5.0}, {"set_flow", 2.0}}, {Type(kEdit1, "0"), Type(kEdit2, "0")}, "set_pressure set_pressure_set set_flow set_flow_set"},
      {"Membranspeicher", B::kComponentFamily, 2088, {{"set_pressure", 100.0}, {"set_flow", 2.0}, {"charge_state", 25.0}}, {Type(kEdit1, "120"), Type(kEdit2, "3"), Type(kEdit3, "350")}, "set_pressure set_pressure_set set_flow set_flow_set charge_state charge_state_set charge_state_start charge_state_run"},
      {"Druckreduzierventil", B::kComponentFamily, 2052, {{"set_pressure", 6.0}}, {Type(kEdit1, "350")}, "set_pressure set_pressure_set"},
      {"Verdichter", B::kComponentFamily, 2094, {{"operating_pressure", 6.0}}, {Type(kEdit1, "20")}, "operating_pressure operating_pressure_set"},
      {"Druckreduzierventil_P", B::kComponentFamily, 2052, {{"set_pressure", 6.0}}, {Type(kEdit1, "20")}, "set_pressure set_pressure_set"},
      {"Vakuumschaltkopf", B::kComponentFamily, 2028, {{"set_pressure", -0.3}}, {Type(kEdit1, "-0.6")}, "set_pressure set_pressure_set"},
      // The valve, throttle, compressor and swivel cylinder families: choices, labels and values.
      {"Rueckschlagventil_F", B::kComponentFamily, 2084, {{"opening_pressure", 1.0}}, {Click(2420)}, "opening_pressure opening_pressure_set"},
      {"Drosselventil", B::kComponentFamily, 2046, {{"opening_degree", 40.0}}, {Type(kEdit1, "75"), Click(3209)}, "opening_degree opening_degree_set displayL"},
      {"Drosselventil_H", B::kComponentFamily, 2046, {{"opening_degree", 40.0}, {"displayL", true}}, {Type(kEdit1, "0"), Click(3209)}, "opening_degree opening_degree_set displayL"},
      {"Drosselrueckschlagventil", B::kComponentFamily, 2046, {{"opening_degree", 40.0}}, {Type(kEdit1, "100"), Click(3209)}, "opening_degree opening_degree_set displayL"},
      {"Drosselrueckschlagventil_H", B::kComponentFamily, 2046, {{"opening_degree", 40.0}}, {Type(kEdit1, "75"), Click(3209)}, "opening_degree opening_degree_set displayL"},
      {"Drossel", B::kComponentFamily, 2046, {{"opening_degree", 40.0}}, {Type(kEdit1, "75"), Click(3209)}, "opening_degree opening_degree_set displayL"},
      {"Drossel_H", B::kComponentFamily, 2046, {{"opening_degree", 40.0}}, {Type(kEdit1, "75"), Click(3209)}, "opening_degree opening_degree_set displayL"},
      {"Kipprollenventil", B::kComponentFamily, 2056, {{"roller_position", Name{"ON_EXTEND"}}}, {Click(3214)}, "roller_position"},
      {"HandValve", B::kComponentFamily, 2030, {{"hand_side", Name{"ACT_LEFT"}}}, {Click(3218)}, "hand_side"},
      {"HandValve2", B::kComponentFamily, 2030, {{"hand_side", Name{"ACT_RIGHT"}}}, {Click(3217)}, "hand_side"},
      {"Impulsventil", B::kComponentFamily, 2030, {{"hand_side", Name{"ACT_LEFT"}}}, {Click(3218)}, "hand_side"},
      {"Verdichter_H", B::kComponentFamily, 2094, {{"operating_pressure", 6.0}}, {Type(kEdit1, "20")}, "operating_pressure operating_pressure_set"},
      {"Hydropumpe", B::kComponentFamily, 2094, {{"operating_pressure", 6.0}}, {Type(kEdit1, "0")}, "operating_pressure operating_pressure_set"},
      {"Kompressor", B::kComponentFamily, 2094, {{"operating_pressure", 6.0}}, {Type(kEdit1, "8")}, "operating_pressure operating_pressure_set"},
      {"Druckreduzierventil_H", B::kComponentFamily, 2052, {{"set_pressure", 6.0}}, {Type(kEdit1, "350")}, "set_pressure set_pressure_set"},
      {"Schwenkzylinder", B::kComponentFamily, 2057, {{"l1", Name{"A1"}}, {"l2", Name{"A2"}}, {"orientation", 0.0}, {"piston_pos", 0.0}}, {Type(kEdit1, "B1"), Type(kEdit2, "B2"), Click(3218)}, "l1 l2 orientation piston_pos"},
      // Relays, contacts and switches: their label, and a state or switch type beside it.
      {"Relaismagnet", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}, {"STATUS", Name{"ON"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"LRelaismagnet", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}, {"STATUS", Name{"ON"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"Hilfsrelais", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}, {"STATUS", Name{"ON"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"Relaismagnet_zaehl", B::kComponentFamily, 2076, {{"counter_value", 5.0}, {"value_shown", 3.0}, {"designation", Name{"C1"}}, {"STATUS", Name{"OFF"}}}, {Type(kEdit1, "12"), Type(kEdit2, "C2")}, "counter_value counter_value_set value_shown designation"},
      {"MakeContact", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"BreakContact", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"ChangeContact", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"TimeContact", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"PressContact", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"CounterContact", B::kComponentFamily, 2070, {{"designation", Name{"K1"}}}, {Type(kEdit1, "K2")}, "designation"},
      {"PushSwitch", B::kComponentFamily, 2762, {{"designation", Name{"S1"}}, {"SWITCH_TYPE", 1}}, {Type(kEdit1, "S2"), Click(3303)}, "designation SWITCH_TYPE"},
      {"KeySwitch", B::kComponentFamily, 2762, {{"designation", Name{"S1"}}, {"SWITCH_TYPE", 1}}, {Type(kEdit1, "S2"), Click(3303)}, "designation SWITCH_TYPE"},
      {"LimitSwitch", B::kComponentFamily, 2762, {{"designation", Name{"S1"}}, {"SWITCH_TYPE", 1}}, {Type(kEdit1, "S2"), Click(3303)}, "designation SWITCH_TYPE"},
      {"Schliesser", B::kComponentFamily, 2762, {{"designation", Name{"S1"}}, {"SWITCH_TYPE", 1}}, {Type(kEdit1, "S2"), Click(3303)}, "designation SWITCH_TYPE"},
      {"PressureSwitch", B::kComponentFamily, 2070, {{"designation", Name{"S1"}}, {"contact_state", Name{"OPEN"}}}, {Type(kEdit1, "S2")}, "designation"},
      {"RotarySwitch", B::kComponentFamily, 2070, {{"designation", Name{"S1"}}, {"contact_state", Name{"OPEN"}}}, {Type(kEdit1, "S2")}, "designation"},
      {"Kontakt_S", B::kComponentFamily, 2070, {{"designation", Name{"S1"}}, {"contact_state", Name{"OPEN"}}}, {Type(kEdit1, "S2")}, "designation"},
      {"Kontakt_O", B::kComponentFamily, 2070, {{"designation", Name{"S1"}}, {"contact_state", Name{"OPEN"}}}, {Type(kEdit1, "S2")}, "designation"},
      // Drawn shapes, the state diagram and the parts list.
      {"CAD_RECT", B::kRectangle, kRectangleDialogId, {{"color", 0}, {"pen_style", 0}, {"layer", 1}}, {Type(kShapeCoordinateEdits[0], "10"), Type(kShapeCoordinateEdits[1], "12"), Type(kShapeCoordinateEdits[2], "30"), Type(kShapeCoordinateEdits[3], "5"), Choose(kShapeColorList, 3), Choose(kShapeLineStyleList, 2), Click(kShapeFill), Choose(kShapeLayerList, 2)}, "(box) color pen_style filled layer"},
      {"CAD_ELLIPSE", B::kEllipse, kEllipseDialogId, {{"color", 0}, {"pen_style", 0}, {"layer", 1}, {"start_angle", 0.0}, {"end_angle", 360.0}}, {Type(kShapeCoordinateEdits[0], "40"), Type(kShapeCoordinateEdits[1], "30"), Type(kShapeCoordinateEdits[2], "8"), Type(kShapeCoordinateEdits[3], "6"), Type(kEllipseStartAngle, "30"), Type(kEllipseEndAngle, "200"), Choose(kShapeColorList, 3), Choose(kShapeLineStyleList, 2), Click(kShapeFill), Choose(kShapeLayerList, 2)}, "(box) color pen_style filled layer start_angle end_angle"},
      {"DIAGRAM", B::kStateDiagram, kStateDiagramDialogId, {{"diag_start", 0.0}, {"diag_end", 10.0}, {"diag_do_skip", 1}, {"diag_out_step", 0.1}, {"color", 0}, {"layer", 1}}, {Type(kDiagramStartEdit, "2"), Type(kDiagramEndEdit, "20"), Click(kDiagramAutoAdjust), Click(kDiagramLogChanges), Click(kDiagramStepRadios[3]), Type(kDiagramPathEdit, "/logs/run.txt"), Click(kDiagramFill), Choose(kDiagramColorList, 3), Choose(kDiagramLayerList, 2)}, "diag_start diag_end diag_do_skip diag_log_changes diag_out_step diag_out_file filled color layer"},
      {"PART_LIST", B::kPartsList, 2676, {{"text_size", 10}, {"layer", 1}, {"attrib", Texts{{"A", "1", "B", "2", "C", "3"}}}, {"sort_col", Name{"3"}}}, {Type(kListTextHeight, "14"), Click(kListSummary), Click(kListAscending), Click(kListWholeProject), Click(kListSortNumbers), Click(kListNumberRows), Choose(kListAnchor, 2), Choose(kListLayer, 3), Choose(kListSortColumn, 2), ToggleRow(kListColumns, 2)}, "text_size sum_list sort all_prj_files sort_mode no_item_num PL_FIX_POS layer attrib sort_col"},
      // A lamp's colour, a sensor rail's marks.
      {"Lampe", B::kLamp, kLampDialogId, {{"sig_color", 255}}, {Choose(kLampColorList, 2)}, "sig_color"},
      {"Wegaufnehmer", B::kDistanceScale, kDistanceScaleDialogId, {{"attachment", ACylinder{}}, {"mark0", Name{"A0"}}, {"mark0_pos", 5.0}}, {Type(kScaleLabelEdits[0], "M0"), Type(kScalePositionEdits[0], "0.001"), Type(kScaleLabelEdits[1], "M1"), Type(kScalePositionEdits[1], "0.002"), Type(kScaleLabelEdits[2], "M2"), Type(kScalePositionEdits[2], "0.003"), Type(kScaleLabelEdits[3], "M3"), Type(kScalePositionEdits[3], "0.004"), Type(kScaleLabelEdits[4], "M4"), Type(kScalePositionEdits[4], "0.005"), Type(kScaleLabelEdits[5], "M5"), Type(kScalePositionEdits[5], "0.05")}, "mark0 mark0_pos mark1 mark1_pos mark2 mark2_pos mark3 mark3_pos mark4 mark4_pos mark5 mark5_pos"},
      {"AttachableSwitch", B::kDistanceScale, kDistanceScaleDialogId, {{"attachment", ACylinder{}}, {"mark0", Name{"A0"}}, {"mark0_pos", 5.0}}, {Type(kScaleLabelEdits[0], "M0"), Type(kScalePositionEdits[0], "0.001"), Type(kScaleLabelEdits[1], "M1"), Type(kScalePositionEdits[1], "0.002"), Type(kScaleLabelEdits[2], "M2"), Type(kScalePositionEdits[2], "0.003"), Type(kScaleLabelEdits[3], "M3"), Type(kScalePositionEdits[3], "0.004"), Type(kScaleLabelEdits[4], "M4"), Type(kScalePositionEdits[4], "0.005"), Type(kScaleLabelEdits[5], "M5"), Type(kScalePositionEdits[5], "0.05")}, "mark0 mark0_pos mark1 mark1_pos mark2 mark2_pos mark3 mark3_pos mark4 mark4_pos mark5 mark5_pos"},
      // Ports of no medium edit their label; the pneumatic, electric and hydraulic ports' dialogs
      // write the port back on every OK.
      {"Connection", B::kPortLabel, 2040, {{"label", Name{"X1"}}}, {Type(kEdit1, "X2")}, "label"},
      {"Anschluss_148", B::kPortLabel, 2040, {{"label", Name{"X1"}}}, {Type(kEdit1, "X2")}, "label"},
      {"Anschluss_248", B::kPortLabel, 2040, {{"label", Name{"X1"}}}, {Type(kEdit1, "X2")}, "label"},
      {"PConnection", B::kPneumaticPort, kPneumaticConnectionDialogId, {{"description", Text{"P1"}}, {"EX_R_H", 0.7}}, {Type(kConnectionDesignation, "P2"), Click(kConnectionShowPressure), Click(kConnectionShowFlow)}, "description displayP displayQ", {}, 1, true},
      {"EConnection", B::kElectricOrHydraulicPort, 2112, {{"EX_R_H", 0.7}}, {Click(kShowVoltage), Click(kShowCurrent)}, "displayU displayI", {}, 0, true},
      {"HConnection", B::kElectricOrHydraulicPort, 0, {{"EX_R_H", 0.7}}, {}, "", {}, 0, true},
      // Drawn DDE inputs and outputs: the label, the address lists and the inverted mode.
      {"DDEInput", B::kDde, kDdeInputDialogId, {{"designation", Name{"A1"}}, {"duv_address", Name{"311"}}, {"dde_mode", Name{"dde_normal"}}}, {Type(kDdeLabelEdit, "A2"), Click(kDdeInvert)}, "designation designation_set dde_mode"},
      {"DDEOutput", B::kDde, kDdeInputDialogId, {{"designation", Name{"A1"}}, {"duv_address", Name{"311"}}, {"dde_mode", Name{"dde_normal"}}}, {Type(kDdeLabelEdit, "A2"), Click(kDdeInvert)}, "designation designation_set dde_mode"},
      // Texts and drawn components: the properties dialog in its two forms.
      {"TEXT", B::kText, kComponentPropertiesDialogId, {{"text_string", Name{"old words"}}, {"layer", 1}}, {Type(kPropertiesText, "new words"), Type(kPropertiesPartNumber, "PN-7"), Click(kPropertiesAlignRight), Click(kPropertiesInPartsLists), Choose(kPropertiesLayer, 2)}, "text_string part_nr text_frame text_align not_in_partslist layer attrib"},
      {"DXF", B::kComponentAttributes, kComponentPropertiesDialogId, {{"layer", 1}}, {Type(kPropertiesDescription, "Valve"), Type(kPropertiesPartNumber, "PN-7"), Type(kPropertiesDesignation, "-V1"), Click(kPropertiesInPartsLists), Choose(kPropertiesLayer, 2)}, "description part_nr remark enum not_in_partslist sym_name layer attrib textcomp", {"TEXT"}, 2},
      {"group", B::kComponentAttributes, kComponentPropertiesDialogId, {{"member", TwoMembers{}}, {"layer", 1}}, {Type(kPropertiesDescription, "Valve"), Type(kPropertiesPartNumber, "PN-7"), Type(kPropertiesDesignation, "-V1"), Click(kPropertiesInPartsLists), Choose(kPropertiesLayer, 2)}, "description part_nr remark enum not_in_partslist sym_name layer attrib textcomp", {"TEXT"}, 2},
      {"WV_2_DXF", B::kComponentAttributes, kComponentPropertiesDialogId, {{"layer", 1}}, {Type(kPropertiesDescription, "Valve"), Type(kPropertiesPartNumber, "PN-7"), Type(kPropertiesDesignation, "-V1"), Click(kPropertiesInPartsLists), Choose(kPropertiesLayer, 2)}, "description part_nr remark enum not_in_partslist sym_name layer attrib textcomp", {"TEXT"}, 2},
      {"WV_3_DXF", B::kComponentAttributes, kComponentPropertiesDialogId, {{"layer", 1}}, {Type(kPropertiesDescription, "Valve"), Type(kPropertiesPartNumber, "PN-7"), Type(kPropertiesDesignation, "-V1"), Click(kPropertiesInPartsLists), Choose(kPropertiesLayer, 2)}, "description part_nr remark enum not_in_partslist sym_name layer attrib textcomp", {"TEXT"}, 2},
      {"WV_4_DXF", B::kComponentAttributes, kComponentPropertiesDialogId, {{"layer", 1}}, {Type(kPropertiesDescription, "Valve"), Type(kPropertiesPartNumber, "PN-7"), Type(kPropertiesDesignation, "-V1"), Click(kPropertiesInPartsLists), Choose(kPropertiesLayer, 2)}, "description part_nr remark enum not_in_partslist sym_name layer attrib textcomp", {"TEXT"}, 2},
      {"WV_5_DXF", B::kComponentAttributes, kComponentPropertiesDialogId, {{"layer", 1}}, {Type(kPropertiesDescription, "Valve"), Type(kPropertiesPartNumber, "PN-7"), Type(kPropertiesDesignation, "-V1"), Click(kPropertiesInPartsLists), Choose(kPropertiesLayer, 2)}, "description part_nr remark enum not_in_partslist sym_name layer attrib textcomp", {"TEXT"}, 2},
  };
}
// clang-format on

// Classes whose objects open no dialog: framed components of no parameter family, which are
// neither drawings nor groups, and what a sheet holds besides components.
std::set<std::string> OpensNothing() {
  std::set<std::string> classes = {
      "rechteck", "DUMMY_OBJ", "Basis_978", "CAD_LINE", "CAD_POLYLINE", "Triconnection",
      "PTriconnection", "ETriconnection", "HTriconnection", "Piston", "Marker", "Einstellungen",
      // The configurable valve's class and bodies: a placed valve is a drawing of a body.
      "CombiValve", "WV_2", "WV_3", "WV_4", "WV_5",
      // The demo's and the gallery's components of no parameter family.
      "Versorgung", "Magnetspule", "Taster", "Schalter", "Stellungsbild", "Stellungsbild2",
      "Manometer", "Durchflussanzeige",
      // The classes that end the component chain.
      "Hinweis", "Hinweis_H"};
  // The seeded component classes, by name and number.
  // clang-format off
  const std::pair<const char*, std::vector<int>> seeded[] = {
      {"Bauteil", {130, 133, 136, 138, 139, 141, 143, 145, 162, 219, 246, 486, 512, 521, 538, 553, 563, 574, 584, 595, 602, 606, 621, 627, 636, 641, 659, 689, 699, 906, 923, 929, 988, 1001, 1044, 1054, 1061, 1063, 1067, 1071, 1197, 1212, 1213, 1217, 1220, 1224, 1231, 1235}},
      {"Geber", {169, 179, 282, 285, 418, 420, 431, 436, 444, 450, 649, 1021}},
      {"Kupplung", {473, 935}},
      {"Liste", {966, 970, 982, 984, 1186}},
      {"Modul", {866, 893}},
      {"Quelle", {257, 263, 266, 1007, 1009}},
      {"Schalter", {183, 189, 340, 345, 349, 356, 363, 368, 373, 378, 385, 390, 395, 401, 407, 1011, 1017, 1019}},
      {"Ventil", {210, 214, 218, 665, 674, 681, 705, 714, 721, 848}},
      {"Wegeventil", {715, 717, 719, 720, 722, 731, 736, 747, 751, 762, 768, 773, 781, 790, 794, 802, 810, 820, 824, 834, 842, 850, 858, 914}},
      {"Zylinder", {269, 302, 320, 1022, 1039}},
      {"attr", {287, 288, 1033}},
  };
  // clang-format on
  for (const auto& [stem, numbers] : seeded)
    for (int n : numbers) classes.insert(std::string(stem) + "_" + std::to_string(n));
  return classes;
}

// The cylinders: a cylinder opens its dialog and then, for a drawn one, the attribute dialog,
// which one row cannot play; tests/dialogs/cylinder_property_test.cpp covers them.
std::set<std::string> CoveredByTheCylinderTests() {
  return {"Cylinder", "SpringCylinder", "Cylinder2", "CylDXF", "CylADVUP", "CylinderWithRail"};
}

// The object's name of each line that differs between two dumps: "name slot", or "name (box)"
// for its class and box line; an object only one dump holds is "name (new)" or "name (gone)".
std::set<std::string> ChangedSlots(const std::string& before, const std::string& after) {
  auto parse = [](const std::string& dump) {
    std::map<std::string, std::map<std::string, std::string>> objects;
    std::istringstream in(dump);
    std::string line, owner;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] != ' ') {
        owner = line.substr(0, line.find(' '));
        objects[owner]["(box)"] = line;
      } else {
        const std::string trimmed = line.substr(line.find_first_not_of(' '));
        objects[owner][trimmed.substr(0, trimmed.find(" ="))] = trimmed;
      }
    }
    return objects;
  };
  const auto a = parse(before), b = parse(after);
  std::set<std::string> changed;
  for (const auto& [name, slots] : a) {
    auto it = b.find(name);
    if (it == b.end()) {
      changed.insert(name + " (gone)");
      continue;
    }
    for (const auto& [slot, line] : slots) {
      auto other = it->second.find(slot);
      if (other == it->second.end() || other->second != line) changed.insert(name + " " + slot);
    }
    for (const auto& [slot, line] : it->second)
      if (!slots.count(slot)) changed.insert(name + " " + slot);
  }
  for (const auto& [name, slots] : b)
    if (!a.count(name)) changed.insert(name + " (new)");
  return changed;
}

// A dump without the slots that link to other objects.
std::string WithoutLinks(const std::string& dump) {
  std::istringstream in(dump);
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.find(" = O:") == std::string::npos) kept += line + "\n";
  return kept;
}

class PropertyClassTableTest : public circuit_file_test::CircuitFileTest {
 protected:
  // The store as start-up leaves it: seeded, start-up's four commands, then the base file. The
  // classes a sheet can hold are taken before the fixture adds its own.
  void SeedStore() override {
    const KbSeedCallbacks& cb = KbSeedCallbacksOfStore();
    const char* const dummy_parents[] = {names::SeedNameText(names::kSeedRechteck), ""};
    CreateObject("DUMMY_OBJ", dummy_parents);
    for (auto phase : {SeedPhase1, SeedPhase2, SeedPhase3, SeedPhase4, SeedPhase5, SeedPhase6,
                       SeedPhase7, SeedPhase8, SeedPhase9, SeedPhase10})
      phase(cb);
    for (std::string line : {"OAV(DXF all_params SYMBOL dsd_prim_list)",
                             "OSFV(DXF dsd_prim_list editable BOOLEAN TRUE)",
                             "OAV(group all_params SET SYMBOL not_in_partslist)",
                             "OSFV(group not_in_partslist editable BOOLEAN TRUE)"})
      ExecuteKbCommand(line.data());
    std::ifstream basis(KESTRANE_BASE_KB_LINES);
    ASSERT_TRUE(basis.good());
    for (std::string line; std::getline(basis, line);)
      if (!line.empty() && line[0] != '#') ExecuteKbCommand(line.data());
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* c = ObjectTableEntry(i);
      if (c != nullptr && c->child_count != -1 && circuit_file::IsPlaceableClass(c))
        placeable_.insert(c->name);
    }
  }

  void SetUp() override {
    CircuitFileTest::SetUp();
    SetKbFileMode(0);  // the knowledge base loaded, as after start-up
    previous_texts_ = SetMessageTextProvider(
        [](long number) -> const char* { return number == 127 ? "%s|%g..%g" : nullptr; });
  }
  void TearDown() override {
    SetMessageTextProvider(previous_texts_);
    CircuitFileTest::TearDown();
  }

  static int History() { return GetSheetRow(kRow)->undo_current; }
  static int& Flags() { return GetSheetRow(kRow)->flags; }

  void ClearRow() {
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o != nullptr && o->sheet_row == kRow) DeleteObject(o);
    }
  }
  // The sheet saved and read back into its row.
  void ReadBack() {
    const std::string bytes = SaveToBytes(kRow);
    ClearRow();
    ASSERT_EQ(ReadBytes(bytes, kRow), 1);
  }

  // An object of the row's class with its known values, as a file gives it back.
  std::string Place(const ClassRow& row) {
    const std::string name = "0001row" + std::to_string(serial_++);
    KbObject* o = nullptr;
    for (const Known& k : row.known)
      if (std::holds_alternative<TwoMembers>(k.value)) {
        DeselectAll(kRow, 0);
        for (const char* member : {"a", "b"})
          Make((name + member).c_str(), "TEXT", kRow, 20480, 20480, 30720, 25600)->mark =
              kMarkSelected;
        EXPECT_EQ(GroupSelection(kRow, name.c_str()), 1);
        DeselectAll(kRow, 0);
        o = FindObject(name.c_str());
      }
    if (o == nullptr) o = Make(name.c_str(), row.class_name, kRow, 20480, 20480, 40960, 30720);
    const char* owner_slot = nullptr;
    for (const Known& k : row.known) {
      if (const double* real = std::get_if<double>(&k.value)) {
        kb::SetSlot(o, k.slot, *real);
      } else if (const int* whole = std::get_if<int>(&k.value)) {
        kb::SetSlot(o, k.slot, *whole);
      } else if (const bool* flag = std::get_if<bool>(&k.value)) {
        kb::SetSlot(o, k.slot, *flag);
      } else if (const Name* symbol = std::get_if<Name>(&k.value)) {
        kb::SetSlot(o, k.slot, kb::Symbol{S(symbol->text)});
      } else if (const Text* text = std::get_if<Text>(&k.value)) {
        kb::SetSlot(o, k.slot, text->text);
      } else if (const Texts* list = std::get_if<Texts>(&k.value)) {
        for (const char* text : list->texts) kb::AppendSlot(o, k.slot, text);
      } else if (std::holds_alternative<ACylinder>(k.value)) {
        owner_slot = k.slot;
      }
    }
    ReadBack();
    if (owner_slot != nullptr) {
      // A cylinder of 50 mm stroke the object belongs to; linked after the read, as the file
      // keeps no links between objects.
      KbObject* cylinder = Make((name + "cyl").c_str(), "Cylinder", kRow, 20480, 0, 61440, 10240);
      kb::SetSlot(cylinder, Str(names::kStrCylinderStrokeSlot), 50.0);
      kb::SetSlot(FindObject(name.c_str()), owner_slot, cylinder);
    }
    return name;
  }

  // Opens the object's properties with `user` answering; the switch's result.
  static int Open(const std::string& name, const std::function<void(FakeDialogSession&)>& user,
                  int* runs, int* dialog) {
    ScriptedDialogRunner runner([&](FakeDialogSession& s) {
      *dialog = s.dialog_id();
      user(s);
    });
    const int result = EditObjectProperties(FindObject(name.c_str()), 1);
    *runs = runner.runs;
    return result;
  }
  static void Play(FakeDialogSession& s, const std::vector<Act>& acts) {
    for (const Act& a : acts) {
      if (a.kind == Act::kType) s.Type(a.id, a.text);
      if (a.kind == Act::kClick) s.Click(a.id);
      if (a.kind == Act::kChoose) s.Choose(a.id, a.index);
      if (a.kind == Act::kToggleRow) s.ToggleRow(a.id, a.index);
    }
  }

  void PlayRow(const ClassRow& row);

  std::set<std::string> placeable_;
  MessageTextProvider previous_texts_ = nullptr;
  int serial_ = 0;
};

void PropertyClassTableTest::PlayRow(const ClassRow& row) {
  ClearRow();
  const std::string name = Place(row);
  ASSERT_NE(FindObject(name.c_str()), nullptr);
  EXPECT_EQ(PropertyBranchOf(FindObject(name.c_str())), row.branch);
  Flags() = 0;
  const std::string opened = undo_test::ModelDump(kRow);
  const int history = History();
  int runs = 0, dialog = 0;

  // Cancel after every field was changed, and OK on what the dialog opened with.
  for (const bool ok : {false, true}) {
    // Without a dialog OK comes at once: there is nothing to cancel.
    if (row.dialog == 0 || (ok && row.untouched_ok_writes)) continue;
    SCOPED_TRACE(ok ? "untouched OK" : "cancel");
    const int result = Open(
        name,
        [&](FakeDialogSession& s) {
          if (!ok) Play(s, row.change);
          s.Click(ok ? kIdOk : kIdCancel);
        },
        &runs, &dialog);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(runs, row.dialog != 0 ? 1 : 0);
    EXPECT_EQ(dialog, row.dialog);
    EXPECT_EQ(History(), history);
    EXPECT_EQ(Flags(), 0);
    const std::string now = undo_test::ModelDump(kRow);
    EXPECT_TRUE(now == opened) << undo_test::Difference(opened, now);
  }

  // OK after every field was changed: the listed slots change, nothing else.
  ASSERT_EQ(Open(
                name,
                [&](FakeDialogSession& s) {
                  Play(s, row.change);
                  s.Click(kIdOk);
                },
                &runs, &dialog),
            1);
  EXPECT_EQ(runs, row.dialog != 0 ? 1 : 0);
  const std::string edited = undo_test::ModelDump(kRow);
  std::set<std::string> expected;
  std::istringstream slots(row.written);
  for (std::string slot; slots >> slot;) expected.insert(name + " " + slot);
  std::multiset<std::string> made;
  for (const std::string& change : ChangedSlots(opened, edited)) {
    const size_t at = change.find(" (new)");
    if (at == std::string::npos) continue;
    KbObject* o = FindObject(change.substr(0, at).c_str());
    made.insert(o != nullptr && o->parent_count > 0 ? o->parents[0]->name : "?");
    expected.insert(change);  // what a made object holds is its own row's business
  }
  std::set<std::string> changed = ChangedSlots(opened, edited);
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(made, std::multiset<std::string>(row.made.begin(), row.made.end()));
  EXPECT_NE(Flags() & kSheetModified, 0);
  EXPECT_EQ(History() - history, row.steps);

  // Undone, the model is the one the dialog opened on; redone, the edited one. The circuit
  // file keeps no links between objects, and undo keeps an object as the file does: what undo,
  // redo and a save read back give is compared without them.
  const int steps = History() - history;
  std::string now;
  if (steps > 0) {
    for (int k = 0; k < steps; ++k) ASSERT_EQ(UndoLastEdit(kRow), 1);
    now = WithoutLinks(undo_test::ModelDump(kRow));
    EXPECT_TRUE(now == WithoutLinks(opened)) << undo_test::Difference(WithoutLinks(opened), now);
    for (int k = 0; k < steps; ++k) ASSERT_EQ(RedoLastEdit(kRow), 1);
    now = WithoutLinks(undo_test::ModelDump(kRow));
    EXPECT_TRUE(now == WithoutLinks(edited)) << undo_test::Difference(WithoutLinks(edited), now);
  }

  // Saved and read back, the edit is all there.
  ReadBack();
  now = WithoutLinks(undo_test::ModelDump(kRow));
  EXPECT_TRUE(now == WithoutLinks(edited)) << undo_test::Difference(WithoutLinks(edited), now);
  ClearRow();
}

TEST_F(PropertyClassTableTest, EveryRowEditsWhatItsRowSays) {
  for (const ClassRow& row : Rows()) {
    SCOPED_TRACE(row.class_name);
    PlayRow(row);
  }
}

// Every class a sheet can hold has a row, a place among those that open nothing, or a family
// built elsewhere; every row's class exists.
TEST_F(PropertyClassTableTest, EveryPlaceableClassHasARow) {
  std::set<std::string> covered = OpensNothing();
  for (const std::string& name : CoveredByTheCylinderTests()) covered.insert(name);
  for (const ClassRow& row : Rows()) {
    EXPECT_TRUE(placeable_.count(row.class_name)) << row.class_name << " is no placeable class";
    EXPECT_TRUE(covered.insert(row.class_name).second) << row.class_name << " has two rows";
  }
  for (const std::string& name : placeable_)
    EXPECT_TRUE(covered.count(name)) << name << " has no row";
}

// While the start still loads the knowledge base, no row's objects open their dialog and
// nothing changes; once it is loaded they open again.
TEST_F(PropertyClassTableTest, WhileTheKnowledgeBaseLoadsNothingOpens) {
  for (const ClassRow& row : Rows()) {
    SCOPED_TRACE(row.class_name);
    const std::string name = Place(row);
    ASSERT_NE(FindObject(name.c_str()), nullptr);
    Flags() = 0;
    const std::string opened = undo_test::ModelDump(kRow);
    const int history = History();
    int runs = 0, dialog = 0;
    SetKbFileMode(1);
    EXPECT_EQ(Open(
                  name, [](FakeDialogSession& s) { s.Click(kIdOk); }, &runs, &dialog),
              0);
    SetKbFileMode(0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(History(), history);
    EXPECT_EQ(Flags(), 0);
    EXPECT_EQ(undo_test::ModelDump(kRow), opened);
    ClearRow();
  }
}

// Classes of no dialog: nothing opens, nothing changes, nothing is recorded.
TEST_F(PropertyClassTableTest, ClassesOfNoDialogOpenNothing) {
  for (const std::string& class_name : OpensNothing()) {
    SCOPED_TRACE(class_name);
    const std::string name = Place({class_name.c_str(), B::kNone, 0, {}, {}, ""});
    ASSERT_NE(FindObject(name.c_str()), nullptr);
    EXPECT_EQ(PropertyBranchOf(FindObject(name.c_str())), B::kNone);
    Flags() = 0;
    const std::string opened = undo_test::ModelDump(kRow);
    const int history = History();
    int runs = 0, dialog = 0;
    EXPECT_EQ(Open(
                  name, [](FakeDialogSession& s) { s.Click(kIdOk); }, &runs, &dialog),
              0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(History(), history);
    EXPECT_EQ(Flags(), 0);
    EXPECT_EQ(undo_test::ModelDump(kRow), opened);
    ClearRow();
  }
}

}  // namespace
