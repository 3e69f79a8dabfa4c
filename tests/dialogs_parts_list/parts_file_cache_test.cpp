// The cache of closed project files and the lists that cover a whole project.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/parts_file_cache.h"
#include "kb/circuit_geometry_context.h"
#include "kb/delete_objects.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_names.h"
#include "tests/dialogs_parts_list/parts_list_fixture.h"

namespace {

namespace slot = parts_list_slots;

// The cache is shared by the whole process, so each test empties it before the base fixture takes
// its folder down.
class PartsFileCacheTest : public PartsListTest {
 protected:
  void TearDown() override {
    ClearPartsFileCache();
    PartsListTest::TearDown();
  }
  // The default content is no circuit at all. It is enough where a test needs only a file that
  // exists and has a time.
  std::string File(const std::string& name, const std::string& bytes = "x") {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << bytes;
    return path;
  }
  // Parts as a load leaves them: on the sheet and selected.
  void ReadParts(int row, std::initializer_list<const char*> types) {
    for (const char* type : types) {
      KbObject* part = Part(Format("r%d", placed_).c_str(), {"Typ", type});
      part->sheet_row = static_cast<std::uint8_t>(row);
      part->mark = 1;
    }
  }
};

TEST_F(PartsFileCacheTest, AChangedFileIsAMissAndItsEntryIsReplaced) {
  const std::string path = File("b.ct");
  ReadParts(5, {"5/2", "3/2"});
  ASSERT_EQ(AddPartsFileToCache(5, path), 1);
  const PartsFileCacheEntry* entry = FindPartsFileInCache(path);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->items.size(), 2u);
  EXPECT_EQ(entry->items[1].attributes, (std::vector<std::string>{"Typ", "3/2"}));
  // Rewritten: its time changes, the old parts are no answer any more.
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  EXPECT_EQ(FindPartsFileInCache(path), nullptr);
  ASSERT_EQ(AddPartsFileToCache(5, path), 1);
  // Still one entry: adding the same path again replaces the outdated one instead of standing
  // beside it.
  EXPECT_EQ(PartsFileCacheSize(), 1u);
  EXPECT_NE(FindPartsFileInCache(path), nullptr);
  EXPECT_EQ(AddPartsFileToCache(5, (dir_ / "none.ct").string()), 0);
}

TEST_F(PartsFileCacheTest, PastTheLimitAMissDropsOnlyFilesOutsideTheProject) {
  ProjectRecord& project = MakeProjectRecord((dir_ / "p").string());
  for (int i = 0; i < 205; ++i) {
    const std::string path = File("m" + std::to_string(i) + ".ct");
    // Only m0, m1 and m2 belong to the project; the other 202 files are outside it.
    if (i < 3) project.members.push_back(path);
    ASSERT_EQ(AddUnreadablePartsFile(path), 1);
  }
  // After this miss 3 of the 205 added files are left, the project's own. They stay although they
  // were cached as unreadable.
  EXPECT_EQ(FindPartsFileInCache(File("new.ct")), nullptr);
  EXPECT_EQ(PartsFileCacheSize(), 3u);
  EXPECT_NE(FindPartsFileInCache(project.members[0]), nullptr);
}

TEST_F(PartsFileCacheTest, AWholeProjectListCoversOpenAndCachedMembersOnly) {
  ProjectRecord& project = MakeProjectRecord((dir_ / "p").string());
  const std::string open_member = File("open.ct"), closed = File("closed.ct");
  OpenRow(4, open_member);
  // The order matters: the list's own sheet a.ct, then the open member, then the closed one. The
  // rows expected below follow it.
  project.members = {(dir_ / "a.ct").string(), open_member, closed};
  Part("own", {"Typ", "own"});
  KbObject* other = Part("other", {"Typ", "open"});
  other->sheet_row = 4;
  ReadParts(6, {"closed"});
  ASSERT_EQ(AddPartsFileToCache(6, closed), 1);
  // Takes the parts read for closed.ct off row 6, so that their row in the list can come only from
  // the cache.
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == 6) o->sheet_row = 0;
  // Without the slot: the sheet alone.
  EXPECT_EQ(Rows().size(), 2u);
  kb::SetSlot(list_, slot::kWholeProject, 1);
  std::vector<std::string> types;
  // Cuts out the last column: everything after the last tab and the one character that follows it.
  // A value keeps its closing space, the heading has none, hence "own " beside "Typ".
  for (const std::string& row : Rows()) types.push_back(row.substr(row.rfind('\t') + 2));
  EXPECT_EQ(types, (std::vector<std::string>{"Typ", "own ", "open ", "closed "}));
  // The list's own sheet off the project gives nothing of its own.
  project.members.erase(project.members.begin());
  // The heading, open and closed remain; own is gone with a.ct.
  EXPECT_EQ(Rows().size(), 3u);
}

// A closed member as the program saves it: the circuit reader brings its parts back with their
// attribute pairs and part numbers, the cache keeps them, and the list's sheet holds only its
// own objects after every rebuild.
TEST_F(PartsFileCacheTest, AClosedMemberTheWriterSavedIsReadThroughTheReader) {
  // Past start-up: files are circuits, not knowledge-base command files.
  struct PastStartUp {
    PastStartUp() { SetKbFileMode(0); }
    // Runs even when an ASSERT leaves the test early, so the tests after this one get mode 1 back.
    ~PastStartUp() { SetKbFileMode(1); }
  } past_start_up;
  ProjectRecord& project = MakeProjectRecord((dir_ / "p").string());
  KbObject* dxf = FindObject("DXF");
  // The part number has to be on the list of saved slots and carry the save facet before the file
  // is written, as the V-5211 expected below must come through the file.
  kb::AppendSlot(dxf, circuit_file::SavedSlotsList(), kb::Symbol{MakeSymbol(slot::kPartNumber, 1)});
  kb::SetFacet(dxf, slot::kPartNumber, circuit_file::SaveFacet(), true);
  const std::string closed = (dir_ / "closed.ct").string();
  OpenRow(6, closed);
  // Farbe has an empty value on purpose: the pair must survive saving and reading, or the names
  // and values after it would shift.
  KbObject* saved = Part("member_part", {"Typ", "5/2", "Farbe", ""});
  saved->sheet_row = 6;
  kb::SetSlot(saved, slot::kPartNumber, kb::Symbol{MakeSymbol("V-5211", 1)});
  ASSERT_EQ(SaveCircuitFile(6, closed, circuit_file::Text(names::kStrCircuitTypeWord), 0, 1), 1);
  // Removes the part, its links and the sheet row, so nothing of the member is left in memory and
  // the list has to read the file.
  DeleteCircuitObject(saved);
  CleanUpObjectLinks();
  GetSheetTable().rows[6] = SheetRow{};

  project.members = {(dir_ / "a.ct").string(), closed};
  kb::SetSlot(list_, slot::kWholeProject, 1);
  Part("own", {"Typ", "own"});
  auto on_sheet = [&] {
    int n = 0;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == sheet_) ++n;
    return n;
  };
  // Counted once the list and its own part are in place; parts of the member left behind by a
  // build would raise it.
  const int own = on_sheet();
  // Repeated because the first build has to read the file while later ones can use the cache, and
  // both must give the heading, own and the member's part.
  for (int build = 0; build < 10; ++build) {
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    EXPECT_NE(all.find("V-5211"), std::string::npos) << all;
    EXPECT_NE(all.find("5/2"), std::string::npos) << all;
    EXPECT_NE(all.find("Farbe"), std::string::npos) << all;
    EXPECT_EQ(on_sheet(), own);
  }
  // The test never added this file itself, so the entry shows that building the list filled the
  // cache.
  const PartsFileCacheEntry* entry = FindPartsFileInCache(closed);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->items.size(), 1u);
  EXPECT_EQ(entry->items[0].attributes, (std::vector<std::string>{"Typ", "5/2", "Farbe", ""}));
}

TEST_F(PartsFileCacheTest, AMissingMemberLeavesTheRestListedAndTheSheetAsItWas) {
  ProjectRecord& project = MakeProjectRecord((dir_ / "p").string());
  project.members = {(dir_ / "a.ct").string(), (dir_ / "gone.ct").string()};
  kb::SetSlot(list_, slot::kWholeProject, 1);
  KbObject* own = Part("own", {"Typ", "own"});
  own->mark = 1;
  // An arbitrary state, to show that the build gives back the flags it found, just as it keeps the
  // part's mark.
  GetSheetRow(sheet_)->flags = 0x21;
  const PartsListTable table = BuildPartsList(list_);
  EXPECT_EQ(table.result, 1);
  // The heading and own: the file that does not exist adds no row and does not make the build
  // fail.
  EXPECT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(own->mark, 1);
  EXPECT_EQ(GetSheetRow(sheet_)->flags, 0x21);
}

}  // namespace
