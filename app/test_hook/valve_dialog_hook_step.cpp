/*
 * Drives a library menu item and the valve dialog it opens, then reports what was seen. Triggering
 * the item blocks while the dialog runs modal, so the code that answers it is scheduled beforehand
 * with WaitForTestHookCondition and runs from the dialog's own event loop. The two sides share a
 * ValveOutcome: the answering side fills it, and the step writes it to the report once the trigger
 * returns. The valve's own values are read last, from the object table.
 */
#include "app/test_hook/valve_dialog_hook_step.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/qt/qt_menu_surface.h"
#include "app/shell/main_frame.h"
#include "app/test_hook/test_hook.h"
#include "commands/command_ids.h"
#include "dialogs/dialog_template.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/symbol_combo_box.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "sheets/library_index.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace {

constexpr int kDialogWaitMs = 10000;
constexpr int kInkGrey = 128;

struct ValveAnswer {
  std::vector<std::string> choices;
  bool ok = false;
  std::string png;
};

// The defaults are what the report shows when no dialog was answered in time: dialog=0, cells=0
// and pictured=0.
struct ValveOutcome {
  bool shown = false;
  int cells = 0;
  int pictured = 0;
};

// Searches depth first, so an item inside a submenu is found before a later sibling of that
// submenu. Null means that no item carries the message number.
QAction* FindCommandItem(const QMenu* menu, int message) {
  for (QAction* action : menu->actions()) {
    if (action->property(kMessageIdProperty).toInt() == message) return action;
    if (action->menu() != nullptr)
      if (QAction* found = FindCommandItem(action->menu(), message)) return found;
  }
  return nullptr;
}

// Whether an entry's picture shows anything: pixels darker than mid grey.
bool Pictured(const QIcon& icon) {
  // An entry without an icon gives an empty image, so the loops do not run and it counts as not
  // pictured.
  const QImage picture = icon.pixmap(kSymbolPixels, kSymbolPixels).toImage();
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < kInkGrey) return true;
  return false;
}

// A name the list lacks leaves its selection as it was; with duplicates the last match stays
// selected.
void Choose(CSymbolComboBox* list, const std::string& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->EntryName(i) == name) list->setCurrentIndex(i);
}

// Each choice is tried as a rest position, then as a tick box, then as an actuation, and only what
// is left over goes to a position list. With "C3P AL_MA1 C4P", if only AL_MA1 is in an actuation
// list, C3P goes to the first position list and C4P to the second.
void Answer(CTableDialog& dialog, const ValveAnswer& answer, ValveOutcome& outcome) {
  outcome.shown = true;
  auto list_of = [&](int id) { return dynamic_cast<CSymbolComboBox*>(dialog.control(id)); };
  if (CSymbolComboBox* first = list_of(kValveBodyLists[0])) {
    outcome.cells = first->count();
    for (int i = 0; i < first->count(); ++i) outcome.pictured += Pictured(first->itemIcon(i));
  }
  const char* checks[4] = {"pilot_left", "spring_left", "pilot_right", "spring_right"};
  std::size_t next_cell = 0;
  for (const std::string& choice : answer.choices) {
    if (choice.rfind("rest=", 0) == 0) {
      // "rest=2" gives 2 and so kValveRadios[1]. Text that is not a number gives 0, which the
      // range check drops.
      const int rest = std::atoi(choice.c_str() + 5);
      if (rest >= 1 && rest <= 4)
        if (auto* radio = qobject_cast<QAbstractButton*>(dialog.control(kValveRadios[rest - 1])))
          radio->setChecked(true);
      continue;
    }
    bool taken = false;
    for (int i = 0; i < 4 && !taken; ++i)
      if (choice == checks[i])
        if (auto* box = qobject_cast<QAbstractButton*>(dialog.control(kValveFlagChecks[i]))) {
          box->setChecked(true);
          taken = true;
        }
    // The first list holding the name takes it; `taken` stops the later ones from being set too.
    for (int id : kValveActuationLists)
      if (CSymbolComboBox* list = list_of(id); !taken && list != nullptr)
        for (int i = 0; i < list->count() && !taken; ++i)
          if (list->EntryName(i) == choice) {
            list->setCurrentIndex(i);
            taken = true;
          }
    // The position list is used up even when it lacks the name, so a misspelt cell does not shift
    // the ones after it.
    if (!taken && next_cell < std::size(kValveBodyLists))
      if (CSymbolComboBox* list = list_of(kValveBodyLists[next_cell++])) Choose(list, choice);
  }
  // The picture has to come before the click, which ends the dialog, and after the choices so that
  // it shows them.
  if (!answer.png.empty()) dialog.grab().save(QString::fromStdString(answer.png), "PNG");
  if (QWidget* button = dialog.control(answer.ok ? kIdOk : kIdCancel))
    if (auto* push = qobject_cast<QAbstractButton*>(button)) push->click();
}

// The configurable valve of the active circuit that was placed last (the highest table index).
KbObject* LastValve(int row) {
  for (int i = ObjectTableCount() - 1; i >= 2; --i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o->sheet_row == row && IsInstanceOf(o, "CombiValve")) return o;
  }
  return nullptr;
}

void RunValveDialogStep(CMainFrame* frame, const std::string& argument) {
  std::istringstream words(argument);
  std::string report, file;
  ValveAnswer answer;
  words >> report >> answer.png >> file;
  for (std::string word; words >> word;) answer.choices.push_back(word);
  if (file.empty() || answer.choices.empty()) {
    std::fprintf(stderr,
                 "kestrane: valve_dialog needs <report> <png> <file> <choice>... ok|cancel\n");
    return;
  }
  // The last word is the button, not a choice: "C3P rest=2 ok" leaves two choices and ok set. Any
  // other last word cancels.
  answer.ok = answer.choices.back() == "ok";
  answer.choices.pop_back();
  std::ofstream out(report);

  // The row's index in the library is also its offset from the first library command. It stays -1
  // for an unknown file, which skips the menu search and reports menu=0.
  int item = -1;
  for (int i = 0; const LibraryIndexEntry* row = LibraryIndexRow(i); ++i)
    if (std::filesystem::path(row->path).filename() == file) item = i;
  QAction* action = nullptr;
  for (QAction* top : frame->menuBar()->actions())
    if (top->menu() != nullptr && action == nullptr && item >= 0)
      action = FindCommandItem(top->menu(),
                               names::kMenuMessageBase + names::kCmdLibraryItemFirst + item);
  const bool menu = action != nullptr && action->isEnabled();
  out << "menu=" << (menu ? 1 : 0) << '\n';
  if (!menu) return;

  // Shared because the wait can outlive this function: if the trigger opens no dialog it returns
  // at once, while the callback may still run later.
  auto outcome = std::make_shared<ValveOutcome>();
  WaitForTestHookCondition(
      [] {
        auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
        // The last actuation control tells the valve dialog from other table dialogs.
        return dialog != nullptr && dialog->isVisible() &&
               dialog->control(kValveActuationLists[5]) != nullptr;
      },
      kDialogWaitMs,
      [answer, outcome](bool met) {
        if (!met) return;
        Answer(*dynamic_cast<CTableDialog*>(QApplication::activeModalWidget()), answer, *outcome);
      });
  action->trigger();  // the dialog runs modal inside
  out << "dialog=" << (outcome->shown ? 1 : 0) << '\n'
      << "cells=" << outcome->cells << '\n'
      << "pictured=" << outcome->pictured << '\n';
  const int row = GetSheetTable().windows->GetActiveSheet();
  if (KbObject* valve = LastValve(row)) {
    const char* positions = kb::ValueFacetText(FindFacetRecord(valve, "POS", "VALUECLASS"));
    std::string shown = positions != nullptr ? positions : "";
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    out << "positions=" << shown << '\n'
        << "body_count=" << kb::ReadSlot<int>(valve, "BODY_COUNT").value_or(0) << '\n';
  }
}

}  // namespace

void AddValveDialogHookStep() { AddTestHookStep("valve_dialog", &RunValveDialogStep); }
