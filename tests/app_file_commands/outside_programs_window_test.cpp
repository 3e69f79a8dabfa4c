// What the real program, started in-process on the build's start folder, hands to programs
// outside it and to the files it writes: documents of the outside viewer's two kinds opened by
// the desktop's opener (a missing opener is named), a component's sound played from the base
// folder's sounds (silent, and said once, without an audio device), and the saved circuit's
// preview picture, left out while "Optionen/MakePreview" is off.
#include <QTest>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_commands/file_commands.h"
#include "app/session/shell_settings.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "kb/circuit_host.h"
#include "platform/sound_player.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/file_header_readers.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;

using OutsideProgramsWindowTest = program_window_test::ProgramWindowTest;
using program_window_test::Click;
using program_window_test::FileBytes;
using program_window_test::ScriptedDialogs;
using program_window_test::SubWindows;

// A stand-in for a desktop program: it appends its arguments, one a line, to `log`.
void WriteRecordingProgram(const fs::path& program, const fs::path& log) {
  fs::create_directories(program.parent_path());
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << log.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
}

class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) : saved_(std::getenv("PATH")) {
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST_F(OutsideProgramsWindowTest, FileOpenHandsTheViewersKindsToTheDesktopsOpener) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  ScriptedDialogs dialogs(&GetFileCommandServices());
  FileCommandServices* program = SetFileCommandServices(&dialogs);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  const fs::path log = scratch_ / "opened.txt";
  WriteRecordingProgram(scratch_ / "desktop" / "xdg-open", log);
  std::string expected;
  {
    ScopedPath path((scratch_ / "desktop").string() + ":" + std::getenv("PATH"));
    for (const char* name : {"plan.pdf", "Sketch of A.SVG"}) {
      const std::string document = (scratch_ / "work" / name).string();
      std::ofstream(document) << "document";
      dialogs.names = {document};
      ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
      expected += document + "\n";
      EXPECT_TRUE(QTest::qWaitFor([&] { return FileBytes(log.string()) == expected; }, 10000))
          << FileBytes(log.string());
    }
  }
  EXPECT_EQ(SubWindows(*app_), 1) << "no window of its own for a viewer's document";
  EXPECT_TRUE(box.asked().empty());

  // Without an opener the user learns which program could not be started.
  {
    ScopedPath path((scratch_ / "nowhere").string());
    dialogs.names = {(scratch_ / "work" / "plan.pdf").string()};
    ASSERT_TRUE(Click(frame, names::kCmdOpenFile));
  }
  ASSERT_EQ(box.asked().size(), 1u);
  EXPECT_NE(box.asked()[0].text.find("xdg-open"), std::string::npos) << box.asked()[0].text;
  EXPECT_EQ(SubWindows(*app_), 1);

  SetFileCommandServices(program);
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

// The sounds start-up copied into the base are real WAV files, played by the player one at a
// time; a stop ends the one playing; without an audio device nothing starts and the error
// output says so once.
TEST_F(OutsideProgramsWindowTest, SoundsPlayFromTheBaseFolderOrStaySilentWithoutADevice) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  CircuitHost& host = GetCircuitHost();
  const fs::path sounds = scratch_ / "base" / "snd";
  for (const char* name : {"switch.wav", "valve.wav"}) {
    const std::string bytes = FileBytes((sounds / name).string());
    ASSERT_GT(bytes.size(), 44u) << name << " was not copied into the base folder";
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  }

  // A player that stays until it is stopped, so a stop can be seen to end it.
  const fs::path log = scratch_ / "played.txt";
  const fs::path player = scratch_ / "player" / "play";
  fs::create_directories(player.parent_path());
  // The stop's trap is set before the start is written: a stop that follows the start at once
  // finds it set.
  std::ofstream(player) << "#!/bin/sh\ntrap 'echo \"stopped $1\" >> \"" << log.string()
                        << "\"; exit 0' TERM\necho \"start $1\" >> '" << log.string()
                        << "'\nwhile :; do sleep 0.05; done\n";
  fs::permissions(player, fs::perms::owner_all);
  bool device = true;
  const platform::SoundOutput output{[&device] { return device; }, {player.string()}};
  platform::SetSoundOutput(&output);
  const std::string click = (sounds / "switch.wav").string();
  const std::string hiss = (sounds / "valve.wav").string();
  EXPECT_EQ(host.PlaySoundFile(click), 1);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return FileBytes(log.string()) == "start " + click + "\n"; }, 10000));
  // The next sound replaces the one playing.
  EXPECT_EQ(host.PlaySoundFile(hiss), 1);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const std::string seen = FileBytes(log.string());
        return seen.find("stopped " + click) != std::string::npos &&
               seen.find("start " + hiss) != std::string::npos;
      },
      10000))
      << FileBytes(log.string());
  host.StopSound();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return FileBytes(log.string()).find("stopped " + hiss) != std::string::npos; }, 10000))
      << FileBytes(log.string());

  device = false;
  std::ofstream(log, std::ios::trunc).close();
  testing::internal::CaptureStderr();
  EXPECT_EQ(host.PlaySoundFile(click), 0);
  EXPECT_EQ(host.PlaySoundFile(hiss), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "kestrane: no audio device; sounds stay silent\n");
  EXPECT_EQ(FileBytes(log.string()), "") << "nothing was started";
  platform::SetSoundOutput(nullptr);

  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

// File > Save writes the preview picture the file dialog shows, unless the options file turns
// "Optionen/MakePreview" off.
TEST_F(OutsideProgramsWindowTest, SaveLeavesThePreviewOutWhileMakePreviewIsOff) {
  const std::string demo = CopyOfDemo("demo.ct");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  int& make_preview = GetShellSettings().options.make_preview;
  for (const int option : {0, 1}) {
    SCOPED_TRACE(option);
    make_preview = option;
    const auto before = fs::last_write_time(demo);
    ASSERT_TRUE(Click(frame, names::kCmdSave));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::last_write_time(demo) != before; }, 10000));
    const PreviewBytes preview = ReadFilePreview(demo.c_str());
    EXPECT_EQ(preview.data != nullptr, option != 0) << preview.size << " preview bytes";
  }
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
