#pragma once
// Entry-library files made in the test: entries of circuit-file body text written by the
// sheets' own writer from objects placed for the purpose, or raw heads for damaged files.
#include <cstdint>
#include <fstream>
#include <string>

#include "tests/sheets/circuit_files/circuit_file_fixture.h"
#include "kb/component_entry_library.h"
#include "sheets/acp_entry_reader.h"

namespace entry_library_test {

// An 8-byte name field (cut or padded as given) and a 4-byte little-endian length.
inline std::string Head(const std::string& name, std::int32_t length) {
  std::string head = name;
  head.resize(kAcpNameBytes, '\0');
  const auto value = static_cast<std::uint32_t>(length);
  for (int i = 0; i < 4; ++i) head.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return head;
}

inline std::string Entry(const std::string& name, const std::string& data) {
  return Head(name, static_cast<std::int32_t>(data.size())) + data;
}

class EntryLibraryTest : public circuit_file_test::CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    ResetAcpLibrary();
    SetAcpEntryReader(ReadAcpEntryBody);
    host_.base_folder = scratch_base_;
  }
  void TearDown() override {
    SetAcpEntryReader(nullptr);
    ResetAcpLibrary();
    CircuitFileTest::TearDown();
  }

  // The body text (no header) of one `class_name` object with `ports` ports of `port_class`,
  // made on sheet 3 and removed again.
  std::string EntryBody(const char* class_name, int ports = 0,
                        const char* port_class = "PConnection") {
    KbObject* o = Make("entry_part", class_name, 3, 0, 0, 10240, 10240);
    for (int i = 0; i < ports; ++i) {
      KbObject* port = CreateSheetInstance(port_class, 3);
      port->sheet_row = 3;
      port->box[0] = 1024 * i;
      port->box[2] = 1024 * i + 10240;
      port->box[3] = 10240;
      AddSlotValue(o, PredefinedSymbol(names::kSymPortList), 0, kKbObjectValue, kb::WordOf(port));
      kb::SetSlot(port, PredefinedSymbol(names::kSymOwner), o);
    }
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(WriteCircuitFileBody(3, &f, "entry.ct", 0, 0, 1), 1);
    std::fflush(f);
    std::string bytes = Contents(f);
    std::fclose(f);
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* p = ObjectTableEntry(i);
      if (p && p->sheet_row == 3 && p->child_count == -1) DeleteObject(p);
    }
    return bytes;
  }

  std::string WriteLibrary(const std::string& bytes, const std::string& name = "aq/acp.kb") {
    const std::string path = scratch_base_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // The objects on sheet row 0 tagged with an entry name, as "name:class" in table order.
  static std::string Tagged() {
    std::string out;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (!o || o->sheet_row != 0 || o->child_count != -1) continue;
      const char* tag = kb::SlotText(o, PredefinedSymbol(names::kSymEntryName));
      if (!tag) continue;
      out += std::string(tag) + ":" + o->parents[0]->name + "/" + std::to_string(o->mark) + " ";
    }
    return out;
  }
};

}  // namespace entry_library_test
