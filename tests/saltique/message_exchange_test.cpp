/*
 * Checks how messages and data lines travel through cmn.txt and data.txt. The files come from a
 * second process, from DLLSendMessage or from WriteFile. Receive then fetches the message, and for
 * one that begins with LIS this also moves the lines of the data file into the store and removes
 * the files. ReadAll therefore has to come after Receive.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/saltique/exchange_fixture.h"

namespace {

using MessageExchangeTest = ExchangeTest;

// Binary mode keeps line ends as given. The stream is a temporary, so the file is closed and
// complete when the statement ends.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Receive() {
  char buffer[SALTIQUE_MESSAGE_BYTES];
  const int length = DLLGetMessage(buffer);
  EXPECT_EQ(length, static_cast<int>(std::strlen(buffer)));
  return buffer;
}

std::vector<std::string> ReadAll() {
  std::vector<std::string> out;
  char buffer[2048];
  for (int n; (n = DataReadStr(buffer)) >= 0;) out.emplace_back(buffer, n);
  return out;
}

// The sender runs as a second process that loads the library by name.
TEST_F(MessageExchangeTest, TwoProcessesExchangeThroughTheFiles) {
  // The single quotes keep each path and each text with blanks together as one argument of the
  // peer.
  const std::string command = std::string("'") + SALTIQUE_PEER_PATH + "' '" +
                              SALTIQUE_LIBRARY_PATH + "' 'LIS results' 'p1 = 6.0' 'v2 = 0.25'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  ASSERT_TRUE(std::filesystem::exists(ExchangeFile("cmn.txt")));

  EXPECT_EQ(Receive(), "LIS results\n\n");
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"p1 = 6.0", "v2 = 0.25"}));
  EXPECT_FALSE(std::filesystem::exists(ExchangeFile("cmn.txt")));
  EXPECT_FALSE(std::filesystem::exists(ExchangeFile("data.txt")));
  EXPECT_EQ(Receive(), "LIS results\n\n");  // the kept message comes back while none is new
}

TEST_F(MessageExchangeTest, JoinsLinesAndCleansDataLines) {
  WriteFile(ExchangeFile("cmn.txt"), "LIS first\nsecond\n");
  WriteFile(ExchangeFile("data.txt"), "with cr\r\n\nlast");
  // Each line of a LIS message comes back with two line breaks behind it.
  EXPECT_EQ(Receive(), "LIS first\n\nsecond\n\n");
  // The carriage return is dropped, an empty line arrives as a lone line break, and the last line
  // needs no line end.
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"with cr", "\n", "last"}));
}

TEST_F(MessageExchangeTest, OtherMessagesStayForTheirReceiver) {
  DLLSendMessage("hello");
  EXPECT_EQ(Receive(), "hello");
  EXPECT_TRUE(std::filesystem::exists(ExchangeFile("cmn.txt")));
  DLLClearMessage();
  EXPECT_EQ(Receive(), "");
  // A LIS message without its data file still consumes the message file.
  WriteFile(ExchangeFile("cmn.txt"), "LIS\n");
  EXPECT_EQ(Receive(), "LIS\n\n");
  EXPECT_FALSE(std::filesystem::exists(ExchangeFile("cmn.txt")));
  EXPECT_EQ(ReadAll(), std::vector<std::string>{});
}

TEST_F(MessageExchangeTest, LongMessagesAreBounded) {
  const std::string huge(5000, 'm');
  // Sending returns the full length, while the receiver gets one character less than its buffer
  // holds, which leaves room for the terminator.
  EXPECT_EQ(DLLSendMessage(huge.c_str()), 5000);
  EXPECT_EQ(Receive(), huge.substr(0, SALTIQUE_MESSAGE_BYTES - 1));
  WriteFile(ExchangeFile("cmn.txt"), "LIS" + huge + "\n" + huge + "\n");
  EXPECT_EQ(Receive().size(), static_cast<size_t>(SALTIQUE_MESSAGE_BYTES - 1));
}

TEST_F(MessageExchangeTest, SuspendJob) {
  EXPECT_EQ(DLLSuspendJob(nullptr, 3), 0);
  EXPECT_EQ(DLLSuspendJob("calc", 1), 0);  // a different name: 0; the name is stored
  // The value -1 only asks: the state is still 1 when the next call returns it.
  EXPECT_EQ(DLLSuspendJob(nullptr, -1), 1);
  EXPECT_EQ(DLLSuspendJob("calc", 2), 1);  // the same name: the old state
  EXPECT_EQ(DLLSuspendJob("other", 0), 0);
  EXPECT_EQ(DLLSuspendJob(nullptr, -1), 0);
  const std::string long_name(400, 'j');
  DLLSuspendJob(long_name.c_str(), 1);  // copied with its bound
  // The stored name is cut to 255 characters, so this shorter one counts as the same name and
  // gives the old state 1.
  EXPECT_EQ(DLLSuspendJob(long_name.substr(0, 255).c_str(), -1), 1);
}

}  // namespace
