/*
 * Prepares the shared state that a parts list is built from and gives the tests short ways to fill
 * and read it. The services object answers what the build and the export ask of the program; a
 * test changes its fields, and the next call sees them. Each test starts with fresh tables and one
 * empty list on a circuit sheet, then adds parts and builds. Arranging and reading the arrangement
 * work on the same slot of the list, and building may write to it, so the order of these calls
 * matters.
 */
#pragma once
// A sheet with the classes a parts list meets, message texts of its own, a settings file in a
// scratch folder, and a measure of 1,000 drawing units a character.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/message_texts.h"
#include "dialogs/parts_list_build.h"
#include "dialogs/parts_list_slots.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "tests/kb/kb_fixture.h"

class FixedMeasure : public PartsListServices {
 public:
  // Counts bytes, not characters, so a letter stored as two bytes is 2,000 wide. The text must not
  // be null, since a string is made from it.
  std::optional<int> MeasureText(int, const char* text, int) override {
    if (fail) return std::nullopt;
    return static_cast<int>(std::string(text).size()) * 1000;
  }
  int LanguageNumber() override { return language; }
  std::string IniPath() override { return ini; }
  std::string BaseFolder() override { return base; }
  // An empty path plays the user cancelling: the request is still counted, and the caller's string
  // stays untouched.
  bool AskExportFileName(std::string* chosen) override {
    ++asked;
    if (export_path.empty()) return false;
    *chosen = export_path;
    return true;
  }
  void ReportFileError(const std::string& path) override { file_errors.push_back(path); }
  int asked = 0;
  std::string export_path;
  std::vector<std::string> file_errors;
  bool fail = false;
  int language = 49;
  std::string ini;
  std::string base = ".";
};

class PartsListTest : public KbTest {
 protected:
  void SetUp() override {
    KbTest::SetUp();
    previous_texts_ = SetMessageTextProvider(&Texts);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-parts-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the folder's name can be taken from the pattern only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    measure_.ini = (dir_ / "halvard.ini").string();
    // Just the address is handed over, so TearDown has to withdraw it before the object is
    // destroyed.
    SetPartsListServices(&measure_);
    ResetSheetTable();
    ResetProjectRecord();
    // Rows have to exist before one is opened, and eight of them make the index 3 used here valid.
    GetSheetTable().rows.resize(8);
    OpenRow(sheet_, (dir_ / "a.ct").string());
    // The parent class comes first because the classes after it name it, and PART_LIST has to
    // exist before the list is placed.
    Run({"OCO(rechteck [])", "OCO(TEXT [rechteck])", "OCO(DXF [rechteck])", "OCO(group [rechteck])",
         "OCO(Leitung [])", "OCO(Connection [])", "OCO(PART_LIST [])"});
    list_ = Place("parts", "PART_LIST", 0, 0, 10240, 10240);
  }
  void TearDown() override {
    ResetProjectRecord();
    ResetSheetTable();
    SetPartsListServices(nullptr);
    SetMessageTextProvider(previous_texts_);
    std::filesystem::remove_all(dir_);
    KbTest::TearDown();
  }

  static const char* Texts(long number) {
    switch (number) {
      case 464:
        return "Bestellnummer";
      case 461:
        return "Summenstückliste";
      case 480:
        return "Positionsstückliste";
      case 591:
        return "Pos.";
      default:
        return nullptr;
    }
  }

  // A circuit row named by its file, as an open window holds it.
  static void OpenRow(int row, const std::string& path) {
    SheetRow& r = GetSheetTable().rows[static_cast<std::size_t>(row)];
    r.type = kSheetCircuit;
    r.name = path;
  }

  void Run(std::initializer_list<std::string> lines) {
    // A failed command ends this helper and marks the test as failed, but the caller carries on.
    for (const std::string& line : lines) ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line;
  }
  // Text beyond 511 characters is cut off. The result is a temporary, so its c_str() holds until
  // the end of the statement that uses it.
  static std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
  }

  // A negative row means the test's own sheet. The row is stored as one byte, so it has to stay
  // below 256.
  KbObject* Place(const char* name, const char* class_name, int x1, int y1, int x2, int y2,
                  int row = -1) {
    Run({Format("OCI(%s [%s])", name, class_name)});
    KbObject* object = FindObject(name);
    object->sheet_row = static_cast<std::uint8_t>(row < 0 ? sheet_ : row);
    object->box[0] = x1;
    object->box[1] = y1;
    object->box[2] = x2;
    object->box[3] = y2;
    return object;
  }
  // A part of the given kind with attribute pairs, far from every other.
  KbObject* Part(const char* name, std::initializer_list<const char*> attributes,
                 const char* class_name = "DXF") {
    // Parts stand 100,000 apart and are 10,240 wide, which leaves 89,760 between neighbours, so
    // none picks up another's text as its label.
    const int x = 100000 * ++placed_;
    KbObject* part = Place(name, class_name, x, 1000000, x + 10240, 1010240);
    // Names and values alternate in one flat slot, so the list given must have an even length.
    for (const char* a : attributes) kb::AppendSlot(part, parts_list_slots::kAttributes, a);
    return part;
  }
  void Arrange(std::initializer_list<const char*> pairs) {
    for (const char* p : pairs) kb::AppendSlot(list_, parts_list_slots::kAttributes, p);
  }
  std::vector<std::string> Rows() { return BuildPartsList(list_).rows; }
  std::vector<std::string> Arrangement() {
    std::vector<std::string> out;
    // A missing slot gives a count of zero or less, so the result is empty. The "?" marks an
    // element that cannot be read as text.
    for (int i = 0; i < GetSlotValueCount(list_, parts_list_slots::kAttributes); ++i)
      out.push_back(
          kb::ReadSlotElement<const char*>(list_, parts_list_slots::kAttributes, i).value_or("?"));
    return out;
  }

  FixedMeasure measure_;
  std::filesystem::path dir_;
  int sheet_ = 3;
  int placed_ = 0;
  KbObject* list_ = nullptr;
  MessageTextProvider previous_texts_ = nullptr;
};
