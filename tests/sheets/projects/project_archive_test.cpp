// Packing a project into its archive and unpacking it: bytes and times, where names land,
// what packing deletes and when, failures that leave everything as it was, damaged archives,
// and an independent reader of the format.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <set>
#include <utility>

#include "platform/atomic_file.h"
#include "sheets/project_archive.h"
#include "sheets/project_files.h"
#include "tests/sheets/projects/project_scratch.h"

namespace {

namespace fs = std::filesystem;

// Fills a string from a generator that depends on nothing but the seed, so a test can work out a
// member's expected bytes again instead of keeping them. With one seed, a shorter result is the
// beginning of a longer one. The byte is taken from bit 16 upwards because the low bits of such a
// generator repeat after very few steps.
std::string Bytes(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 16);
  }
  return bytes;
}

// Pads the text with NULs to the fixed header size, so the member's bytes can follow directly in a
// hand-built archive. The resize would also cut a longer text, so the text must stay below
// kArchiveHeaderSize to keep its closing NUL.
std::string Header(const std::string& text) {
  std::string header = text;
  header.resize(kArchiveHeaderSize, '\0');
  return header;
}

std::string RunCommand(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    // The exit status is known only once the pipe is closed. The prefix sets a failed command
    // apart from one that succeeded without output, which is what the "make" call further down
    // expects.
    if (pclose(pipe) != 0) output = "failed: " + output;
  }
  return output;
}

// Starts each test with packing switched on and an empty-handed record for "proj". Member() both
// creates the file and lists it in that record, so CompactProject() has something real to pack.
class ProjectArchiveTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    SetIni(kCompactProjectKey, "1");
    record_ = &MakeProjectRecord(At("proj"));
  }
  // A member with its bytes and time.
  std::string Member(const std::string& path, std::size_t size, std::time_t time = 1100000000) {
    // The seed is the path's length plus the size. Tests repeat this sum to get the expected
    // bytes: a 30-character path holding 5 bytes is checked against Bytes(5, 35).
    MakeFile(path, Bytes(size, static_cast<int>(path.size() + size)), time);
    record_->members.push_back(path);
    return path;
  }
  // Points at the record MakeProjectRecord() hands back and owns nothing. A test that makes
  // another record has to set it again before using Member().
  ProjectRecord* record_ = nullptr;
};

TEST_F(ProjectArchiveTest, MembersPackAndUnpackWithBytesAndTimes) {
  // The sizes run from an empty member to one of over a megabyte. Each size is also added to the
  // member's time, so the 500001-byte file carries 1100500001 and a time given to the wrong member
  // would show.
  const std::size_t sizes[] = {0, 1, 500000, 500001, 1200000};
  std::vector<std::string> paths;
  for (std::size_t size : sizes)
    paths.push_back(
        Member(Program("m/size" + std::to_string(size) + ".ct"), size, 1100000000 + size));
  // The file name is 253 characters long, still within the 255 that common file systems allow, so
  // the file can be created although its name does not fit an archive header.
  const std::string long_name = Member(Program(std::string(250, 'n') + ".ct"), 10);
  // A folder among the members must survive packing even with the removal option on, unlike the
  // packed files beside it.
  const std::string library = Program("library");
  fs::create_directories(library);
  record_->members.push_back(library);
  SetIni(kRemoveProjectFilesKey, "1");

  ASSERT_EQ(CompactProject(), 1);
  // The temporary archive must be gone after a successful run, since a leftover one makes the next
  // packing refuse to start.
  EXPECT_FALSE(fs::exists(At("proj.$$$")));
  for (const std::string& path : paths) EXPECT_FALSE(fs::exists(path)) << path;
  // Too long for its header: left out, and kept.
  EXPECT_TRUE(fs::exists(long_name));
  EXPECT_TRUE(fs::is_directory(library));

  ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    EXPECT_EQ(ReadFile(paths[i]), Bytes(sizes[i], static_cast<int>(paths[i].size() + sizes[i])));
    EXPECT_EQ(TimeOf(paths[i]), static_cast<std::time_t>(1100000000 + sizes[i]));
  }
  EXPECT_EQ(boxes_.asked().size(), 0u);
}

TEST_F(ProjectArchiveTest, NamesLandBelowTheProgramFolderOrTheRoot) {
  const std::string inside = Member(Program("c/in.ct"), 5);
  const std::string outside = Member(At("elsewhere/out.ct"), 6);
  ASSERT_EQ(CompactProject(), 1);
  // Both originals are removed first, so whatever is found afterwards was put there by the
  // unpacking.
  fs::remove(inside);
  fs::remove(outside);
  ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
  EXPECT_TRUE(fs::exists(inside));
  // An absolute name is taken below the root of absolute names.
  EXPECT_EQ(ReadFile(At("root") + outside), Bytes(6, static_cast<int>(outside.size() + 6)));
}

// The file on disk, at 1200000000, is newer than the member, at 1100000000, so its bytes win. Its
// time is nevertheless set back to the archive's.
TEST_F(ProjectArchiveTest, NewerMemberStaysWithTheArchivesTime) {
  const std::string path = Member(Program("n.ct"), 20, 1100000000);
  ASSERT_EQ(CompactProject(), 1);
  MakeFile(path, "edited since", 1200000000);
  ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
  EXPECT_EQ(ReadFile(path), "edited since");
  EXPECT_EQ(TimeOf(path), 1100000000);
}

TEST_F(ProjectArchiveTest, PackingIsOffOrLeftOverFromAnEarlierRun) {
  Member(Program("a.ct"), 3);
  // The option counts as on only for the integer 1, so "yes" turns off packing and unpacking
  // alike: both return 0 and no archive appears.
  SetIni(kCompactProjectKey, "yes");
  EXPECT_EQ(CompactProject(), 0);
  EXPECT_EQ(UnpackProjectArchive(At("proj").c_str()), 0);
  EXPECT_FALSE(fs::exists(At("proj.cta")));

  SetIni(kCompactProjectKey, "1");
  MakeFile(At("proj.$$$"), "left over");
  MakeFile(At("proj.cta"), "old archive");
  const TreeSnapshot before = Snapshot();
  // The answer has to be queued before the call, because the message box is asked for while
  // CompactProject() runs. The box carries message number 247, and both the leftover file and the
  // old archive stay as they were.
  boxes_.AddAnswer(1);
  EXPECT_EQ(CompactProject(), 0);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_NE(boxes_.asked()[0].text.find("247"), std::string::npos);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ProjectArchiveTest, FailedPackingDeletesNothingAndKeepsAReadableArchive) {
  const std::string a = Member(Program("a.ct"), 300);
  const std::string b = Member(Program("b.ct"), 400);
  SetIni(kRemoveProjectFilesKey, "1");
  // This first packing succeeds and, with removal on, deletes both members. They are written again
  // below with other bytes, so a later change to the archive or to either file can be told from
  // the first run.
  ASSERT_EQ(CompactProject(), 1);
  const std::string archive = ReadFile(At("proj.cta"));
  MakeFile(a, "a again", 1300000000);
  MakeFile(b, "b again", 1300000000);

  // A write of the archive fails.
  SetArchiveTestHooks({300, nullptr});
  // The snapshot includes the members and the existing archive, so comparing it afterwards also
  // shows that no temporary file stays behind.
  TreeSnapshot before = Snapshot();
  EXPECT_EQ(CompactProject(), 0);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(ReadFile(At("proj.cta")), archive);

  // The archive cannot be made.
  SetArchiveTestHooks({});
  // The folder for this archive does not exist, so creation fails at once. The member it lists
  // must still not be deleted.
  MakeProjectRecord(At("no/such/folder/proj")).members = {a};
  before = Snapshot();
  EXPECT_EQ(CompactProject(), 0);
  EXPECT_EQ(Snapshot(), before);

  // A member grows while it is copied: it is cut out again and kept; the rest is packed.
  record_ = &MakeProjectRecord(At("proj"));
  record_->members = {a, b};
  // The hook appends to a.ct during its copy, so the size already noted for it no longer fits. The
  // -1 stands where 300 made a write fail above; here packing goes on and returns 1.
  SetArchiveTestHooks({-1, [](const char* path) {
                         if (std::string(path).find("a.ct") != std::string::npos)
                           std::ofstream(path, std::ios::app) << "grown";
                       }});
  EXPECT_EQ(CompactProject(), 1);
  SetArchiveTestHooks({});
  EXPECT_TRUE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
  // The kept file is removed so that unpacking would bring it back if any of it were in the
  // archive. Its absence afterwards shows that it was really cut out, while b.ct behind it still
  // reads correctly.
  fs::remove(a);
  ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(ReadFile(b), "b again");
}

TEST_F(ProjectArchiveTest, DamagedArchivesOverwriteNothingAndWriteNothingOutside) {
  MakeFile(Program("kept.ct"), "kept", 1000);
  MakeFile(At("outside.ct"), "outside", 1000);
  // The header text holds the stored name, the size, the time and a short name. This whole member
  // precedes every damaged tail, showing that members read before the damage are still unpacked.
  const std::string good = Header("\"\\good.ct\" 4 2000 \"good.ct\"") + "GOOD";
  // The tails naming kept.ct carry time 3000 against the file's 1000, so a member accepted by
  // mistake would overwrite it. The huge size is the largest signed 64-bit number, where adding an
  // offset would overflow; the next one does not fit 64 bits at all.
  const struct {
    const char* what;
    std::string tail;
  } cases[] = {
      {"cut member", Header("\"\\kept.ct\" 100 3000 \"kept.ct\"") + "short"},
      {"negative size", Header("\"\\kept.ct\" -5 3000 \"kept.ct\"") + "xxxxx"},
      {"huge size", Header("\"\\kept.ct\" 9223372036854775807 3000 \"kept.ct\"") + "xxxx"},
      {"size past the range", Header("\"\\kept.ct\" 99999999999999999999 3000 \"kept.ct\"")},
      {"no NUL", std::string(kArchiveHeaderSize, 'x')},
      {"unparsable header", Header("\"\\kept.ct\" four 3000 \"kept.ct\"") + "four"},
      {"cut header", "\"\\kept.ct\" 4 3"},
      {"parent folder", Header("\"\\..\\outside.ct\" 4 3000 \"outside.ct\"") + "EVIL"},
      {"parent folder inside",
       Header("\"\\a\\..\\..\\outside.ct\" 4 3000 \"outside.ct\"") + "EVIL"},
      {"drive letter", Header("\"C:\\outside.ct\" 4 3000 \"outside.ct\"") + "EVIL"},
      {"empty name", Header("\"\" 4 3000 \"x\"") + "EVIL"},
      {"folder name", Header("\"\\sub\\\" 4 3000 \"x\"") + "EVIL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Program("good.ct"));
    std::ofstream(At("proj.cta"), std::ios::binary | std::ios::trunc) << good << c.tail;
    // Taken after the damaged archive is written, so the archive is part of both snapshots. Once
    // good.ct is erased from the later one, the two must match exactly, which also rules out
    // leftover temporaries and stray folders.
    TreeSnapshot expected = Snapshot();
    host_.file_errors.clear();
    // Damage does not change the result, which is still 1. It is noticed through the reported file
    // errors, cleared just before so that they belong to this case.
    EXPECT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
    TreeSnapshot after = Snapshot();
    ASSERT_TRUE(after.count(Program("good.ct")));
    EXPECT_EQ(after[Program("good.ct")].bytes, "GOOD");
    after.erase(Program("good.ct"));
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(host_.file_errors.empty());
  }
}

// A member whose file cannot be made (a file stands where its folder should be) is reported
// and read past; the members around it unpack whole.
TEST_F(ProjectArchiveTest, MemberThatCannotBeWrittenIsReadPast) {
  MakeFile(Program("blocked"), "a file, not a folder", 1000);
  // The three-byte member comes last on purpose: it can be found only if exactly 600000 bytes of
  // the blocked member were read past.
  const std::string first = Bytes(700000, 1), second = Bytes(600000, 2), third = Bytes(3, 3);
  std::ofstream(At("proj.cta"), std::ios::binary | std::ios::trunc)
      << Header("\"\\one.ct\" 700000 3000 \"one.ct\"") << first
      << Header("\"\\blocked\\two.ct\" 600000 3000 \"two.ct\"") << second
      << Header("\"\\three.ct\" 3 3000 \"three.ct\"") << third;
  host_.file_errors.clear();
  ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
  EXPECT_EQ(ReadFile(Program("one.ct")), first);
  EXPECT_EQ(ReadFile(Program("three.ct")), third);
  EXPECT_EQ(TimeOf(Program("three.ct")), 3000);
  EXPECT_EQ(ReadFile(Program("blocked")), "a file, not a folder");
  EXPECT_FALSE(host_.file_errors.empty());
}

// Many members: each lands whole with its own time, however many are written before the
// first is put in place.
TEST_F(ProjectArchiveTest, ManyMembersUnpackWhole) {
  std::vector<std::string> paths;
  for (int i = 0; i < 75; ++i)
    paths.push_back(Member(Program("many/m" + std::to_string(i) + ".ct"), 100 + i, 1100000000 + i));
  ASSERT_EQ(CompactProject(), 1);
  for (const std::string& path : paths) fs::remove(path);
  ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
  for (int i = 0; i < 75; ++i) {
    SCOPED_TRACE(paths[i]);
    EXPECT_EQ(ReadFile(paths[i]), Bytes(100 + i, static_cast<int>(paths[i].size() + 100 + i)));
    EXPECT_EQ(TimeOf(paths[i]), static_cast<std::time_t>(1100000000 + i));
  }
  // A temporary file left by the unpacking would have another extension and show up here.
  for (const auto& entry : fs::directory_iterator(Program("many")))
    EXPECT_EQ(entry.path().extension(), ".ct") << "left behind: " << entry.path();
}

// A name the archive holds twice: the second copy is weighed against the first one unpacked,
// as a file already there, and the file ends with the second copy's time either way.
TEST_F(ProjectArchiveTest, NameHeldTwiceIsDecidedAgainstTheFirstCopy) {
  struct Case {
    long long first_time, second_time;
    const char* kept;
  };
  // In the first case 4000 is newer than the unpacked 3000, so the second copy replaces it. With
  // 2000 the first copy's bytes stay but the time drops to 2000. Equal times also keep the first
  // copy.
  const Case cases[] = {{3000, 4000, "second"}, {3000, 2000, "first"}, {3000, 3000, "first"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second_time);
    // Without this the file from the previous round would be weighed against the first copy and
    // spoil the case.
    fs::remove(Program("twice.ct"));
    std::ofstream(At("proj.cta"), std::ios::binary | std::ios::trunc)
        << Header("\"\\twice.ct\" 5 " + std::to_string(c.first_time) + " \"twice.ct\"") << "first"
        << Header("\"\\twice.ct\" 6 " + std::to_string(c.second_time) + " \"twice.ct\"")
        << "second";
    ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
    EXPECT_EQ(ReadFile(Program("twice.ct")), c.kept);
    EXPECT_EQ(TimeOf(Program("twice.ct")), static_cast<std::time_t>(c.second_time));
  }
}

TEST_F(ProjectArchiveTest, IndependentReaderAgrees) {
  const std::string a = Member(Program("x/a.ct"), 1234, 1150000000);
  const std::string b = Member(At("abs.ct"), 0, 1160000000);
  ASSERT_EQ(CompactProject(), 1);
  const std::string listing =
      RunCommand(std::string("python3 ") + KESTRANE_CTA_READER + " list " + At("proj.cta"));
  std::istringstream lines(listing);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line.substr(0, line.rfind('\t')));
  // The member below the program folder is listed with a leading backslash in place of that
  // folder, the other under its full path. The last column of each row was cut off above and is
  // not compared.
  EXPECT_EQ(rows, (std::vector<std::string>{"\\x/a.ct\t1234\t1150000000", b + "\t0\t1160000000"}))
      << listing;

  // One that it builds unpacks.
  MakeFile(At("source.bin"), "from python");
  const std::string made = At("made");
  // The backslashes are halved twice, once by the compiler and once by the shell inside double
  // quotes, so the script receives \py\one.ct, which unpacks to py/one.ct below the program
  // folder.
  ASSERT_EQ(RunCommand(std::string("python3 ") + KESTRANE_CTA_READER + " make " + made +
                       ".cta \"\\\\py\\\\one.ct=" + At("source.bin") + "=1170000000\""),
            "");
  ASSERT_EQ(UnpackProjectArchive(made.c_str()), 1);
  EXPECT_EQ(ReadFile(Program("py/one.ct")), "from python");
  EXPECT_EQ(TimeOf(Program("py/one.ct")), 1170000000);
}

}  // namespace

namespace {

// Steps in the order they were reported, each with its temporary file's name. They sit outside the
// test because RecordStep() is a plain function and has no other place to put them.
std::vector<std::pair<platform::AtomicFileStep, std::string>> g_steps;
void RecordStep(platform::AtomicFileStep step, const std::string& temporary) {
  g_steps.emplace_back(step, temporary);
}

// Replacing a file by rename gives the path another inode, while a file left in place keeps its
// own. A path that cannot be read gives 0.
ino_t InodeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Older members are written again only where their bytes differ from the archive's; every
// member takes the archive's time, and an unchanged one stays the very file it was.
TEST_F(ProjectArchiveTest, OlderMembersAreRewrittenOnlyWhereTheirBytesDiffer) {
  struct Case {
    const char* name;
    std::size_t size;
    std::string (*edit)(std::string);
    bool rewritten;
  };
  // Each edit aims at one way of missing a difference. last.ct differs only in the final byte of
  // 700000, so the comparison must reach the end; shorter.ct is a true beginning of the member, so
  // only its length gives it away.
  const Case cases[] = {
      {"same.ct", 700000, [](std::string b) { return b; }, false},
      {"empty.ct", 0, [](std::string b) { return b; }, false},
      {"last.ct", 700000,
       [](std::string b) {
         b.back() ^= 1;
         return b;
       },
       true},
      {"first.ct", 5,
       [](std::string b) {
         b.front() ^= 1;
         return b;
       },
       true},
      {"shorter.ct", 600000, [](std::string b) { return b.substr(0, b.size() - 1); }, true},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) paths.push_back(Member(Program(c.name), c.size, 1100000000));
  ASSERT_EQ(CompactProject(), 1);
  std::vector<ino_t> inodes;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // The time 1000000000 is older than the member's 1100000000, so the archive's copy takes
    // precedence. The inode is read after this write, as the write itself may make a new file.
    MakeFile(paths[i], cases[i].edit(ReadFile(paths[i])), 1000000000);
    inodes.push_back(InodeOf(paths[i]));
  }
  ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(ReadFile(paths[i]),
              Bytes(cases[i].size, static_cast<int>(paths[i].size() + cases[i].size)));
    EXPECT_EQ(TimeOf(paths[i]), 1100000000);
    EXPECT_EQ(InodeOf(paths[i]) != inodes[i], cases[i].rewritten);
  }
}

// However many members are written before the first is put in place, each one's bytes are on
// disk before it replaces the file it overwrites.
TEST_F(ProjectArchiveTest, EachMembersBytesAreOnDiskBeforeItsRename) {
  using platform::AtomicFileStep;
  std::vector<std::string> paths;
  for (int i = 0; i < 70; ++i)
    paths.push_back(Member(Program("d/m" + std::to_string(i) + ".ct"), 1000 + i, 1100000000));
  ASSERT_EQ(CompactProject(), 1);
  // Older files with other bytes force a rewrite of each member, so each one must go through a
  // rename.
  for (const std::string& path : paths) MakeFile(path, "older, and less", 1000000000);
  g_steps.clear();
  // Set only after packing, so that steps from writing the archive itself are not recorded.
  platform::SetAtomicFileObserver(RecordStep);
  ASSERT_EQ(UnpackProjectArchive(At("proj").c_str()), 1);
  platform::SetAtomicFileObserver(nullptr);
  std::set<std::string> on_disk;
  std::size_t renamed = 0;
  // One pass in recorded order is enough: a temporary is in the set only if its bytes reached the
  // disk earlier than the rename now being looked at.
  for (const auto& [step, temporary] : g_steps) {
    if (step == AtomicFileStep::kBytesOnDisk) on_disk.insert(temporary);
    if (step == AtomicFileStep::kRenamed) {
      ++renamed;
      EXPECT_EQ(on_disk.count(temporary), 1u)
          << temporary << " renamed before its bytes were on disk";
    }
  }
  // Guards the loop above, which would also pass if no rename had been recorded.
  EXPECT_EQ(renamed, paths.size());
  for (int i = 0; i < 70; ++i)
    EXPECT_EQ(ReadFile(paths[i]), Bytes(1000 + i, static_cast<int>(paths[i].size() + 1000 + i)));
}

}  // namespace
