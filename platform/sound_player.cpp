#include "platform/sound_player.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {
namespace {

struct PlayerState {
  std::mutex mutex;
  SoundOutput output = SystemSoundOutput();
  pid_t playing = 0;  // the player started last, while it may still play
  bool silence_told = false;
};

// Never destroyed: a player's waiting thread may still reach it while the program ends.
PlayerState& State() {
  static PlayerState* state = new PlayerState;
  return *state;
}

bool ExistsAt(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// An ALSA playback device ("pcmC0D0p"), or the socket of a sound server in the session's
// runtime folder.
bool SystemDevicePresent() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/snd", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("pcm", 0) == 0 && !name.empty() && name.back() == 'p') return true;
  }
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = runtime != nullptr ? runtime : "";
  return !folder.empty() &&
         (ExistsAt(folder + "/pulse/native") || ExistsAt(folder + "/pipewire-0"));
}

// Ends the player started last; its exit is collected by the thread that waits for it.
void StopPlaying(PlayerState& s) {
  if (s.playing > 0) ::kill(s.playing, SIGTERM);
  s.playing = 0;
}

}  // namespace

SoundOutput SystemSoundOutput() { return {&SystemDevicePresent, {"aplay", "-q"}}; }

void SetSoundOutput(const SoundOutput* output) {
  PlayerState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  StopPlaying(s);
  s.output = output != nullptr ? *output : SystemSoundOutput();
  s.silence_told = false;
}

int PlaySoundFile(const std::string& path) {
  PlayerState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  StopPlaying(s);
  if (path.empty()) return 1;
  auto silent = [&s](const char* why) {
    if (!s.silence_told) std::fprintf(stderr, "kestrane: %s; sounds stay silent\n", why);
    s.silence_told = true;
    return 0;
  };
  if (!s.output.device_present || !s.output.device_present()) return silent("no audio device");
  if (s.output.player.empty()) return silent("no sound player");
  std::vector<char*> argv;
  for (const std::string& a : s.output.player) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(const_cast<char*>(path.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return silent(("the sound player " + s.output.player[0] + " cannot be started").c_str());
  s.playing = pid;
  // The player ends by itself or is stopped; either way its exit is collected aside, and the
  // next sound no longer signals the finished process.
  // The process is reaped only under the lock, after it was forgotten, so a stop never signals
  // a number the system gave to another process.
  std::thread([pid] {
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    PlayerState& state = State();
    std::lock_guard<std::mutex> done(state.mutex);
    if (state.playing == pid) state.playing = 0;
    ::waitpid(pid, nullptr, 0);
  }).detach();
  return 1;
}

void StopSound() { PlaySoundFile(std::string()); }

}  // namespace platform
