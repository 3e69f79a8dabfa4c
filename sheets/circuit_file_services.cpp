#include "sheets/circuit_file_services.h"

#include "kb/circuit_host.h"
#include "sheets/sheet_table.h"

namespace {
CircuitFileServices g_default_services;
CircuitFileServices* g_services = nullptr;
}  // namespace

int CircuitFileServices::CountSheetObjects(int sheet_row) {
  return ::CountSheetObjects(sheet_row, false);
}

int CircuitFileServices::ShowMessage(int number, int sheet_row) {
  SheetWindowLayer* windows = GetSheetTable().windows;
  return windows ? windows->ShowMessageById(number, sheet_row, 0) : 0;
}

void CircuitFileServices::ReportDamagedFile(const std::string& name) {
  GetCircuitHost().ReportFileError(name);
}

CircuitFileServices& GetCircuitFileServices() {
  return g_services ? *g_services : g_default_services;
}

CircuitFileServices* SetCircuitFileServices(CircuitFileServices* services) {
  CircuitFileServices* previous = g_services;
  g_services = services;
  return previous;
}
