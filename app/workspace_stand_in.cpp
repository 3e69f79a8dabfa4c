#include "app/workspace_stand_in.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/main_frame.h"
#include "app/sheet_window.h"
#include "platform/paths.h"

int OpenWorkspace(const std::vector<std::string>& files, CMainFrame* frame, SheetPainter& painter) {
  int opened = 0;
  for (const std::string& name : files) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error) || !std::ifstream(name, std::ios::binary)) {
      std::fprintf(stderr, "kestrane: cannot open %s\n", name.c_str());
      continue;
    }
    // No sheet row yet: the circuit reader fills one once it is wired in.
    auto* sheet = new SheetWindow(-1, painter);
    const int index = frame->RegisterViewWindow(sheet);
    if (index < 0) {
      delete sheet;
      break;
    }
    QMdiSubWindow* child = frame->MdiArea()->addSubWindow(sheet);
    child->setWindowTitle(QString::fromStdString(platform::FileName(name)));
    QObject::connect(child, &QObject::destroyed, frame,
                     [frame, index] { frame->CloseSheetWindows(index); });
    // A new sheet window opens at a useful size, not at its empty widget's hint.
    child->resize(640, 480);
    child->show();
    ++opened;
  }
  return opened;
}
