// The one-message exchange with the outside process. A message beginning "LIS" announces that
// the data file holds fresh data lines: the receiver refills the store from it and removes
// both files. The sender's message is written to a temporary name and renamed, so a polling
// receiver never reads half a message.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "saltique/data_store.h"
#include "saltique/exchange_files.h"
#include "saltique/saltique.h"

namespace saltique {
namespace {

constexpr std::size_t kJobNameBytes = 256;

struct ExchangeState {
  char message[SALTIQUE_MESSAGE_BYTES] = {};
  char job_name[kJobNameBytes] = {};
  int job_state = 0;
};

ExchangeState& State() {
  static ExchangeState state;
  return state;
}

// Copies at most what the buffer holds, always terminated.
void CopyBounded(char* destination, std::size_t size, const char* text) {
  std::size_t length = std::strlen(text);
  if (length >= size) length = size - 1;
  std::memcpy(destination, text, length);
  destination[length] = '\0';
}

bool ReplaceMessageFile(const std::string& text) {
  const std::string temporary = std::string(kMessageFile) + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "w");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), kMessageFile) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Every line as read, with its line feed, and one more line feed after it.
std::string JoinMessageLines(std::ifstream& in) {
  std::string joined, line;
  while (std::getline(in, line)) {
    joined += line;
    joined += in.eof() ? "\n" : "\n\n";
  }
  return joined;
}

void RefillStoreFromDataFile() {
  // Opened before the clear, which removes the data file: the open stream still reads it.
  std::ifstream data(kDataFile, std::ios::binary);
  ClearStore();
  if (!data) return;
  DataStringStore& store = Store();
  store.echo = false;
  std::string line;
  while (std::getline(data, line)) {
    const std::size_t cut = line.find_first_of("\r\n");
    if (cut != std::string::npos) line.resize(cut);
    // An empty data line is kept as a single line feed, so it still counts as a string.
    WriteString(line.empty() ? "\n" : line.c_str());
  }
  store.echo = true;
  data.close();
  std::remove(kDataFile);
}

}  // namespace
}  // namespace saltique

extern "C" {

int DLLSendMessage(const char* text) {
  if (!text) text = "";
  saltique::ReplaceMessageFile(std::string(text) + "\n");
  saltique::CopyBounded(saltique::State().message, SALTIQUE_MESSAGE_BYTES, text);
  return static_cast<int>(std::strlen(text));
}

int DLLGetMessage(char* destination) {
  saltique::ExchangeState& state = saltique::State();
  std::ifstream in(saltique::kMessageFile, std::ios::binary);
  if (in) {
    const std::string joined = saltique::JoinMessageLines(in);
    if (joined.compare(0, 3, "LIS") == 0) {
      in.close();
      saltique::RefillStoreFromDataFile();
      std::remove(saltique::kMessageFile);
      saltique::CopyBounded(state.message, SALTIQUE_MESSAGE_BYTES, joined.c_str());
    }
  }
  const std::size_t length = std::strlen(state.message);
  if (destination) std::memcpy(destination, state.message, length + 1);
  return static_cast<int>(length);
}

int DLLClearMessage(void) {
  saltique::State().message[0] = '\0';
  return 1;
}

int DLLSuspendJob(const char* job, int mode) {
  saltique::ExchangeState& state = saltique::State();
  if (mode < 0) return state.job_state;
  int result = state.job_state;
  if (job && std::strcmp(job, state.job_name) != 0) result = 0;
  if (mode == 1 && job) saltique::CopyBounded(state.job_name, sizeof state.job_name, job);
  state.job_state = mode;
  return result;
}

}  // extern "C"
