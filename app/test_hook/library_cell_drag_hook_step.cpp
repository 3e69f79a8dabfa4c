/*
 * Drags one library entry to a free cell with synthetic mouse events and waits until the folder's
 * positions file records the move. Cells are the common currency: entry boxes in model units
 * become cells, free cells are sought among those the view shows whole, and cells become viewport
 * pixels for the pointer. The occupied cells and the report's cell lines are gathered before the
 * first event, since the drag changes them. Success is judged from the stored file, not from the
 * window.
 */
#include "app/test_hook/library_cell_drag_hook_step.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/library/library_windows.h"
#include "app/program/sheet_view.h"
#include "app/shell/main_frame.h"
#include "app/test_hook/sheet_pointer.h"
#include "app/test_hook/test_hook.h"
#include "kb/objects.h"
#include "sheets/library_layout.h"
#include "sheets/library_positions.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kMoveSteps = 4;
constexpr int kStoreWaitMs = 10000;
// The side of a cell in model units, the unit of the entries' boxes.
constexpr int kCell = kLibraryCellGrid * kModelUnitsPerGrid;
// Rows and columns looked at for a free cell; a window shows far fewer.
constexpr int kMostCells = 64;

using Cell = std::pair<long, long>;  // column, row; 1-based

// Takes the cell from the box's top-left corner. The 1 makes it 1-based: a left edge at 0 is
// column 1, one at 2 * kCell is column 3.
Cell CellOf(const KbObject* entry) {
  return {entry->box[0] / kCell + 1, entry->box[1] / kCell + 1};
}

// Skips subwindows that hold no SheetView, have no sheet row or are hidden, as the pointer needs a
// view on screen.
SheetView* FirstLibraryView(CMainFrame* frame) {
  for (QMdiSubWindow* child : frame->MdiArea()->subWindowList()) {
    auto* view = qobject_cast<SheetView*>(child->widget());
    const SheetRow* row = view != nullptr ? GetSheetRow(view->SheetNumber()) : nullptr;
    if (row != nullptr && row->type == kSheetLibrary && child->isVisible()) return view;
  }
  return nullptr;
}

// The cell's top-left corner in the view's viewport pixels.
QPoint CornerOf(SheetView* view, Cell cell) {
  // At least 1, as the divisions below would fail on 0.
  const int units = std::max(1, view->GetUnitsPerPixel());
  return {static_cast<int>((cell.first - 1) * kCell / units) - view->ScrollX(),
          static_cast<int>((cell.second - 1) * kCell / units) - view->ScrollY()};
}

bool ShownWhole(SheetView* view, Cell cell) {
  const int units = std::max(1, view->GetUnitsPerPixel());
  const QRect box(CornerOf(view, cell), QSize(kCell / units, kCell / units));
  return view->viewport()->rect().contains(box);
}

// The first entry that is no folder and shows whole.
KbObject* MovableEntry(SheetView* view, const std::vector<KbObject*>& entries) {
  for (KbObject* entry : entries)
    if (!IsLibraryFolderEntry(entry) && ShownWhole(view, CellOf(entry))) return entry;
  return nullptr;
}

// Goes along each row before the next: with columns 1 and 2 of row 1 taken and row 1 in view, the
// result is column 3, row 1. Cells scrolled out of view fail ShownWhole and are passed over.
std::optional<Cell> FreeShownCell(SheetView* view, const std::set<Cell>& taken) {
  for (long row = 1; row <= kMostCells; ++row)
    for (long column = 1; column <= kMostCells; ++column) {
      const Cell cell{column, row};
      if (!taken.count(cell) && ShownWhole(view, cell)) return cell;
    }
  return std::nullopt;
}

// Reads the file afresh on each call, because it serves as the wait's condition and the program
// may write the file meanwhile. No file or no line for the entry means not stored; the first line
// with the name decides.
bool StoredAt(const std::string& folder, const std::string& file, Cell cell) {
  const std::optional<std::string> path = FindLibraryPositionsFile(folder);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  for (const LibraryCellLine& line : ParseLibraryPositions(text.str()).cells)
    if (line.file_name == file) return Cell{line.column, line.row} == cell;
  return false;
}

void RunCellDragStep(CMainFrame* frame, const std::string& report, std::function<void()> go_on) {
  SheetView* view = FirstLibraryView(frame);
  const int sheet = view != nullptr ? view->SheetNumber() : 0;
  const SheetRow* row = sheet > 0 ? GetSheetRow(sheet) : nullptr;
  std::vector<KbObject*> entries = sheet > 0 ? LibraryEntries(sheet) : std::vector<KbObject*>{};
  // A user sees the window before pressing: the view knows what it shows once painted.
  if (view != nullptr) view->viewport()->repaint();
  std::set<Cell> taken;
  std::ostringstream cells;
  for (KbObject* entry : entries) {
    // Folder entries hold their cells too, though MovableEntry never picks one to drag.
    taken.insert(CellOf(entry));
    cells << "cell=" << CellOf(entry).first << ' ' << CellOf(entry).second << ' '
          << LibraryEntryFile(entry) << '\n';
  }
  KbObject* entry = view != nullptr ? MovableEntry(view, entries) : nullptr;
  const std::optional<Cell> free = entry != nullptr ? FreeShownCell(view, taken) : std::nullopt;
  // One test covers every failure, since free stays empty without a view or a movable entry. An
  // entry without a free cell is therefore also reported as entry=none.
  if (row == nullptr || !row->name || !free) {
    std::fprintf(stderr, "kestrane: drag_to_free_cell finds no entry or no free cell\n");
    std::ofstream(report) << "entry=none\n";
    go_on();
    return;
  }
  const std::string folder = *row->name;
  const std::string file = LibraryEntryFile(entry);
  const Cell from = CellOf(entry);
  const Cell to = *free;
  // Pressed on the entry's middle, moved in steps by whole cells, released over the free cell.
  const int units = std::max(1, view->GetUnitsPerPixel());
  // Model units to viewport pixels: with 10 units per pixel, a box from 100 to 300 and a scroll of
  // 5, the middle is 200 / 10 - 5 = 15.
  const QPoint start((entry->box[0] + entry->box[2]) / 2 / units - view->ScrollX(),
                     (entry->box[1] + entry->box[3]) / 2 / units - view->ScrollY());
  // Both corners contain the same scroll offset, so it cancels out. The pointer keeps its place
  // within the cell and moves by whole cells only.
  const QPoint end = start + CornerOf(view, to) - CornerOf(view, from);
  QWidget* target = view->viewport();
  SendMouse(target, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
  SendMouse(target, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // Moves at a quarter, half and three quarters of the way; the last step lands on end, where the
  // button is released.
  for (int step = 1; step <= kMoveSteps; ++step)
    SendMouse(target, QEvent::MouseMove, start + (end - start) * step / kMoveSteps, Qt::NoButton,
              Qt::LeftButton);
  SendMouse(target, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
  const std::string before = cells.str();
  WaitForTestHookCondition([folder, file, to] { return StoredAt(folder, file, to); }, kStoreWaitMs,
                           [=](bool stored) {
                             // The temporary stream closes at the end of this statement, so the
                             // report is complete before go_on starts the next step.
                             std::ofstream(report)
                                 << "folder=" << folder << '\n'
                                 << "entry=" << file << '\n'
                                 << "from=" << from.first << ' ' << from.second << '\n'
                                 << "to=" << to.first << ' ' << to.second << '\n'
                                 << "stored=" << (stored ? 1 : 0) << '\n'
                                 << before;
                             go_on();
                           });
}

}  // namespace

void AddLibraryCellDragHookStep() { AddTestHookWaitingStep("drag_to_free_cell", &RunCellDragStep); }
