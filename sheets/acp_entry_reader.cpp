/*
 * Reads one entry through the shared body reader, after naming `path` and choosing enciphered
 * mode.
 */
#include "sheets/acp_entry_reader.h"

#include "sheets/circuit_file.h"
#include "sheets/circuit_lines.h"

int ReadAcpEntryBody(std::FILE* stream, const char* path) {
  CircuitFileBeingRead naming(path);
  SetReadMode(kReadEnciphered);
  return ReadCircuitFileBody(0, stream, 1, 0, -1);
}
