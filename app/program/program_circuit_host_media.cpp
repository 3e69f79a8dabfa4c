// The circuit host's sounds: played through the platform's player, one at a time.
#include "app/program/program_circuit_host.h"
#include "platform/sound_player.h"

int ProgramCircuitHost::PlaySoundFile(const std::string& path) {
  return platform::PlaySoundFile(path);
}

void ProgramCircuitHost::StopSound() { platform::StopSound(); }
