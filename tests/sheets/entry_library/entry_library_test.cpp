// The component entry library: the index of names and offsets, the lookup, the load pass that
// reads each entry and tags its object, damaged files, and the numbering of UMConnection ports.
#include <gtest/gtest.h>

#include <climits>

#include "tests/sheets/entry_library/entry_library_fixture.h"

namespace entry_library_test {
namespace {

TEST_F(EntryLibraryTest, OffsetsAndLookupIgnoreCaseAndFindTheStoredPointer) {
  SetAcpEntryReader(nullptr);  // the index alone: the data is not circuit text
  const std::string path =
      WriteLibrary(Entry("C3P", std::string(100, 'x')) + Entry("AL_SP1", std::string(50, 'y')));
  EXPECT_EQ(LoadAcpFile(path.c_str()), 1);
  ASSERT_EQ(AcpEntryCount(), 2);
  EXPECT_EQ(FindAcpEntryOffset("C3P"), 12);
  EXPECT_EQ(FindAcpEntryOffset("AL_SP1"), 124);
  EXPECT_EQ(FindAcpEntryOffset("c3p"), 12);
  EXPECT_EQ(FindAcpEntryOffset("al_sp1"), 124);
  EXPECT_EQ(FindAcpEntryOffset(AcpEntryName(1)), 124);
  EXPECT_EQ(FindAcpEntryOffset("XYZ"), -1);
  EXPECT_EQ(FindAcpEntryOffset(nullptr), -1);
  EXPECT_TRUE(host_.file_errors.empty());
}

TEST_F(EntryLibraryTest, EmptyShortAndMissingFiles) {
  for (const std::string& bytes : {std::string(), std::string("1234567")}) {
    EXPECT_EQ(LoadAcpFile(WriteLibrary(bytes).c_str()), 0) << bytes.size();
    EXPECT_EQ(AcpEntryCount(), 0);
  }
  EXPECT_TRUE(host_.file_errors.empty());

  const std::string missing = scratch_base_ + "/aq/none.kb";
  EXPECT_EQ(LoadAcpFile(missing.c_str()), 0);
  ASSERT_EQ(host_.file_errors.size(), 1u);
  EXPECT_EQ(host_.file_errors[0], missing);
}

TEST_F(EntryLibraryTest, LoadReadsEachEntryAndTagsItsObject) {
  const std::string path =
      WriteLibrary(Entry("C3P", EntryBody("Valve")) + Entry("AL_SP1", EntryBody("Motor", 2)));
  EXPECT_EQ(LoadAcpKnowledgeBase(), 1);
  EXPECT_EQ(AcpEntryCount(), 2);
  EXPECT_EQ(Tagged(), "C3P:Valve/0 AL_SP1:Motor/0 ");
  EXPECT_TRUE(host_.file_errors.empty());
  EXPECT_TRUE(services_.damaged.empty());
  (void)path;
}

// A damaged index ends at the first entry that is not whole: every entry before it loads,
// nothing after it, and the file is reported once.
TEST_F(EntryLibraryTest, DamagedIndexLoadsWhatPrecedesAndReportsOnce) {
  const std::string good = Entry("C3P", EntryBody("Valve"));
  const std::string after = Entry("C3B", EntryBody("Motor"));
  struct Case {
    const char* what;
    std::string tail;
  };
  const Case cases[] = {
      {"name without NUL", Head("ABCDEFGH", 4) + "abcd" + after},
      {"length -12", Head("C3B", -12) + after},
      {"length -1", Head("C3B", -1) + after},
      {"length 2^31-1", Head("C3B", INT_MAX) + after},
      {"one past the end", Head("C3B", 5) + "abcd"},
      {"head cut in its length", std::string("C3B\0\0\0\0\0\x01\x00", 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAcpLibrary();
    host_.file_errors.clear();
    const int objects_before = ObjectTableCount();
    const std::string path = WriteLibrary(good + c.tail);
    EXPECT_EQ(LoadAcpFile(path.c_str()), 1);
    EXPECT_EQ(AcpEntryCount(), 1);
    EXPECT_EQ(FindAcpEntryOffset("C3B"), -1);
    EXPECT_EQ(ObjectTableCount(), objects_before + 1);  // the one whole entry's object
    ASSERT_EQ(host_.file_errors.size(), 1u);
    EXPECT_EQ(host_.file_errors[0], path);
  }
}

TEST_F(EntryLibraryTest, AFileHoldsAtMostTheTableAndSaysSoOnce) {
  SetAcpEntryReader(nullptr);
  std::string bytes;
  for (int i = 0; i < kAcpMaxEntries + 1; ++i) bytes += Entry("E" + std::to_string(i), "d");
  EXPECT_EQ(LoadAcpFile(WriteLibrary(bytes).c_str()), 1);
  EXPECT_EQ(AcpEntryCount(), kAcpMaxEntries);
  EXPECT_EQ(FindAcpEntryOffset("E249"), 249 * 13 + 12);
  EXPECT_EQ(FindAcpEntryOffset("E250"), -1);
  EXPECT_EQ(host_.file_errors.size(), 1u);

  // Exactly the table's worth is a whole file.
  host_.file_errors.clear();
  bytes.resize(static_cast<std::size_t>(kAcpMaxEntries) * 13);
  EXPECT_EQ(LoadAcpFile(WriteLibrary(bytes).c_str()), 1);
  EXPECT_EQ(AcpEntryCount(), kAcpMaxEntries);
  EXPECT_TRUE(host_.file_errors.empty());
}

// An entry whose text stops before its end lines makes nothing; the next entry still loads,
// and nothing made before the load is ever tagged.
TEST_F(EntryLibraryTest, CutEntryMakesNothingAndTheNextLoads) {
  KbObject* earlier = Make("earlier", "Valve", 0, 0, 0, 10240, 10240);
  earlier->mark = 1;
  const std::string whole = EntryBody("Valve");
  const std::string cut = whole.substr(0, whole.size() / 2);
  const std::string path = WriteLibrary(Entry("CUT", cut) + Entry("C3B", EntryBody("Motor")));
  const int objects_before = ObjectTableCount();
  EXPECT_EQ(LoadAcpFile(path.c_str()), 1);
  EXPECT_EQ(Tagged(), "C3B:Motor/0 ");
  EXPECT_EQ(ObjectTableCount(), objects_before + 1);
  EXPECT_EQ(earlier->mark, 1);
  EXPECT_TRUE(host_.file_errors.empty());
  ASSERT_EQ(services_.damaged.size(), 1u);
  EXPECT_EQ(services_.damaged[0], path);
}

TEST_F(EntryLibraryTest, UmConnectionsAreNumberedInPortSlotOrder) {
  RunForMissing({"OCO(UMConnection [Connection])"});
  KbObject* component = Make("comp", "Valve", 1, 0, 0, 40960, 40960);
  KbObject* first = Make("um_a", "UMConnection", 1, 0, 0, 10240, 10240);
  KbObject* plain = Make("plain", "PConnection", 1, 0, 0, 10240, 10240);
  KbObject* second = Make("um_b", "UMConnection", 1, 0, 0, 10240, 10240);
  kb::SetSlot(component, "gate1", first);
  kb::SetSlot(component, "gate2", plain);
  kb::SetSlot(component, "gate3", second);

  EXPECT_EQ(IsFirstUmConnection(second, component), 0);
  EXPECT_EQ(kb::ReadSlot<int>(first, "UMC1"), 1);
  EXPECT_EQ(kb::ReadSlot<int>(second, "UMC1"), 2);
  EXPECT_FALSE(kb::ReadSlot<int>(plain, "UMC1"));
  EXPECT_EQ(IsFirstUmConnection(first, component), 1);

  // A number already given answers without numbering again.
  kb::SetSlot(first, "UMC1", 2);
  kb::SetSlot(second, "UMC1", 7);
  EXPECT_EQ(IsFirstUmConnection(first, component), 0);
  EXPECT_EQ(kb::ReadSlot<int>(second, "UMC1"), 7);
}

}  // namespace
}  // namespace entry_library_test
