#pragma once
// One small function per dialog, so callers never see dialog classes: each builds the dialog
// on the caller's record, runs it modally and returns 1 when the user pressed OK, else 0. The
// dialog writes into the record only on OK, so 0 means the record is as it was (the units the
// user chose are remembered either way). Exceptions from the dialog reach the caller.

#include <string>

#include "dialogs/parameter_record.h"

// Bounds are in the base units (bar, l/min, mm, cm2).
int RunPressureSwitchDialog(ParameterRecord& record, const std::string& title, double minimum,
                            double maximum);
int RunDifferentialPressureSwitchDialog(ParameterRecord& record, const std::string& title,
                                        double minimum, double maximum);
int RunCompressorDialog(ParameterRecord& record, const std::string& title);
int RunReliefValveDialog(ParameterRecord& record, const std::string& title);
int RunVacuumSwitchDialog(ParameterRecord& record, const std::string& title);
int RunReducingValveDialog(ParameterRecord& record, const std::string& title, double minimum,
                           double maximum);
int RunFlowControlValveDialog(ParameterRecord& record, const std::string& title);
int RunAccumulatorDialog(ParameterRecord& record, const std::string& title, double pressure_minimum,
                         double pressure_maximum, double charge_minimum, double charge_maximum,
                         double flow_minimum, double flow_maximum);
int RunThrottleDialog(ParameterRecord& record, const std::string& title);

struct CatalogueOptionsRecord;
struct GridOptionsRecord;
struct PaperFormatRecord;
int RunCatalogueOptionsDialog(CatalogueOptionsRecord& record);
int RunGridDialog(GridOptionsRecord& record);
int RunPaperFormatDialog(PaperFormatRecord& record);

int RunCounterDialog(ParameterRecord& record, const std::string& title);
int RunDelayRelayDialog(ParameterRecord& record, const std::string& title);
int RunCounterRelayDialog(ParameterRecord& record, const std::string& title);
int RunRelayDialog(ParameterRecord& record, const std::string& title);
int RunConnectionLabelDialog(ParameterRecord& record, const std::string& title);
int RunRotaryCylinderDialog(ParameterRecord& record, const std::string& title);
// Variant 1: the impulse valve; any other: the roller valve.
int RunValveVariantDialog(ParameterRecord& record, const std::string& title, int variant);
int RunSpringCheckValveDialog(ParameterRecord& record, const std::string& title);
int RunLimitSwitchDialog(ParameterRecord& record, const std::string& title, int fixed_variant);
// Shown only for a show flag of 1; any other flag accepts at once without a dialog.
int RunElectricalConnectionDialog(ParameterRecord& record, const std::string& title, int ignored,
                                  int show);
int RunDdeInputDialog(ParameterRecord& record, const std::string& title);
int RunDistanceScaleDialog(ParameterRecord& record, const std::string& title,
                           double maximum_position);
// Bounds: piston area min, max; annulus min, max; stroke min, max; then two (one) the dialog
// does not use.
int RunCylinderDialog(ParameterRecord& record, const std::string& title, double piston_minimum,
                      double piston_maximum, double annulus_minimum, double annulus_maximum,
                      double stroke_minimum, double stroke_maximum, double unused1, double unused2);
int RunCylinderIntermediateDialog(ParameterRecord& record, const std::string& title,
                                  double piston_minimum, double piston_maximum,
                                  double annulus_minimum, double annulus_maximum,
                                  double stroke_minimum, double stroke_maximum, double unused);
int RunLampDialog(ParameterRecord& record, const std::string& title);
int RunRectangleDialog(ParameterRecord& record, const std::string& title);
int RunEllipseDialog(ParameterRecord& record, const std::string& title);
int RunPneumaticConnectionDialog(ParameterRecord& record, const std::string& title,
                                 int list_enabled, int picture_count);
int RunValveConfigDialog(ParameterRecord& record, const std::string& title, int bodies, int manual,
                         int mechanical, int pilot_electric);

struct StateDisplaySettings;
struct StateDiagramRecord;
// A set hydraulic flag opens the hydraulic variant, else the pneumatic one.
int RunStateVariablesDialog(StateDisplaySettings& settings, int hydraulic);
int RunStateDiagramDialog(StateDiagramRecord& record);

struct DxfImportSettings;
int RunDxfImportDialog(DxfImportSettings& settings);

struct NewLibraryRecord;
int RunNewLibraryDialog(NewLibraryRecord& record, const std::string& title);

struct LayersRecord;
struct PartsListExportOptions;
struct PartsListPropertiesRecord;
int RunLayersDialog(LayersRecord& record);
int RunLineDialog(ParameterRecord& record, const std::string& title);
int RunPartsListPropertiesDialog(PartsListPropertiesRecord& record, const std::string& title);
int RunPartsListExportDialog(PartsListExportOptions& options);
struct FindComponentRecord;
// The find-component dialog (2119); the record's ini file and section default to the
// program's. 1 on OK with the chosen hit in the record.
int RunComponentSearchDialog(FindComponentRecord& record);

struct ComponentPropertiesRecord;
struct TextFontRecord;
struct NewAttributeRecord;
// The component properties dialog (2764): with `font` the form of a text object, else the
// form of a component.
int RunComponentPropertiesDialog(ComponentPropertiesRecord& record, const std::string& title,
                                 TextFontRecord* font);
int RunNewAttributeDialog(NewAttributeRecord& record);
