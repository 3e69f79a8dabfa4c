/*
 * Stands in for the program behind the command switch: sheet state lives in a map, dialogs and
 * message boxes answer from fields a test sets, and Note appends a line for a recorded call.
 * Setters record first and then change the map, so a call on an unknown sheet shows up although it
 * stores nothing. Plain getters and ReadProgramIni leave no line. Calls that come in pairs also
 * move a counter, which is back at 0 once a command has closed what it opened. Tests clear the
 * calls between commands and look lines up with Called and Count.
 */
#pragma once
// Every area's recording handlers over a small sheet table, recording every handler call as
// "Handler sheet value text", for the command switch's tests.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/command_switch/recording_handlers.h"
#include "dialogs/option_dialogs.h"

// The defaults describe a circuit of type 3 that has no parent and is no library. A parent of -1
// is also what an unknown sheet reports.
struct FakeSheet {
  int type = 3;
  int flags = 0;
  int run_state = 0;
  int run_mode = 0;
  int parent = -1;
  int library_kind = 0;
  SheetPaper paper;
  SheetDescriptions descriptions;
  SheetViewport viewport{0, 0, 200000, 1.0};
};

class RecordingOwners : public RecordingHandlers {
 public:
  // A sheet exists for the switch once it has an entry here; other numbers read as type 0 with no
  // flags.
  std::map<int, FakeSheet> sheets;
  std::vector<std::string> calls;
  int active_sheet = 0;
  int status_depth = 0;  // status texts shown and not yet cleared
  int undo_geometry_open = 0;
  // Counted rather than kept as a flag, so that a missing or doubled end leaves a value other than
  // 0 and a nested start shows as 2.
  int command_in_progress = 0;
  int suspended = 0;
  std::map<std::string, std::string> ini;
  std::string base_folder = "/base";
  // A dialog that is not set answers 0, as a cancel does.
  std::function<int(PaperFormatRecord&)> paper_dialog;
  std::function<int(std::string&)> library_dialog;
  std::function<int(SheetDescriptions&)> description_dialog;
  std::function<int(int sheet, int command)> align;
  // ShowMessage fills both lists together, so one index gives the text and the flags of the same
  // message. Clearing calls does not empty them.
  std::vector<std::string> messages;
  std::vector<unsigned> message_flags;
  // Given to every message until a test changes it; the tests use 4 for yes and 8 for no.
  int message_answer = 1;

  // The calls that are `call` or begin with it and a blank ("Owner", "Owner sheet ...").
  int Count(const std::string& call) const {
    int n = 0;
    // The added blank keeps numbers whole: "SaveSheet 6" finds "SaveSheet 6 0" but not "SaveSheet
    // 60 0".
    for (const std::string& c : calls)
      if (c == call || c.rfind(call + " ", 0) == 0) ++n;
    return n;
  }
  bool Called(const std::string& owner) const { return Count(owner) > 0; }

  // Null for an unknown sheet. The pointer leads into the map and holds until that entry is
  // erased.
  FakeSheet* Sheet(int sheet) {
    auto it = sheets.find(sheet);
    return it == sheets.end() ? nullptr : &it->second;
  }

  int GetActiveSheet() override { return active_sheet; }
  int GetSheetType(int sheet) override { return Sheet(sheet) ? Sheet(sheet)->type : 0; }
  int GetSheetFlags(int sheet) override { return Sheet(sheet) ? Sheet(sheet)->flags : 0; }
  void SetSheetFlags(int sheet, int flags) override {
    Note("SetSheetFlags", sheet, flags);
    if (Sheet(sheet)) Sheet(sheet)->flags = flags;
  }
  int GetSheetParent(int sheet) override { return Sheet(sheet) ? Sheet(sheet)->parent : -1; }
  int GetSheetRunState(int sheet) override { return Sheet(sheet) ? Sheet(sheet)->run_state : 0; }
  void SetSheetRunMode(int sheet, int mode) override {
    Note("SetSheetRunMode", sheet, mode);
    if (Sheet(sheet)) Sheet(sheet)->run_mode = mode;
  }
  int GetLibraryKind(int sheet) override { return Sheet(sheet) ? Sheet(sheet)->library_kind : 0; }
  SheetPaper GetSheetPaper(int sheet) override {
    return Sheet(sheet) ? Sheet(sheet)->paper : SheetPaper{};
  }
  void SetSheetPaper(int sheet, const SheetPaper& paper) override {
    Note("SetSheetPaper", sheet, paper.width_tenths);
    if (Sheet(sheet)) Sheet(sheet)->paper = paper;
  }
  SheetDescriptions GetSheetDescriptions(int sheet) override {
    return Sheet(sheet) ? Sheet(sheet)->descriptions : SheetDescriptions{};
  }
  void SetSheetDescriptions(int sheet, const SheetDescriptions& texts) override {
    Note("SetSheetDescriptions", sheet);
    if (Sheet(sheet)) Sheet(sheet)->descriptions = texts;
  }
  SheetViewport GetSheetViewport(int sheet) override {
    return Sheet(sheet) ? Sheet(sheet)->viewport : SheetViewport{};
  }
  void SetCommandInProgress(bool on) override {
    Note("SetCommandInProgress", 0, on);
    command_in_progress += on ? 1 : -1;
  }
  void ShowStatusText(int number) override {
    Note("ShowStatusText", 0, number);
    // A positive number shows a text; 0 or less counts as clearing one.
    status_depth += number > 0 ? 1 : -1;
  }
  void SuspendUndoRecording(bool suspend) override {
    Note("SuspendUndoRecording", 0, suspend);
    suspended += suspend ? 1 : -1;
  }
  void BeginUndoGeometry(int sheet) override {
    Note("BeginUndoGeometry", sheet);
    ++undo_geometry_open;
  }
  void EndUndoGeometry(int sheet) override {
    Note("EndUndoGeometry", sheet);
    --undo_geometry_open;
  }
  int AlignSelection(int sheet, int command) override {
    Note("AlignSelection", sheet, command);
    return align ? align(sheet, command) : 1;
  }
  int ShowMessage(int sheet, const std::string& text, unsigned flags) override {
    Note("ShowMessage", sheet, static_cast<int>(flags), text);
    messages.push_back(text);
    message_flags.push_back(flags);
    return message_answer;
  }
  std::string ReadProgramIni(const std::string& key, const std::string& fallback) override {
    auto it = ini.find(key);
    return it == ini.end() ? fallback : it->second;
  }
  void WriteProgramIni(const std::string& key, const std::string& value) override {
    Note("WriteProgramIni", 0, 0, key + "=" + value);
    ini[key] = value;
  }
  std::string GetBaseFolder() override { return base_folder; }
  int RunPaperFormatDialog(PaperFormatRecord& record) override {
    Note("RunPaperFormatDialog", 0);
    return paper_dialog ? paper_dialog(record) : 0;
  }
  int RunNewLibraryDialog(std::string& title, const std::string& caption) override {
    Note("RunNewLibraryDialog", 0, 0, caption);
    return library_dialog ? library_dialog(title) : 0;
  }
  int RunCircuitDescriptionDialog(SheetDescriptions& texts, const std::string& caption) override {
    Note("RunCircuitDescriptionDialog", 0, 0, caption);
    return description_dialog ? description_dialog(texts) : 0;
  }

 protected:
  int Note(const char* owner, int sheet, int value = 0, const std::string& text = {}) override {
    // Sheet and value are written even when they are 0, so a search by text has to include both,
    // as in "CreateFolder 0 0 /base/lib7". An empty text adds no trailing blank.
    calls.push_back(std::string(owner) + " " + std::to_string(sheet) + " " + std::to_string(value) +
                    (text.empty() ? "" : " " + text));
    return 0;
  }
};

// Message texts the switch formats, as the English language file has them.
void InstallTestMessageTexts();
