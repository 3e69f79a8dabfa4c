/*
 * Checks how separate starts of a program settle on one copy through a Unix socket. The first
 * start owns the listener, and a later one sends its argument list there and learns that it was
 * handed over. The sender waits for an answer, so the receiving side runs in a thread or process
 * of its own. Raw sockets play a dead copy, a silent one and a sender of bad data.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/handover_frame.h"
#include "tests/platform/temp_dir.h"

namespace {

using namespace platform;

// A socket file at `path`, listening (a silent copy) or closed again (a killed copy's file).
int BindRaw(const std::string& path, bool keep_listening) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its final NUL must fit in sun_path, which holds 108 bytes on Linux.
  std::strcpy(address.sun_path, path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(::listen(fd, 4), 0);
  // Closing a socket does not remove its file, so the path stays behind with nobody listening, as
  // it does after a kill.
  if (!keep_listening) {
    ::close(fd);
    return -1;
  }
  return fd;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  platform_test::TempDir dir_;
  std::string socket_ = dir_.File("k.sock");
};

TEST_F(SingleInstanceTest, TheSecondStartHandsItsListToTheFirst) {
  InstanceStart first = StartSingleInstance(socket_, {});
  ASSERT_EQ(first.role, InstanceRole::kFirst) << first.error;
  struct stat st;
  ASSERT_EQ(::stat(socket_.c_str(), &st), 0);
  // Neither the group nor others may have any access to the socket.
  EXPECT_EQ(st.st_mode & 077, 0u);

  const std::vector<std::string> lists[] = {
      {AbsoluteArgument("ct/my \"demo\".ct", "/home/u"), "/h/\xE9t\xE9.ct", std::string(4095, 'z')},
      {},  // an empty list only activates
  };
  for (const auto& list : lists) {
    std::optional<std::vector<std::string>> received;
    // Has to run beside the second start, which waits for the listener's answer; one thread doing
    // both in turn would never give it.
    std::thread receiver([&] { received = first.listener->ReceiveOne(10000); });
    InstanceStart second = StartSingleInstance(socket_, list);
    // The join must come before received is read, as the thread writes it.
    receiver.join();
    EXPECT_EQ(second.role, InstanceRole::kHandedOver) << second.error;
    EXPECT_FALSE(second.listener);
    // For the empty list this wants an optional that holds an empty vector; nullopt would mean
    // that nothing was received.
    EXPECT_EQ(received, list);
  }
  EXPECT_EQ((*lists[0].begin()), "/home/u/ct/my \"demo\".ct");
  // Destroying the listener is what removes the socket file.
  first.listener.reset();
  EXPECT_FALSE(std::filesystem::exists(socket_));  // no socket left behind
}

TEST_F(SingleInstanceTest, AMalformedFrameIsRefusedAndAnswered) {
  InstanceStart first = StartSingleInstance(socket_, {});
  ASSERT_EQ(first.role, InstanceRole::kFirst);
  // Starts out filled, so that the last check proves ReceiveOne returned nullopt and not merely
  // that nothing was assigned.
  std::optional<std::vector<std::string>> received{std::vector<std::string>{"unset"}};
  std::thread receiver([&] { received = first.listener->ReceiveOne(10000); });
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Read as a little-endian number the last four bytes are 0x7FFFFFFF, one short of 2 GiB. No body
  // follows and the connection stays open, so the refusal must come from these eight bytes alone.
  const std::string bad = std::string("KHO1") + std::string("\xff\xff\xff\x7f", 4);  // 2 GiB
  ASSERT_EQ(::send(fd, bad.data(), bad.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bad.size()));
  char answer = 0;
  EXPECT_EQ(::recv(fd, &answer, 1, 0), 1);
  EXPECT_EQ(answer, kHandOverRefused);
  ::close(fd);
  receiver.join();
  EXPECT_FALSE(received);
}

TEST_F(SingleInstanceTest, AKilledCopysSocketNeverBlocksAStart) {
  BindRaw(socket_, false);
  ASSERT_TRUE(std::filesystem::exists(socket_));
  // The leftover file has to be cleared away first, because binding to a path that exists fails.
  InstanceStart start = StartSingleInstance(socket_, {"/a.ct"});
  EXPECT_EQ(start.role, InstanceRole::kFirst) << start.error;
}

TEST_F(SingleInstanceTest, AListenerThatStaysSilentIsNoCopy) {
  const int silent = BindRaw(socket_, true);
  // The system completes a connection to a listening socket even if accept is never called, so
  // connecting succeeds and only the missing answer shows that no copy is there. The 300 ms keep
  // that wait short.
  InstanceStart start = StartSingleInstance(socket_, {"/a.ct"}, 300);
  EXPECT_EQ(start.role, InstanceRole::kFirst) << start.error;
  // The place is taken over: a further start reaches the new copy.
  std::optional<std::vector<std::string>> received;
  std::thread receiver([&] { received = start.listener->ReceiveOne(10000); });
  EXPECT_EQ(StartSingleInstance(socket_, {"/b.ct"}).role, InstanceRole::kHandedOver);
  receiver.join();
  EXPECT_EQ(received, std::vector<std::string>{"/b.ct"});
  ::close(silent);
  EXPECT_EQ(kHandOverAnswerMilliseconds, 3000);
}

// Each child is one start of the program: the first receives, the other hands over.
int RunStart(const std::string& socket, const std::string& name) {
  InstanceStart start = StartSingleInstance(socket, {name});
  if (start.role == InstanceRole::kHandedOver) return 20;
  if (start.role != InstanceRole::kFirst) return 1;
  std::optional<std::vector<std::string>> received = start.listener->ReceiveOne(10000);
  return received && received->size() == 1 ? 10 : 2;
}

TEST_F(SingleInstanceTest, TwoProcessesStartingAtOnceKeepOneCopy) {
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = ::fork();
    ASSERT_GE(children[i], 0);
    // _exit ends the child without running the fixture's destructor, which would delete the folder
    // the other processes still use.
    if (children[i] == 0) ::_exit(RunStart(socket_, "/start" + std::to_string(i)));
  }
  int codes[2];
  for (int i = 0; i < 2; ++i) {
    int status = 0;
    ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
    ASSERT_TRUE(WIFEXITED(status));
    codes[i] = WEXITSTATUS(status);
  }
  // Only 10 and 20 add up to 30: two first copies would give 20 and two hand-overs 40. Which child
  // wins is left open.
  EXPECT_EQ(codes[0] + codes[1], 30) << codes[0] << " " << codes[1];
  // The winner's listener was destroyed when RunStart returned, before _exit, so its file is gone.
  EXPECT_FALSE(std::filesystem::exists(socket_));
}

TEST(InstanceSocketPathTest, PerUserAndBaseFolder) {
  platform_test::TempDir runtime;
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved_value = saved ? saved : "";
  const char* saved_tmp = std::getenv("TMPDIR");
  const std::string saved_tmp_value = saved_tmp ? saved_tmp : "";
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  const auto a = InstanceSocketPath("/base/a");
  const auto b = InstanceSocketPath("/base/b");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(a->rfind(runtime.path() + "/", 0), 0u);
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", runtime.path().c_str(), 1);
  // Without a runtime folder the socket goes into a folder of its own under TMPDIR, made with
  // access for the owner alone.
  const auto c = InstanceSocketPath("/base/a");
  ASSERT_TRUE(c);
  const std::string folder = std::filesystem::path(*c).parent_path().string();
  struct stat st;
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A folder others may enter is not used.
  ::chmod(folder.c_str(), 0755);
  // The call gives nullopt and does not narrow the rights again by itself.
  EXPECT_FALSE(InstanceSocketPath("/base/a"));
  unsetenv("TMPDIR");
  if (saved_tmp) setenv("TMPDIR", saved_tmp_value.c_str(), 1);
  if (saved) setenv("XDG_RUNTIME_DIR", saved_value.c_str(), 1);
}

}  // namespace
