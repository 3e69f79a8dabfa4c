/*
 * Exercises saving, loading and closing of sheets through SaveDocument, LoadCircuitFile and
 * CloseSheetContents, and the order in which workspaces are tried. The fixture opens three circuit
 * sheets, turns message texts into numbers and gives each test a folder on disk. Tests build
 * objects on a sheet, make a call, then look at the file bytes, the object table and what the fake
 * windows and message box recorded. Sheet table, object store and file mode are process-wide, so
 * each test starts from the fixture's reset state and puts back what it changes beyond that.
 */
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>

#include "core/message_texts.h"
#include "kb/circuit_check.h"
#include "kb/circuit_geometry_context.h"
#include "kb/connect_ports.h"
#include "kb/line_geometry.h"
#include "names/predefined_symbols.h"
#include "sheets/file_shell.h"
#include "sheets/kb_file.h"
#include "sheets/project_files.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "sheets/workspace_restore.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace {

using circuit_file_test::CircuitFileTest;
using circuit_file_test::FakeWindows;

// Stands in for the window side of a sheet: calls are recorded in the vectors and counters below,
// and the answers of Save As, the library copy and the project member list are set by the test.
class DocumentWindows : public FakeWindows {
 public:
  int SaveSheetAs(int sheet) override {
    save_as.push_back(sheet);
    return save_as_result;
  }
  void StopSimulation(int sheet) override { stopped.push_back(sheet); }
  void RequestApplicationExit() override { ++exit_requests; }
  int CloseSheetWindows(int) override { return 1; }
  void DeleteAutosaveFiles(int sheet) override {
    // Samples the run state in the middle of a close, because the row is emptied by the time
    // CloseSheetContents returns. The initial -1 shows that no sample was taken.
    if (const SheetRow* row = GetSheetRow(sheet)) run_state_at_close = row->run_state;
  }
  void RemoveSymbolBitmaps(int, const std::string& path) override { bitmaps.push_back(path); }
  void WriteLibraryPositions(int sheet) override { positions_written.push_back(sheet); }
  int CopyLibrarySymbols(int sheet, const std::string& path) override {
    copies.emplace_back(sheet, path);
    return copy_result;
  }
  std::vector<std::string> OpenProjectMembers() override { return members; }
  std::vector<int> save_as, stopped, positions_written;
  std::vector<std::string> bitmaps, members;
  std::vector<std::pair<int, std::string>> copies;
  int copy_result = 0;
  int save_as_result = 0;
  int exit_requests = 0;
  int run_state_at_close = -1;
};

// Message texts become their numbers, so 155 reads "M155" and tests need no real wording. The
// string is static because the caller gets a bare pointer, which holds only until the next call on
// the same thread.
const char* NumberText(long number) {
  static thread_local std::string text;
  text = "M" + std::to_string(number);
  return text.c_str();
}

class SheetDocuments : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    ResetSheetTable(&windows_);
    // Tests address these sheets as rows 1 to 3, which relies on the table having just been reset.
    for (int i = 1; i <= 3; ++i)
      ASSERT_GT(OpenSheet(("sheet" + std::to_string(i)).c_str(), kSheetCircuit, 0, 0, 800, 600, 60,
                          60, 1.0, 0, 0, 0),
                0);
    previous_texts_ = SetMessageTextProvider(&NumberText);
    SetKbFileMode(0);  // as after start-up
    dir_ = ::testing::TempDir() + "sheet_documents_" + std::to_string(::getpid());
    std::system(("mkdir -p " + dir_).c_str());
  }
  // Goes backwards through SetUp, and the base class comes last because its own state must outlast
  // the sheets opened on top of it.
  void TearDown() override {
    std::system(("rm -rf " + dir_).c_str());
    SetMessageTextProvider(previous_texts_);
    ResetCircuitGeometryContext();
    ResetSheetTable();
    CircuitFileTest::TearDown();
  }
  KbObject* Make(const char* name, const char* class_name, int row = 1) {
    return CircuitFileTest::Make(name, class_name, row, 0, 0, 10240, 10240);
  }
  std::string Path(const char* name) { return dir_ + "/" + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string FirstLine(const std::string& path) {
    const std::string bytes = Read(path);
    return bytes.substr(0, bytes.find('\n'));
  }
  std::vector<int> Messages() {
    std::vector<int> found;
    // A message about a file has the file's name before the text.
    for (const auto& q : boxes_.asked()) {
      // A bare "M155" is read from index 1, past the M. In "cut.ct:||M148" the number starts three
      // characters after the last "||M", and rfind keeps a similar run inside a file name from
      // being taken for it.
      const size_t named = q.text.rfind("||M");
      found.push_back(std::stoi(q.text.substr(named == std::string::npos ? 1 : named + 3)));
    }
    return found;
  }

  DocumentWindows windows_;
  MessageTextProvider previous_texts_ = nullptr;
  std::string dir_;
};

// Schaltkreis1 needs both the flag and a sheet without objects of the newer type: a group or
// CAD_RECT forces Schaltkreis2 even with flag 1. Flag 0 gives Schaltkreis2 for a selection of
// plain valves as well.
TEST_F(SheetDocuments, TheCircuitTypeFollowsTheSelectionTheFlagAndTheObjects) {
  struct Case {
    const char* newer_object;  // class of an object of the newer file type, or ""
    int selection_only, flag;
    const char* type;
  } cases[] = {
      {"", 0, 1, "Schaltkreis1"},      {"group", 0, 1, "Schaltkreis2"},
      {"DXF", 0, 0, "Schaltkreis2"},   {"CAD_RECT", 0, 1, "Schaltkreis2"},
      {"", 1, 1, "Schaltkreis1"},      {"", 1, 0, "Schaltkreis2"},
      {"group", 1, 1, "Schaltkreis2"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.newer_object << " " << c.selection_only << c.flag);
    const std::string suffix = std::to_string(n++);
    // The mark puts the valve in the selection, so the selection-only cases have something to
    // save.
    Make(("v" + suffix).c_str(), "Valve")->mark = 1;
    KbObject* newer = *c.newer_object ? Make(("n" + suffix).c_str(), c.newer_object) : nullptr;
    const std::string path = Path(("c" + suffix + ".ct").c_str());
    EXPECT_EQ(SaveDocument(1, path.c_str(), c.selection_only, c.flag), 1);
    EXPECT_NE(FirstLine(path).find(std::string(" ") + c.type + " "), std::string::npos)
        << FirstLine(path);
    // WriteOldFileType still holds the choice of the last save, so it must agree with the word
    // just found in the header.
    EXPECT_EQ(WriteOldFileType(), std::string(c.type) == "Schaltkreis1");
    // Both objects go before the next round; a group left behind would turn the following cases
    // into Schaltkreis2.
    if (newer) DeleteObject(newer);
    DeleteObject(FindObject(("v" + suffix).c_str()));
  }
}

TEST_F(SheetDocuments, OnlyTheUsersOwnSaveGoesThroughSaveAs) {
  Make("v", "Valve");
  const std::string path = Path("c.ct");
  // The flag is added to those already set, so the sheet keeps its other flags.
  SetSheetFlags(1, GetSheetFlags(1) | kSheetSaveAsDue);
  // A backup or copy writes its file and leaves the mark.
  EXPECT_EQ(SaveDocument(1, path.c_str(), 0, 0), 1);
  EXPECT_FALSE(Read(path).empty());
  EXPECT_TRUE(windows_.save_as.empty());
  EXPECT_NE(GetSheetFlags(1) & kSheetSaveAsDue, 0);
  // The user's save goes to Save As; when that fails, the mark is set again.
  std::remove(path.c_str());
  EXPECT_EQ(SaveDocument(1, path.c_str(), 0, 1), 0);
  EXPECT_EQ(windows_.save_as, std::vector<int>{1});
  // The file was removed just before, so an empty read proves that the failed Save As did not fall
  // back to writing the path directly.
  EXPECT_TRUE(Read(path).empty());
  EXPECT_NE(GetSheetFlags(1) & kSheetSaveAsDue, 0);
  // With Save As succeeding, its 1 becomes the result of SaveDocument and the mark is gone
  // afterwards.
  windows_.save_as_result = 1;
  EXPECT_EQ(SaveDocument(1, path.c_str(), 0, 1), 1);
  EXPECT_EQ(GetSheetFlags(1) & kSheetSaveAsDue, 0);
}

TEST_F(SheetDocuments, AFailedWriteOrCloseKeepsTheOldFileAndGivesZero) {
  Make("v", "Valve");
  const std::string path = Path("c.ct");
  ASSERT_EQ(SaveDocument(1, path.c_str(), 0, 1), 1);
  const std::string old = Read(path);
  // Thirty more valves make the new contents clearly longer than the old file, so the size limit
  // set below is sure to be reached.
  for (int i = 0; i < 30; ++i) Make(("more" + std::to_string(i)).c_str(), "Valve");

  // The first failure is injected through the save's own test switch; the second further down is a
  // real one from the operating system.
  SetCircuitSaveFaults(-1, true);
  EXPECT_EQ(SaveDocument(1, path.c_str(), 0, 1), 0);
  EXPECT_EQ(Read(path), old);
  SetCircuitSaveFaults(-1, false);
  EXPECT_FALSE(host_.file_errors.empty());

  // A file size limit below the new file.
  signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limit = previous;
  // Only the soft limit is lowered, so the process may raise it again without special rights. The
  // 16 spare bytes let the old contents fit but not the thirty extra objects.
  limit.rlim_cur = old.size() + 16;
  setrlimit(RLIMIT_FSIZE, &limit);
  const int result = SaveDocument(1, path.c_str(), 0, 1);
  // The limit comes off before the expectations, since it also applies to other files this process
  // writes, such as a test log.
  setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Read(path), old);
}

TEST_F(SheetDocuments, AKnowledgeBaseSheetSavesItsCommandsAndReportsAFailure) {
  // The knowledge base is row 0.
  const int kb_row = OpenSheet("kb", kSheetKnowledgeBase, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0);
  ASSERT_EQ(kb_row, 0);
  Make("k", "Valve", kb_row);
  const std::string path = Path("k.kb");
  EXPECT_EQ(SaveDocument(kb_row, path.c_str(), 0, 1), 1);
  EXPECT_NE(FirstLine(path).find(" Wissensbasis "), std::string::npos);
  // A knowledge base is stored as commands, so the object appears as the OCI call that would
  // create it again.
  EXPECT_NE(Read(path).find("OCI(k [Valve])"), std::string::npos);
  const std::string missing = Path("no/such/folder/k.kb");
  EXPECT_EQ(SaveDocument(kb_row, missing.c_str(), 0, 1), 0);
  EXPECT_EQ(host_.file_errors.back(), missing);
}

// The limit is checked on both sides: at 15000 objects the load goes through without a message, at
// 15001 it is refused with message 155.
TEST_F(SheetDocuments, ALoadNeedsAThousandFreeObjectPlaces) {
  Make("v", "Valve");
  const std::string path = Path("c.ct");
  ASSERT_EQ(SaveDocument(1, path.c_str(), 0, 1), 1);
  // The filler goes on sheet 3, leaving sheet 1 with the saved valve and sheet 2 as the target of
  // the load.
  int n = 0;
  while (ObjectTableCount() < 15000) Make(("f" + std::to_string(n++)).c_str(), "Machine", 3);
  EXPECT_NE(LoadCircuitFile(2, path.c_str(), 0, 0, 0), 0);
  EXPECT_TRUE(boxes_.asked().empty());
  while (ObjectTableCount() < 15001) Make(("f" + std::to_string(n++)).c_str(), "Machine", 3);
  // Counted after the table is filled, so an equal count later proves that the refused load
  // created nothing.
  const int before = ObjectTableCount();
  EXPECT_EQ(LoadCircuitFile(2, path.c_str(), 0, 0, 0), 0);
  EXPECT_EQ(Messages(), std::vector<int>{155});
  EXPECT_EQ(ObjectTableCount(), before);
}

// The foreign type word must stop the load at the header in both file modes. The object in the
// body is never created, and the target sheet keeps its contents and its selection mark.
TEST_F(SheetDocuments, AForeignHeaderReadsNothingInEitherModeAndKeepsTheSheet) {
  for (bool kb_mode : {false, true}) {
    SCOPED_TRACE(kb_mode);
    KbObject* mine = Make(kb_mode ? "mine_kb" : "mine", "Valve", 2);
    mine->mark = 1;
    const std::string path = Path("foreign.ct");
    {
      std::ofstream out(path);
      out << "Kestrane Fremdformat 1.1.2024 1:1:1\nOBJ 1\nOCI(intruder [Valve])\n";
    }
    const std::string before = Dump(2);
    SetKbFileMode(kb_mode);
    EXPECT_EQ(LoadCircuitFile(2, path.c_str(), 0, 0, 0), 0);
    // Back to circuit mode before the checks, so that neither they nor the next round depend on
    // the mode under test.
    SetKbFileMode(0);
    EXPECT_EQ(FindObject("intruder"), nullptr);
    EXPECT_EQ(Dump(2), before);
    EXPECT_EQ(mine->mark, 1);
    EXPECT_EQ(Messages().back(), 148);
    EXPECT_EQ(boxes_.asked().back().text, path + ":||M148");
    EXPECT_EQ(boxes_.asked().back().flags, platform::kMbOk);
  }
}

// A file cut short is one report, and it names the file read, not the sheet it was read into:
// the reader's, through the services; the program's services word it as message 148 after the
// file's name, in a box with OK.
TEST_F(SheetDocuments, ACutFileIsReportedOnceByTheFilesName) {
  // Forty objects give the file enough length that a cut at two thirds keeps the header and falls
  // in the body.
  for (int i = 0; i < 40; ++i) Make(("v" + std::to_string(i)).c_str(), "Valve");
  const std::string path = Path("whole.ct");
  ASSERT_EQ(SaveDocument(1, path.c_str(), 0, 1), 1);
  const std::string whole = Read(path);
  const std::string cut_path = Path("cut.ct");
  {
    std::ofstream out(cut_path, std::ios::binary);
    out << whole.substr(0, whole.size() * 2 / 3);
  }
  const std::string before = Dump(2);
  EXPECT_EQ(LoadCircuitFile(2, cut_path.c_str(), 1, 0, 0), 0);
  EXPECT_EQ(Dump(2), before);
  EXPECT_EQ(services_.damaged, std::vector<std::string>{cut_path});
  // The box text after the stream operator is evaluated only when the expectation fails, and then
  // the list is not empty, so back() is valid.
  EXPECT_TRUE(boxes_.asked().empty()) << boxes_.asked().back().text;

  // Without the fixture's services, which only record the path, the same load takes the program's
  // own way and shows a box. The fixture's are put back before the ASSERT, which would leave the
  // test early.
  CircuitFileServices* fixture = SetCircuitFileServices(nullptr);
  EXPECT_EQ(LoadCircuitFile(2, cut_path.c_str(), 1, 0, 0), 0);
  SetCircuitFileServices(fixture);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_EQ(boxes_.asked()[0].text, cut_path + ":||M148");
  EXPECT_EQ(boxes_.asked()[0].flags, platform::kMbOk);
}

// State 16 has the simulation stopped through the windows. State 8 shows up as 0x908 during the
// close, which is 8 with 0x900 added. Row 0 is refused with 0.
TEST_F(SheetDocuments, ClosingASheetEmptiesItsRowAndStopsItsRun) {
  Make("v", "Valve", 1);
  Make("w", "Valve", 2);
  GetSheetRow(1)->run_state = 16;
  GetSheetRow(2)->run_state = 8;
  EXPECT_NE(CloseSheetContents(1), 0);
  EXPECT_EQ(windows_.stopped, std::vector<int>{1});
  EXPECT_EQ(FindObject("v"), nullptr);
  EXPECT_NE(CloseSheetContents(2), 0);
  EXPECT_EQ(windows_.run_state_at_close, 0x908);
  EXPECT_EQ(FindObject("w"), nullptr);
  EXPECT_EQ(CloseSheetContents(0), 0);

  // A knowledge-base row made by the test (the program's is row 0, which is never closed).
  const int kb_row = 3;
  GetSheetRow(kb_row)->type = kSheetKnowledgeBase;
  Make("k", "Valve", kb_row);
  // With this answer to message 7 the close gives 0 and asks once for the program to exit, while
  // the row keeps its objects.
  boxes_.AddAnswer(4);
  EXPECT_EQ(CloseSheetContents(kb_row), 0);
  EXPECT_EQ(Messages(), std::vector<int>{7});
  EXPECT_EQ(windows_.exit_requests, 1);
  EXPECT_NE(FindObject("k"), nullptr);
}

class CountingShell : public FileShell {
 public:
  void ClearPartsFileCache() override { ++cache_clears; }
  int cache_clears = 0;
};

// Save and close mean something else for a library window: a save hands the target to
// CopyLibrarySymbols and returns its answer, and a close writes the entry positions and removes
// the entries.
TEST_F(SheetDocuments, ALibraryWindowCopiesItsEntriesAndClosesWithItsPositions) {
  const int library =
      OpenSheet(dir_.c_str(), kSheetLibrary, 0, 0, 400, 300, 60, 60, 1.0, 0, 0, 0);
  ASSERT_GT(library, 0);
  // Saving copies the selected entries; the answer is the copy's.
  EXPECT_EQ(SaveDocument(library, "/x/target", 0, 0), 0);
  windows_.copy_result = 1;
  EXPECT_EQ(SaveDocument(library, "/x/target", 0, 0), 1);
  EXPECT_EQ(windows_.copies.size(), 2u);
  EXPECT_EQ(windows_.copies[0], std::make_pair(library, std::string("/x/target")));
  // Closing writes the positions and drops each entry's bitmaps with the entry.
  for (const char* file : {"a.ct", "b.ct"}) {
    KbObject* e = Make(file, "Valve", library);
    // The bitmap path is put together from the library's folder, which is the sheet's name, and
    // the entry's file name, giving dir_ + "/a.ct" for the first entry.
    kb::SetSlot(e, PredefinedSymbol(names::kSymFileName), kb::Symbol{MakeSymbol(file, 1)});
  }
  EXPECT_NE(CloseSheetContents(library), 0);
  EXPECT_EQ(windows_.positions_written, std::vector<int>{library});
  EXPECT_EQ(windows_.bitmaps, (std::vector<std::string>{dir_ + "/a.ct", dir_ + "/b.ct"}));
  EXPECT_EQ(FindObject("a.ct"), nullptr);
  EXPECT_EQ(FindObject("b.ct"), nullptr);
}

TEST_F(SheetDocuments, ClosingAProjectMemberFreesThePartsCache) {
  CountingShell shell;
  FileShell* previous = SetFileShell(&shell);
  // Sheet 1 is not in this list, so closing it must leave the cache alone; only the second close
  // may count.
  windows_.members = {"other.ct", "SHEET2"};
  EXPECT_NE(CloseSheetContents(1), 0);
  EXPECT_EQ(shell.cache_clears, 0);
  EXPECT_NE(CloseSheetContents(2), 0);  // named "sheet2": names compare without case
  EXPECT_EQ(shell.cache_clears, 1);
  // The shell is a local object, so the global pointer must leave it before the test returns.
  SetFileShell(previous);
}

// Builds three valves with one port each, wires the first two and joins the third to the middle of
// that wire, which makes a junction. After a save and a load onto sheet 2, links and junction
// ports must match those of sheet 1.
TEST_F(SheetDocuments, AWiredSheetSavedAndLoadedDumpsAsBefore) {
  Run({"OCO(HLine [])", "OCO(ELine [])"});
  FindObject("PTriconnection")->box[2] = FindObject("PTriconnection")->box[3] = 10240;
  // Makes a port box of 10 units, at 1024 per unit, centred on the given point: x = 80 gives 76800
  // to 87040. Port and owner refer to each other, through the owner's port list and the port's
  // owner slot.
  auto port = [&](const char* name, const char* owner, int x, int y) {
    KbObject* p = Make(name, "PConnection");
    p->box[0] = x * 1024 - 5120;
    p->box[1] = y * 1024 - 5120;
    p->box[2] = p->box[0] + 10240;
    p->box[3] = p->box[1] + 10240;
    kb::AppendSlot(FindObject(owner), PredefinedSymbol(names::kSymPortList), p);
    kb::SetSlot(p, PredefinedSymbol(names::kSymOwner), FindObject(owner));
    return p;
  };
  Make("0001ca", "Valve");
  Make("0001cb", "Valve");
  Make("0001cc", "Valve");
  KbObject* a = port("0001pa", "0001ca", 0, 0);
  KbObject* b = port("0001pb", "0001cb", 80, 0);
  KbObject* c = port("0001pc", "0001cc", 40, 60);
  ConnectPorts(a, b, 0, 0, 0);
  AppendLineSegment(a, {0, 0, 80 * 1024, 0});
  // A stand-alone segment lies over the wire from 0 to 80 units and names port a as its gate, so
  // that ConnectPorts can take it as the target and split the wire at 40.
  KbObject* segment = Make("0001s", "Leitung");
  segment->box[0] = 0;
  segment->box[1] = 0;
  segment->box[2] = 80 * 1024;
  segment->box[3] = 0;
  kb::SetSlot(segment, PredefinedSymbol(names::kSymGate), a);
  ASSERT_NE(ConnectPorts(c, segment, 0, 40 * 1024, 0), nullptr);
  DeleteObject(segment);  // the connection pass would remove it
  const std::string path = Path("wired.ct");
  ASSERT_EQ(SaveDocument(1, path.c_str(), 0, 1), 1);
  // Read back keeping the names, so that the two sheets compare by name (the fixture's reader
  // takes the newer type word).
  std::string bytes = Read(path);
  const std::size_t type = bytes.find("Schaltkreis1");
  // The type word must stand in the first line. A missing word gives npos and fails here too,
  // before replace could throw.
  ASSERT_LT(type, bytes.find('\n'));
  // Both words are 12 characters long, so the rest of the file keeps its offsets.
  bytes.replace(type, 12, "Schaltkreis2");
  ASSERT_EQ(ReadBytes(bytes, 2), 1);
  // Every link comes back: who is linked to whom, through which wire object.
  auto links = [](int row) {
    // Names are compared from their fifth character on, so the four-character prefix, such as
    // 0001, plays no part in the match.
    std::map<std::string, std::string> found;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      KbObject* peer = kb::SlotObject(o, PredefinedSymbol(names::kSymPeer));
      KbObject* wire = kb::SlotObject(o, PredefinedSymbol(names::kSymWire));
      if (o->sheet_row == row && peer && wire)
        found[std::string(o->name + 4)] = std::string(peer->name + 4) + " by " + (wire->name + 4);
    }
    return found;
  };
  EXPECT_EQ(links(2), links(1));
  // Three wires meet at the junction and each is seen from both of its ends, which makes six. The
  // count also keeps two empty maps from passing as equal.
  EXPECT_EQ(links(1).size(), 6u);
  // A junction's ports stay internal (mark 4): the circuit check takes a junction's free port
  // for granted only so.
  auto junction_ports = [](int row) {
    std::map<std::string, std::string> found;
    const char* junction_class = names::StringTableText(names::kStrJunctionClass);
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      KbObject* owner = kb::SlotObject(o, PredefinedSymbol(names::kSymOwner));
      if (o->sheet_row != row || !owner || !InheritsFrom(owner, junction_class)) continue;
      // ... and the junction holds each in its own port slot, so that it finds its free port
      // and its linked ones after a reload as before the save.
      std::string slot = "in no port slot";
      const int slots[] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                           names::kSymTPort4};
      for (int k = 0; k < 4; ++k)
        if (kb::SlotObject(owner, PredefinedSymbol(slots[k])) == o)
          slot = "tport " + std::to_string(k + 1);
      found[std::string(o->name + 4)] = "mark " + std::to_string(o->mark) + ", " + slot;
    }
    return found;
  };
  EXPECT_EQ(junction_ports(2), junction_ports(1));
  // One junction has four ports, three linked and one free; the count again rules out a match of
  // empty maps.
  EXPECT_EQ(junction_ports(1).size(), 4u);
}

// Both sheets carry the same warning, so the one left on sheet 2 shows that the clearing looks at
// the row and not just at the warning.
TEST_F(SheetDocuments, ClearingWarningsTakesTheMarksOfOneSheet) {
  KbObject* a = Make("a", "Valve", 1);
  KbObject* b = Make("b", "Valve", 2);
  MarkObjectWarning(a, kWarningDrawingFault);
  MarkObjectWarning(b, kWarningDrawingFault);
  windows_.ClearWarnings(1);
  EXPECT_FALSE(kb::ReadSlot<int>(a, names::StringTableText(names::kStrWarningSlot)));
  EXPECT_EQ(kb::ReadSlot<int>(b, names::StringTableText(names::kStrWarningSlot)),
            kWarningDrawingFault);
}

}  // namespace

namespace {

// The project's workspace is asked for first and the one below the base folder's misc only when
// there is no project or its restore gives 0. The search ends at the first success, so the second
// case asks once.
TEST(WorkspaceRestore, TheProjectsWorkspaceFirstThenTheProgramsOwn) {
  struct Case {
    const char* project;  // "" for none
    bool project_restores;
    std::vector<std::string> asked;
    int result;
  } cases[] = {
      {"", false, {"/base/misc/Pelvane"}, 1},
      {"/work/plant", true, {"/work/plant"}, 1},
      {"/work/plant", false, {"/work/plant", "/base/misc/Pelvane"}, 1},
  };
  for (const Case& c : cases) {
    ResetProjectRecord();
    if (*c.project) MakeProjectRecord(c.project);
    // Starts from 0, so that the 1 expected after the call can only have been set by it.
    SetKbFileMode(0);
    std::vector<std::string> asked;
    const std::vector<std::string> files{"a.ct", "b.ct"};
    // Plays the opener: it checks that files and flag arrive unchanged, notes the name asked for
    // and lets only the project's workspace fail.
    auto open = [&](const std::vector<std::string>& given, const std::string& name, int flag) {
      EXPECT_EQ(given, files);
      EXPECT_EQ(flag, 3);
      asked.push_back(name);
      return name == "/work/plant" ? (c.project_restores ? 1 : 0) : 1;
    };
    EXPECT_EQ(OpenWorkspaceFromMisc(files, 3, "/base", open), c.result) << c.project;
    EXPECT_EQ(asked, c.asked) << c.project;
    EXPECT_EQ(KbFileMode(), 1);
  }
  ResetProjectRecord();
  ResetCircuitGeometryContext();
}

}  // namespace
