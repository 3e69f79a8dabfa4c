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
