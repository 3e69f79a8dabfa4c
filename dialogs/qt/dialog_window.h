#pragma once
// The window of a table dialog: builds one widget per control of the logic's table, laid out
// in rows (a label with the fields after it, group boxes around their controls, OK, Cancel and
// Help at the bottom), and reports the user's actions to the logic. Texts are code-page bytes
// of the language's code page. While the logic runs, the window reports nothing back to it,
// so the logic sees the user's actions only, as on the test host.

#include <QDialog>
#include <exception>
#include <map>
#include <string>

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_logic.h"

class QButtonGroup;
class QLabel;
class QWidget;

class CTableDialog : public QDialog, public DialogHost {
 public:
  CTableDialog(DialogLogic& logic, QWidget* parent, int code_page = 1252);

  // Builds the controls, lets the logic fill them; the exception it threw, if any, is kept.
  void Initialize();
  // exec() that throws again what the logic threw while running.
  int Run();

  QWidget* control(int id) const;
  const std::map<int, QWidget*>& controls() const { return widgets_; }

  // DialogHost
  void SetCaption(const std::string& text) override;
  void SetText(int control, const std::string& text) override;
  std::string GetText(int control) override;
  void SetTextLimit(int control, int characters) override;
  void SetCheck(int control, bool checked) override;
  bool GetCheck(int control) override;
  void SetComboItems(int control, const std::vector<std::string>& items) override;
  void SetComboSelection(int control, int index) override;
  int GetComboSelection(int control) override;
  std::string GetComboItemText(int control, int index) override;
  void Enable(int control, bool enabled) override;
  void Show(int control, bool shown) override;
  void SetFocus(int control) override;
  void SetSliderRange(int control, int minimum, int maximum) override;
  void SetSliderPosition(int control, int position) override;
  int GetSliderPosition(int control) override;
  void SetSliderTicks(int control, int frequency, int page) override;
  void SetListRows(int control, const std::vector<CheckListRow>& rows) override;
  std::vector<CheckListRow> GetListRows(int control) override;
  void SetListSelection(int control, int index) override;
  int GetListSelection(int control) override;
  void SetListViewColumns(int control, const std::vector<ListViewColumn>& columns) override;
  void SetListViewRows(int control, const std::vector<ListViewRow>& rows) override;
  std::vector<ListViewRow> GetListViewRows(int control) override;
  void SetListViewSelection(int control, const std::vector<int>& rows) override;
  std::vector<int> GetListViewSelection(int control) override;
  bool ChooseFont(int control, FontChoice& font) override;
  void Repaint(int control) override;
  void SetBold(int control, bool bold) override;
  void End(int result) override;

  void accept() override;  // Enter: the logic's OK
  void reject() override;  // Escape and the close box: the logic's Cancel

 private:
  void Build();
  QWidget* Make(const ControlSpec& spec);
  void SetShownLabelText(QLabel* label, const QString& text);
  QWidget* MakeSpin(int buddy);
  template <typename F>
  void Notify(F&& call);

  DialogLogic& logic_;
  int code_page_;
  std::map<int, QWidget*> widgets_;
  std::map<int, QButtonGroup*> radio_groups_;
  int last_edit_ = kIdStatic;  // the edit a spin button made next steps
  bool in_logic_ = false;
  bool ended_ = false;
  std::exception_ptr failure_;
};

// The dialog runner of the window layer: each dialog as a CTableDialog over `parent()`.
void InstallQtDialogRunner(std::function<QWidget*()> parent, int code_page = 1252);
