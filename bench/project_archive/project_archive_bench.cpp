// Packing and unpacking a project of 100 members, 100 MB in all, against a plain copy of the
// same files in the same run (the target: at least half the copy's speed, that is the copy's
// time over the unpack's at least 0.5), and an unpack whose members all changed against the
// synced copy, the floor of writing them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "sheets/project_archive.h"
#include "sheets/project_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 100;
constexpr std::size_t kMemberSize = 1u << 20;

struct Project {
  fs::path folder;
  std::vector<std::string> members;
};

const Project& MakeProject() {
  static const Project project = [] {
    Project p;
    p.folder = fs::temp_directory_path() / ("bench_project_" + std::to_string(::getpid()));
    fs::create_directories(p.folder / "prog" / "m");
    std::string bytes(kMemberSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + i / 4096);
    for (int i = 0; i < kMembers; ++i) {
      const std::string path =
          (p.folder / "prog" / "m" / ("member" + std::to_string(i) + ".ct")).string();
      std::ofstream(path, std::ios::binary) << bytes;
      p.members.push_back(path);
    }
    ProjectSettings settings;
    settings.program_folder = (p.folder / "prog").string();
    settings.archive_root = (p.folder / "root").string();
    settings.ini_path = (p.folder / "halvard.ini").string();
    SetProjectSettings(settings);
    platform::WriteProfileString(settings.ini_section, kCompactProjectKey, "1", settings.ini_path);
    MakeProjectRecord((p.folder / "proj").string()).members = p.members;
    return p;
  }();
  return project;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMembers *
                          static_cast<int64_t>(kMemberSize));
}

void BM_PlainCopy(benchmark::State& state) {
  const Project& p = MakeProject();
  fs::create_directories(p.folder / "copy");
  for (auto _ : state) {
    for (const std::string& member : p.members)
      fs::copy_file(member, p.folder / "copy" / fs::path(member).filename(),
                    fs::copy_options::overwrite_existing);
  }
  SetBytes(state);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy with each file's bytes on disk before the next, as the unpack keeps them:
// the floor of any unpack that keeps that promise, on this disk.
void BM_SyncedCopy(benchmark::State& state) {
  const Project& p = MakeProject();
  fs::create_directories(p.folder / "copy");
  for (auto _ : state) {
    for (const std::string& member : p.members) {
      const fs::path target = p.folder / "copy" / fs::path(member).filename();
      fs::copy_file(member, target, fs::copy_options::overwrite_existing);
      const int fd = ::open(target.c_str(), O_WRONLY);
      if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("not synced");
      if (fd >= 0) ::close(fd);
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_SyncedCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pack(benchmark::State& state) {
  const Project& p = MakeProject();
  for (auto _ : state) {
    fs::remove(p.folder / "proj.cta");
    CompactProject();
  }
  SetBytes(state);
}
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->UseRealTime();

// Unpacks over members older than the archive; `changed` members also differ from it in their
// first byte, so every byte goes to disk again, while unchanged ones only take the archive's time.
void Unpack(benchmark::State& state, bool changed) {
  const Project& p = MakeProject();
  if (!fs::exists(p.folder / "proj.cta")) CompactProject();
  for (auto _ : state) {
    state.PauseTiming();
    struct timeval old_times[2] = {{1000, 0}, {1000, 0}};
    for (const std::string& member : p.members) {
      if (changed) {
        const int fd = ::open(member.c_str(), O_WRONLY);
        const char byte = '\x7f';
        if (fd < 0 || ::pwrite(fd, &byte, 1, 0) != 1) state.SkipWithError("not changed");
        if (fd >= 0) ::close(fd);
      }
      ::utimes(member.c_str(), old_times);
    }
    state.ResumeTiming();
    if (UnpackProjectArchive((p.folder / "proj").string().c_str()) != 1) {
      state.SkipWithError("not unpacked");
      break;
    }
  }
  SetBytes(state);
}
void BM_Unpack(benchmark::State& state) { Unpack(state, false); }
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_UnpackChanged(benchmark::State& state) { Unpack(state, true); }
BENCHMARK(BM_UnpackChanged)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  fs::remove_all(fs::temp_directory_path() / ("bench_project_" + std::to_string(::getpid())),
                 error);
  return 0;
}
