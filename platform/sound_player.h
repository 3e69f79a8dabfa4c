#pragma once
// Sounds: WAV files played one at a time through the desktop's command-line player, never
// waiting for it. Where no audio device exists the program stays silent and says so once on
// its error output; a sound that cannot be played never stops the program.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// What the player needs from the system; tests install their own.
struct SoundOutput {
  // Whether an audio device exists to play on.
  std::function<bool()> device_present;
  // The player's command; the file name is appended as one more argument.
  std::vector<std::string> player;
};

// The system's: an ALSA playback device or a sound server's socket, and "aplay -q".
SoundOutput SystemSoundOutput();
// Installs `output`; the system's when it is null. The silence note may be given again.
void SetSoundOutput(const SoundOutput* output);

// Stops the sound playing, then starts `path`. An empty path only stops the sound and answers
// 1. 0 when no device exists or the player cannot be started.
int PlaySoundFile(const std::string& path);
// Stops the sound playing, if any.
void StopSound();

}  // namespace platform
