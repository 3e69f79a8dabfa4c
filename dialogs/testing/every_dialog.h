/*
 * Fills one set of sample records and builds the property dialogs on them, some in two variants.
 * The constructor does all the work: it puts sample values into the records and adds the dialogs
 * to one list, which dialogs() hands out in the order they were built. Dialogs refer to the member
 * records, so the set has to stay alive and in place while they are used.
 */
#pragma once
// Every property dialog built on sample records, for the tests and benchmarks that go over all
// of them (texts, layout, speed). The records live as long as the set.

#include <memory>
#include <string>
#include <vector>

#include "dialogs/component_properties_dialog.h"
#include "dialogs/cylinder_dialogs.h"
#include "dialogs/dde_input_dialog.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/line_dialog.h"
#include "dialogs/parts_list_export_dialog.h"
#include "dialogs/parts_list_properties_dialog.h"
#include "dialogs/distance_scale_dialog.h"
#include "dialogs/dxf_import_dialog.h"
#include "dialogs/option_dialogs.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/simple_parameter_dialogs.h"
#include "dialogs/state_display_dialogs.h"
#include "dialogs/throttle_dialog.h"
#include "dialogs/unit_value_dialogs.h"

class EveryDialog {
 public:
  EveryDialog() {
    record_.label = "Y1";
    record_.layer_names = {"Layer 0", "Layer 1"};
    record_.values = {6, 10, 50, 20, 30, 40};
    // The same three ranges serve all eight kinds. The vector's type is written out because a bare
    // braced list could not be deduced through Add's forwarding parameters.
    for (const UnitValueDialogKind* k :
         {&PressureSwitchKind(), &DifferentialPressureSwitchKind(), &CompressorKind(),
          &ReliefValveKind(), &VacuumSwitchKind(), &ReducingValveKind(), &FlowControlValveKind(),
          &AccumulatorKind()})
      Add<CUnitValueDlg>(*k, record_, "Title",
                         std::vector<std::pair<double, double>>{{0, 350}, {0, 16}, {1, 350}});
    for (const SimpleDialogKind* k :
         {&CounterKind(), &DelayRelayKind(), &CounterRelayKind(), &RelayKind(),
          &ConnectionLabelKind(), &RotaryCylinderKind(), &ImpulseValveKind(), &RollerValveKind(),
          &SpringCheckValveKind(), &LimitSwitchKind(), &ElectricalConnectionKind()})
      Add<CSimpleParameterDlg>(*k, record_, "Title", false);
    Add<CThrottleDlg>(record_, "Title");
    Add<CDdeInputDlg>(record_, "Title");
    Add<CDistanceScaleDlg>(record_, "Title", 500.0);
    const CylinderBounds bounds{1, 100, 1, 50, 10, 1000};
    Add<CCylinderDlg>(false, record_, "Title", bounds);
    Add<CCylinderDlg>(true, record_, "Title", bounds);
    Add<CLampDlg>(record_, "Title");
    Add<CShapeDlg>(false, record_, "Title");
    Add<CShapeDlg>(true, record_, "Title");
    Add<CPneumaticConnectionDlg>(record_, "Title", true, 10);
    Add<CValveConfigDlg>(record_, "Title", ValveConfigCounts{4, 4, 4, 4});
    // Both variants edit the same settings, so an OK in the first shows up in the second.
    Add<CStateVariablesDlg>(true, state_);
    Add<CStateVariablesDlg>(false, state_);
    // The record keeps its defaults, so this dialog opens with an empty layer list and has no
    // entry for index 0 to select.
    Add<CStateDiagramDlg>(diagram_);
    Add<CCatalogueOptionsDlg>(catalogue_);
    Add<CGridOptionsDlg>(grid_);
    Add<CPaperFormatDlg>(paper_);
    // The parts list's dialogs and the layers and line dialogs.
    for (int i = 0; i < kDialogLayerCount; ++i) layers_.names[i] = "Ebene " + std::to_string(i + 1);
    Add<CLayersDlg>(layers_);
    Add<CLineDlg>(record_, "Title");
    parts_.columns = {{"Bestellnummer", "1"}, {"Typ", "2"}, {"Farbe", "-3"}};
    // Copied from record_, whose names must be filled in by now.
    parts_.layer_names = record_.layer_names;
    Add<CPartsListPropertiesDlg>(parts_, "Title");
    Add<CPartsListExportDlg>(export_);
    // The component and text properties dialog and the new-attribute dialog.
    properties_.designation = "-V1";
    properties_.part_number = "535413";
    properties_.description = "Wegeventil";
    properties_.symbol_name = "VENTIL";
    properties_.layer_names = record_.layer_names;
    properties_.attributes = {{"Typ", "MFH-5/2"}, {"Hersteller", "Orvik"}};
    properties_.configurable_valve = 1;
    properties_.text = "Text";
    Add<CComponentPropertiesDlg>(properties_, nullptr, "Title");
    // With a font record the dialog is the form used for text objects; with null, as above, it is
    // the one for components.
    Add<CComponentPropertiesDlg>(properties_, &font_, "Title");
    Add<CNewAttributeDlg>(new_attribute_);
    dxf_.drawing_width = 12.34;
    dxf_.drawing_height = 7;
    Add<CDxfImportDlg>(dxf_);
  }

  // The list itself is read-only, but the dialogs it points to can still be run and changed.
  const std::vector<std::unique_ptr<DialogLogic>>& dialogs() const { return dialogs_; }

 private:
  template <typename Dialog, typename... Args>
  void Add(Args&&... args) {
    // Forwarding passes the member records on as lvalues, so a dialog can bind its reference to
    // the member itself.
    dialogs_.push_back(std::make_unique<Dialog>(std::forward<Args>(args)...));
  }

  ParameterRecord record_;
  StateDisplaySettings state_;
  StateDiagramRecord diagram_;
  CatalogueOptionsRecord catalogue_;
  GridOptionsRecord grid_;
  PaperFormatRecord paper_;
  LayersRecord layers_;
  PartsListPropertiesRecord parts_;
  PartsListExportOptions export_;
  DxfImportSettings dxf_;
  ComponentPropertiesRecord properties_;
  TextFontRecord font_;
  NewAttributeRecord new_attribute_;
  // Declared last so that it is destroyed first, while the records the dialogs refer to still
  // exist.
  std::vector<std::unique_ptr<DialogLogic>> dialogs_;
};
