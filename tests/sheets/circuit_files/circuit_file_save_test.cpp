// Saving over a file: a write failing anywhere, a failed close or running out of memory keeps
// the old file byte for byte, leaves no temporary and puts the writer's state back; a save
// killed at a random moment leaves the old or the new file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/out_of_memory.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace circuit_file_test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a lost file shows as a difference from
// the old content.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ThrowingServices : public RecordingServices {
 public:
  // Rendering the preview is a step inside the save, so throwing here runs it out of memory while
  // the writer is at work. Otherwise the call goes on to the recording services.
  bool RenderSheetToMetafile(int row, int x, int y, int cell, SheetPreview* preview) override {
    if (throw_out_of_memory) throw OutOfMemory();
    return RecordingServices::RenderSheetToMetafile(row, x, y, cell, preview);
  }
  bool throw_out_of_memory = false;
};

class Saving : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    // Replaces the services the base fixture has just set, so it must come after its SetUp;
    // TearDown puts them back before the base cleans up.
    SetCircuitFileServices(&throwing_);
    // mkdtemp writes the name over the six X, which needs a writable array. A folder of its own
    // makes counting files in it meaningful.
    char pattern[] = "/tmp/kestrane-circuit-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/sheet.ct";
    // Forty valves with differing texts and pressures, and a picture below, give a stream with a
    // beginning, a middle and an end to fail in.
    for (int i = 0; i < 40; ++i) {
      KbObject* v = CreateSheetInstance("Valve", 1);
      v->sheet_row = 1;
      v->box[0] = i * 51200, v->box[1] = 0, v->box[2] = i * 51200 + 40960, v->box[3] = 40960;
      kb::SetSlot(v, "label_text", kb::Symbol{S(("Ventil " + std::to_string(i)).c_str())});
      kb::SetSlot(v, "pressure", i * 0.1);
    }
    throwing_.picture.assign(3000, 0x5A);
    throwing_.outline = {"1 0 0 10 10", "1 10 10 20 0"};
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    SetCircuitFileServices(&services_);
    CircuitFileTest::TearDown();
  }
  void WriteOld() { std::ofstream(path_, std::ios::binary) << old_; }
  // A temporary left behind by a failed save would show as a second file.
  size_t FilesInFolder() const {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) n += entry.is_regular_file() ? 1 : 0;
    return n;
  }
  // The caller must have set the zoom to 2.0 and emptied the refresh list, or these checks say
  // nothing about the failed save.
  void ExpectOldFileAndWriterStateBack() {
    EXPECT_EQ(ReadFile(path_), old_);
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_FALSE(GetSheetTable().writer_window_lock);
    EXPECT_FALSE(GetCircuitLineIo().compressing);
    EXPECT_FALSE(GetCompressedStream().compressor.started());
    EXPECT_EQ(windows_.GetSheetWindowInfo(1)->zoom, 2.0);
    ASSERT_FALSE(host_.status_texts.empty());
    EXPECT_EQ(host_.status_texts.back(), 0);
    EXPECT_TRUE(throwing_.library_refreshes.empty());
  }

  ThrowingServices throwing_;
  std::string folder_, path_;
  const std::string old_ = "the user's old file\n";
};

TEST_F(Saving, AWriteFailingAnywhereKeepsTheOldFile) {
  windows_.GetSheetWindowInfo(1)->zoom = 2.0;
  // A save without faults gives the size and the places of the parts, from which the limits are
  // taken. Its file and its refresh are cleared away, since later checks count both.
  ASSERT_EQ(SaveCircuitFile(1, folder_ + "/probe.ct", kCircuitType(), 0, 1), 1);
  const std::string probe = ReadFile(folder_ + "/probe.ct");
  fs::remove(folder_ + "/probe.ct");
  throwing_.library_refreshes.clear();
  const long size = static_cast<long>(probe.size());
  const long header = static_cast<long>(probe.find('\n', probe.find('\n') + 1) + 1);
  const long stream = static_cast<long>(probe.find("COMPRESS\n") + 9);
  // In the header, the sheet part, the stream's first bytes (the preview), its middle and its
  // last flush.
  for (long limit : {0L, 10L, header + 5, stream - 3, stream + 40, (stream + size) / 2, size - 1}) {
    SCOPED_TRACE(limit);
    WriteOld();
    SetCircuitSaveFaults(limit, false);
    EXPECT_EQ(SaveCircuitFile(1, path_, kCircuitType(), 0, 1), 0);
    ExpectOldFileAndWriterStateBack();
  }
  SetCircuitSaveFaults(-1, true);  // the close fails
  EXPECT_EQ(SaveCircuitFile(1, path_, kCircuitType(), 0, 1), 0);
  ExpectOldFileAndWriterStateBack();
  SetCircuitSaveFaults(-1, false);
  throwing_.throw_out_of_memory = true;
  EXPECT_EQ(SaveCircuitFile(1, path_, kCircuitType(), 0, 1), 0);
  ExpectOldFileAndWriterStateBack();
  throwing_.throw_out_of_memory = false;
  // With this many objects reported the save must be refused; -1 below takes the count away again.
  throwing_.object_count = 31501;
  EXPECT_EQ(SaveCircuitFile(1, path_, kCircuitType(), 0, 1), 0);
  ExpectOldFileAndWriterStateBack();
  throwing_.object_count = -1;

  ASSERT_EQ(SaveCircuitFile(1, path_, kCircuitType(), 0, 1), 1);
  // The first 100 bytes are left out because the stamp in the header may differ.
  EXPECT_EQ(ReadFile(path_).substr(100), probe.substr(100));
  EXPECT_EQ(FilesInFolder(), 1u);
  EXPECT_EQ(throwing_.library_refreshes, std::vector<std::string>{path_});
  EXPECT_EQ(windows_.GetSheetWindowInfo(1)->zoom, 2.0);
}

TEST_F(Saving, ASaveKilledAtRandomLeavesTheOldOrTheNewFile) {
  ASSERT_EQ(SaveCircuitFile(1, folder_ + "/new.ct", kCircuitType(), 0, 1), 1);
  const std::string fresh = ReadFile(folder_ + "/new.ct");
  // A fixed seed gives the same waiting times in each run, though not the same points in the save.
  std::mt19937 random(11);
  for (int round = 0; round < 5; ++round) {
    WriteOld();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves over and over and does not return to the test framework, so the kill can
      // fall at any point of a save.
      for (;;) SaveCircuitFile(1, path_, kCircuitType(), 0, 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(child, SIGKILL);
    // Once the child has been waited for it can no longer touch the file, so what is read next is
    // final. Files in the folder are not counted, as a killed child cannot remove its temporary.
    waitpid(child, nullptr, 0);
    const std::string now = ReadFile(path_);
    // The stamp of header line 1 may differ by the second the child saved in.
    const bool old = now == old_;
    // The sizes are compared first: substr throws on a file shorter than 60 bytes, such as the old
    // one.
    const bool fresh_file = now.size() == fresh.size() && now.substr(60) == fresh.substr(60);
    EXPECT_TRUE(old || fresh_file) << now.size();
  }
}

}  // namespace
}  // namespace circuit_file_test
