// The program's call of the diagram editor with the real libwendrel.so: the editor maps, its
// window answers the user, and the library is unmapped again after each call.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/plugin_calls/diagram_editor.h"
#include "tests/app_plugin_calls/plugin_scratch.h"

namespace plugin_test {
namespace {

// Clicks the button with control id `id` of the editor window once it is shown.
void ClickWhenShown(int id) {
  QTimer::singleShot(10, [id] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (window == nullptr || !window->isVisible()) {
      ClickWhenShown(id);
      return;
    }
    auto* button = window->findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  });
}

TEST(RealDiagramEditor, OkWritesTheDiagramAndCancelChangesNothing) {
  ScratchFolder scratch;
  // The editor keeps its window size in the settings file: the scratch folder's, not the user's.
  ScopedEnv config("XDG_CONFIG_HOME", (scratch.path() / "config").string());
  // Its undo files go below the base folder in use: the scratch folder.
  ScopedEnv base("KESTRANE_HOME", scratch.path().string());
  std::filesystem::create_directories(scratch.path() / "tmp");
  const std::string library = scratch.Install(KESTRANE_REAL_EDITOR_PATH, "libwendrel.so");
  const std::string file = scratch.path().string() + "/tmp/dsd$$$.tmp";
  std::string title = "341\tFunction diagram\t";
  char* texts[] = {title.data(), nullptr};
  struct Case {
    int button;
    int result;
    bool written;
  };
  const Case cases[] = {{2, 0, false}, {1, 1, true}};
  for (const Case& c : cases) {
    ClickWhenShown(c.button);
    EXPECT_EQ(RunDiagramEditor(0, library.c_str(), scratch.bin().c_str(), file.c_str(), texts, 0),
              c.result)
        << c.button;
    std::ifstream in(file, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written.find("BEGINDSD") != std::string::npos, c.written) << c.button;
    EXPECT_EQ(MappingsOf(library), 0) << "the editor stays mapped after the call";
  }
}

}  // namespace
}  // namespace plugin_test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
