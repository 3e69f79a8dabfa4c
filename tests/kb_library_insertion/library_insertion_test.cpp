// Inserting a found symbol: into a circuit by pasting, into a library window as a copy under a
// free name with the new entry selected; and what the search dialog is asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "kb/kb_value.h"
#include "kb/library_insertion.h"
#include "tests/kb_circuit_objects/circuit_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCircuit = 1;
constexpr int kLibrary = 2;

// Answers the insertion code's questions from scripted fields and records what it was asked.
// CopyDataFile copies for real, so that free names, failed copies and relisting are tested against
// an actual folder.
class ScriptedSearch : public LibraryInsertionServices {
 public:
  // The result is an index into the list handed back through files; the arguments are joined with
  // bars so that a test compares them as one string.
  int RunSearchDialog(const std::string& title, bool preview, int mode, const std::string& text,
                      std::vector<std::string>* files) override {
    asked.push_back(title + "|" + std::to_string(preview) + "|" + std::to_string(mode) + "|" +
                    text);
    *files = hits;
    return chosen;
  }
  std::string ResourceText(int number) override { return "text " + std::to_string(number); }
  bool PreviewOption() override { return true; }
  int PasteFromFile(int sheet, const std::string& file, int a, int b) override {
    pasted.push_back(std::to_string(sheet) + " " + file + " " + std::to_string(a) + " " +
                     std::to_string(b));
    return 1;
  }
  std::string LibraryFolder(int) override { return folder; }
  // The error code keeps a failed copy from throwing; it becomes a 0 result. The target is
  // recorded after the attempt, whether it worked or not.
  int CopyDataFile(const std::string& source, const std::string& target) override {
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    copies.push_back(target);
    return error ? 0 : 1;
  }

  std::vector<std::string> hits;
  int chosen = -1;
  std::string folder;
  std::vector<std::string> asked, pasted, copies;
};

// Relisting makes one entry per file of the folder, as a library window lists it.
class ListingHost : public kb::testing::FakeCircuitHost {
 public:
  // The status is noted before the entries are rebuilt, which lets a test see what was showing
  // during the listing rather than after it. With no status text set yet it counts as 0.
  void RelistLibraryWindow(int row) override {
    FakeCircuitHost::RelistLibraryWindow(row);
    status_while_listing = status_texts.empty() ? 0 : status_texts.back();
    if (on_relist) on_relist();
  }
  // Stays -1 until a relisting happens, which tells that case from a listing without status.
  int status_while_listing = -1;
  std::function<void()> on_relist;
};

class LibraryInsertionTest : public CircuitTest {
 protected:
  void SetUp() override {
    CircuitTest::SetUp();
    // Set after the base fixture's own set-up, so that listing_ is the host while the test runs.
    SetCircuitHost(&listing_);
    previous_ = SetLibraryInsertionServices(&search_);
    // mkdtemp writes the unique name over the X's in place, hence the modifiable string.
    std::string pattern = (fs::temp_directory_path() / "kestrane-insert-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    search_.folder = root_ + "/lib";
    fs::create_directories(search_.folder);
    listing_.sheet(kLibrary).type = kHostSheetLibrary;
    listing_.on_relist = [this] { ListFolder(); };
    Run({"OCO(LibEntry [rechteck])"});
  }
  void TearDown() override {
    SetLibraryInsertionServices(previous_);
    // One test takes the write right from this folder, without which files in it could not be
    // removed. The path is spelled out because that test may also change search_.folder.
    fs::permissions(root_ + "/lib", fs::perms::owner_all);
    fs::remove_all(root_);
    CircuitTest::TearDown();
  }

  std::string Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
  }
  // Replaces the window's entries by one for each file now in the folder. The old ones go from the
  // table's end backwards, so that a deletion does not disturb the indices still to be visited. A
  // missing folder sets the error code and gives an empty list.
  void ListFolder() {
    for (int i = ObjectTableCount() - 1; i >= 2; --i)
      if (ObjectTableEntry(i)->sheet_row == kLibrary) DeleteObject(ObjectTableEntry(i));
    int n = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(search_.folder, error)) {
      KbObject* o = Place("entry" + std::to_string(n++), "LibEntry", kLibrary);
      kb::SetSlot(o, Sym(names::kSymFileName).c_str(), entry.path().string().c_str());
    }
  }
  // Names are joined without a separator, so comparing with one file name also shows that no
  // second entry is selected.
  std::string Selected() {
    std::string out;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o->sheet_row == kLibrary && o->mark == 1)
        out += fs::path(kb::SlotText(o, Sym(names::kSymFileName).c_str())).filename().string();
    }
    return out;
  }

  ListingHost listing_;
  ScriptedSearch search_;
  LibraryInsertionServices* previous_ = nullptr;
  std::string root_;
};

TEST_F(LibraryInsertionTest, AFileTakesTheFirstFreeName) {
  const std::string source = Write(root_ + "/valve.ct", "circuit");
  Write(search_.folder + "/valve.ct", "old");
  Write(search_.folder + "/valve0.ct", "old");
  Write(search_.folder + "/valve1.ct", "old");
  Write(search_.folder + "/valve2.ct", "");  // an empty file is free
  // valve.ct, valve0.ct and valve1.ct hold text and are taken, so the copy goes to valve2.ct.
  EXPECT_EQ(AddFileToLibrary(kLibrary, source), 1);
  ASSERT_EQ(search_.copies.size(), 1u);
  EXPECT_EQ(search_.copies[0], search_.folder + "/valve2.ct");
  EXPECT_EQ(listing_.relisted_libraries, std::vector<int>{kLibrary});
  EXPECT_EQ(listing_.status_while_listing, kStatusListingLibrary);
  EXPECT_EQ(listing_.status_texts.back(), 0);
  EXPECT_EQ(Selected(), "valve2.ct");
}

// The entry whose whole file name is the target's is chosen, not one that merely ends alike.
TEST_F(LibraryInsertionTest, TheEntryWithTheWholeNameIsSelected) {
  Write(search_.folder + "/ba.ct", "other");
  EXPECT_EQ(AddFileToLibrary(kLibrary, Write(root_ + "/a.ct", "circuit")), 1);
  EXPECT_EQ(Selected(), "a.ct");
}

// A copy that cannot be written (a read-only folder; a folder that is gone where the test runs
// with rights that ignore the mode) is reported once and leaves no file.
TEST_F(LibraryInsertionTest, AFailedCopyIsReportedAndLeavesNothing) {
  fs::permissions(search_.folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (access(search_.folder.c_str(), W_OK) == 0) {
    fs::permissions(search_.folder, fs::perms::owner_all);
    search_.folder += "/gone";
  }
  EXPECT_EQ(AddFileToLibrary(kLibrary, Write(root_ + "/a.ct", "circuit")), 0);
  EXPECT_EQ(listing_.file_errors, std::vector<std::string>{search_.folder + "/a.ct"});
  EXPECT_FALSE(fs::exists(search_.folder + "/a.ct"));
  // The window is listed again even though the copy failed.
  EXPECT_EQ(listing_.relisted_libraries, std::vector<int>{kLibrary});
  EXPECT_EQ(Selected(), "");
}

TEST_F(LibraryInsertionTest, OnlyALibraryWindowTakesAFile) {
  // Refusal comes before any copying or relisting, as both records stay empty.
  for (int sheet : {0, -1, kCircuit})
    EXPECT_EQ(AddFileToLibrary(sheet, Write(root_ + "/a.ct", "x")), 0) << sheet;
  EXPECT_TRUE(search_.copies.empty());
  EXPECT_TRUE(listing_.relisted_libraries.empty());
}

TEST_F(LibraryInsertionTest, TheSearchInsertsTheChosenHitOnly) {
  const std::string hit = Write(root_ + "/valve.ct", "circuit");
  search_.hits = {root_ + "/other.ct", hit};
  search_.chosen = 1;
  EXPECT_EQ(FindAndInsertSymbol(kCircuit, "valve"), 1);
  ASSERT_EQ(search_.asked.size(), 1u);
  // The parts are the title from resource 3233, the preview option, mode 3 and the text searched
  // for.
  EXPECT_EQ(search_.asked[0], "text 3233|1|3|valve");
  EXPECT_EQ(search_.pasted, std::vector<std::string>{"1 " + hit + " 1 1"});
  // The help context is set for the dialog and put back to 0 afterwards.
  EXPECT_EQ(listing_.help_contexts, (std::vector<int>{kSearchHelpContext, 0}));

  EXPECT_EQ(FindAndInsertSymbol(kLibrary, "valve"), 1);
  EXPECT_EQ(search_.copies, std::vector<std::string>{search_.folder + "/valve.ct"});

  // With two hits, 2 is the first index past the list. The call still returns 1 but inserts
  // nothing.
  for (int past : {2, 7, -1}) {
    search_.chosen = past;
    EXPECT_EQ(FindAndInsertSymbol(kCircuit, "valve"), 1);
  }
  search_.chosen = 0;
  EXPECT_EQ(FindAndInsertSymbol(0, "valve"), 1);
  // Still the one paste and the one copy from the first two calls.
  EXPECT_EQ(search_.pasted.size(), 1u);
  EXPECT_EQ(search_.copies.size(), 1u);
}

}  // namespace
