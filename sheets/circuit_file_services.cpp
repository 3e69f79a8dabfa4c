#include "sheets/circuit_file_services.h"

#include "core/message_texts.h"
#include "core/show_message.h"
#include "kb/circuit_host.h"
#include "platform/message_box.h"
#include "sheets/circuit_file.h"
#include "sheets/inert_circuit_file_services.h"
#include "sheets/sheet_table.h"

namespace {

// Before the program installs its services.
InertCircuitFileServices g_default_services;
CircuitFileServices* g_services = nullptr;
}  // namespace

int ShowSheetMessageBox(int number, int sheet_row) {
  SheetWindowLayer* windows = GetSheetTable().windows;
  // Reports only: a flag word without buttons would leave the user a box with no way out.
  return windows ? windows->ShowMessageById(number, sheet_row, platform::kMbOk) : 0;
}

int ReportUnknownFileFormat(const std::string& name) {
  const char* text = GetMessageText(kMessageOtherFileKind);
  if (text == nullptr) return platform::kIdOk;
  // Opening several files (the command line, a workspace) must say which one was refused.
  return ::ShowMessage(name.empty() ? std::string(text) : name + ":||" + text, 0, platform::kMbOk);
}

CircuitFileServices& GetCircuitFileServices() {
  return g_services ? *g_services : g_default_services;
}

CircuitFileServices* SetCircuitFileServices(CircuitFileServices* services) {
  CircuitFileServices* previous = g_services;
  g_services = services;
  return previous;
}
