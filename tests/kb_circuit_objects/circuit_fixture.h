#pragma once
// A fresh knowledge base with the seeded base classes of placed objects, a fake host for the
// view and the shell, and a helper that builds a sheet with the command language.
#include <string>
#include <vector>

#include "kb/class_names.h"
#include "kb/circuit_host.h"
#include "kb/kb_command.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "tests/kb/kb_fixture.h"

class CircuitTest : public KbTest {
 protected:
  void SetUp() override {
    KbTest::SetUp();
    installed_ = SetCircuitHost(&host_);
    Run({"OCO(rechteck [])", "OCO(Leitung [])", "OCO(Connection [rechteck])",
         "OCO(TEXT [rechteck])", "OCO(" + Sym(names::kSymGroup) + " [])", "OCO(DXF [])",
         "OCO(Triconnection [rechteck])", "OCO(CAD_LINE [])", "OCO(CAD_POLYLINE [])",
         "OCO(CAD_RECT [])", "OCO(CAD_ELLIPSE [])", "OCO(PART_LIST [])",
         "OCO(" + Sym(names::kSymPneumaticPoint) + " [Connection])",
         "OCO(" + Sym(names::kSymElectricPoint) + " [Connection])"});
  }
  void TearDown() override {
    SetCircuitHost(installed_);
    KbTest::TearDown();
  }

  static std::string Sym(int index) { return PredefinedSymbol(index); }
  static std::string Str(int index) { return names::StringTableText(index); }

  void Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line;
  }

  // An instance of `class_name` named `name` on `sheet` with the box given.
  KbObject* Place(const std::string& name, const std::string& class_name, int sheet, int x1 = 0,
                  int y1 = 0, int x2 = 10240, int y2 = 10240) {
    Run({"OCI(" + name + " [" + class_name + "])"});
    KbObject* object = FindObject(name.c_str());
    object->sheet_row = static_cast<std::uint8_t>(sheet);
    object->box[0] = x1;
    object->box[1] = y1;
    object->box[2] = x2;
    object->box[3] = y2;
    return object;
  }

  kb::testing::FakeCircuitHost host_;
  CircuitHost* installed_ = nullptr;
};
