// The component properties dialog in its window, offscreen, in English and German: a user
// edits an attribute's value in place, selects rows with the keyboard's modifiers and deletes
// them, picks a font in Qt's own chooser, and configures a valve over the dialog.
#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/attribute_actions.h"
#include "dialogs/attribute_settings.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/launchers.h"
#include "dialogs/object_under_edit.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/font_chooser.h"
#include "dialogs/qt/valve_dialog_owner.h"
#include "dialogs/testing/attribute_actions_double.h"
#include "language_texts.h"
#include "units/unit_settings.h"
#undef slots
#include "kb/kb_types.h"
// Qt's slots macro would rewrite any identifier of that name in the header above, so it is
// undefined for that include and put back here.
#define slots Q_SLOTS

namespace {

// Runs each test against real windows, once per language number. The settings, texts, dialog
// runner and settings files are shared by the whole process, so SetUp() sets them and TearDown()
// puts them back. gtest builds a new fixture for each test, so changes to record_ do not reach the
// next one.
class PropertiesWindowTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetUnitSettings();
    // The process id keeps test processes that run at the same time out of each other's settings
    // file.
    dir_ = std::filesystem::temp_directory_path() /
           ("properties_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    SetUnitSettingsStore({(dir_ / "halvard.ini").string(), "Kestrane"});
    SetAttributeSettingsFile({(dir_ / "halvard.ini").string(), "Kestrane"});
    LoadLanguage(GetParam());
    InstallQtDialogRunner({});
    record_.designation = "-V1";
    record_.type_attribute_name = "Typ";
    record_.type_text = "MFH";
    // With this set, the designation follows the type's value, and the tests find its field
    // disabled.
    record_.take_from_type = 1;
    record_.layer_names = {"1", "2"};
    record_.attributes = {{"Typ", "MFH"}, {"Bauteil", "Ventil"}, {"Hersteller", "Orvik"}};
  }
  void TearDown() override {
    SetDialogRunner({});
    // The settings are turned away from the file before its folder is removed.
    SetAttributeSettingsFile({});
    ResetNumberedTexts();
    ResetUnitSettings();
    std::filesystem::remove_all(dir_);
  }
  // Null when no modal window is open or when the active one is of another class, so callers check
  // it before use.
  static CTableDialog* Shown() {
    return dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
  }
  void SavePicture(QWidget* w, const char* name) {
    // One folder per language, lang1 and lang49, so the second run does not overwrite the first
    // one's pictures.
    const QString folder = QString(KESTRANE_PNG_DIR) + QString("/lang%1").arg(GetParam());
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().save(folder + "/" + name + ".png"));
  }

  std::filesystem::path dir_;
  ComponentPropertiesRecord record_;
};

INSTANTIATE_TEST_SUITE_P(Languages, PropertiesWindowTest, ::testing::Values(1, 49));

// A double-click on the type's value opens its editor; what the user types shows in the
// designation at once. Ctrl-click adds a row to the selection and Delete removes both.
TEST_P(PropertiesWindowTest, EditInPlaceThenDeleteTwoRows) {
  // An ASSERT inside the callback leaves only the callback, not the test. The flag shows that the
  // callback came as far as the OK click.
  bool acted = false;
  // RunComponentPropertiesDialog() blocks until the dialog closes, so the user's actions are
  // queued first and run inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    CTableDialog* dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    auto* view = qobject_cast<QTreeWidget*>(dialog->control(kPropertiesAttributes));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->headerItem()->text(0), GetParam() == 1 ? "Attribute" : "Attribut");
    auto* designation = qobject_cast<QLineEdit*>(dialog->control(kPropertiesDesignation));
    EXPECT_EQ(designation->text(), "-V1");  // the stored one until the type changes
    EXPECT_FALSE(designation->isEnabled());
    // The item's rectangle spans all columns. Moving its left edge past the first column puts the
    // centre over the value instead of the name.
    const QRect value =
        view->visualItemRect(view->topLevelItem(0)).adjusted(view->columnWidth(0) + 4, 0, 0, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, value.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, value.center());
    // The designation is a line edit too, but it is disabled and cannot hold the focus, so it
    // cannot be mistaken for the editor.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    editor->selectAll();
    QTest::keyClicks(editor, "VUVG");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return designation->text() == "VUVG"; }));
    SavePicture(dialog, "dialog_2764_edited");

    auto* remove = dialog->control(kPropertiesDeleteAttributes);
    // A plain click replaces the selection, which takes row 0 out of it. The type's row therefore
    // survives the deletion.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->topLevelItem(1)).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->visualItemRect(view->topLevelItem(2)).center());
    EXPECT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(view->topLevelItemCount(), 1);
    acted = true;
    QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(RunComponentPropertiesDialog(record_, "Ventil", nullptr), 1);
  EXPECT_TRUE(acted);
  EXPECT_EQ(record_.designation, "VUVG");
  EXPECT_EQ(record_.attributes, (std::vector<AttributePair>{{"Typ", "VUVG"}}));
}

// The font button opens Qt's own chooser at the text's font; bold, italic and a colour chosen
// there are stored with the size when the dialog's OK follows.
TEST_P(PropertiesWindowTest, FontChooserIsQtsOwnWithAColour) {
  TextFontRecord font{-3, 0, 1, "DejaVu Sans", 0};
  bool chosen = false;
  QTimer::singleShot(0, [&] {
    CTableDialog* dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    // Queued before the font button is clicked, because that click returns only when the chooser
    // has closed. This inner callback runs in the chooser's event loop; after accept() the outer
    // one goes on to the dialog's OK.
    QTimer::singleShot(0, [&] {
      auto* chooser = dynamic_cast<CFontChooser*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      EXPECT_TRUE(chooser->fonts()->testOption(QFontDialog::DontUseNativeDialog));
      EXPECT_TRUE(chooser->fonts()->testOption(QFontDialog::ScalableFonts));
      EXPECT_EQ(chooser->fonts()->currentFont().family(), "DejaVu Sans");
      EXPECT_EQ(chooser->Choice().height, kSystemFontHeight);
      QFont f = chooser->fonts()->currentFont();
      f.setBold(true);
      f.setItalic(true);
      // Qt lets a style name outweigh weight and slant when it matches a font, so bold and italic
      // alone could be overruled by the old name.
      f.setStyleName("Bold Oblique");  // as the family names it in the style list
      f.setPixelSize(20);
      // currentFont() returns a copy, so the changes to f reach the chooser only through this
      // call.
      chooser->fonts()->setCurrentFont(f);
      // The entry chosen here is the one expected as 0xFF0000 in the record below.
      chooser->colours()->setCurrentIndex(4);
      SavePicture(chooser, "font_chooser");
      chosen = true;
      chooser->accept();
    });
    QTest::mouseClick(dialog->control(kPropertiesFont), Qt::LeftButton);
    QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(RunComponentPropertiesDialog(record_, "Text", &font), 1);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(font.style, 7);
  EXPECT_GT(font.size_code, 0);
  EXPECT_EQ(font.colour, 0xFF0000u);
  EXPECT_EQ(record_.font_changed, 1);
}

// The valve button's configuration dialog opens over the properties dialog, and what it
// describes fills the description.
class ValveOverDialog : public AttributeActionsDouble {
 public:
  // Stands in for the valve's configuration: opens the real dialog, notes which widget it was
  // opened over and closes it again. The callback has to be queued before RunValveConfigDialog(),
  // which blocks until the dialog is closed. It returns 1 although the dialog was rejected, and
  // Description() then supplies the text for the field.
  int ConfigureCombiValve(KbObject*) override {
    ParameterRecord record;
    QTimer::singleShot(0, [this] {
      QWidget* shown = QApplication::activeModalWidget();
      // Without a modal window parent stays null, and the comparison with the properties dialog at
      // the end of the test fails.
      parent = shown ? shown->parentWidget() : nullptr;
      if (shown) static_cast<QDialog*>(shown)->reject();
    });
    RunValveConfigDialog(record, "Valve", 4, 0, 0, 0);
    return 1;
  }
  std::string Description(KbObject*) override { return "5/2-Wegeventil"; }
  QWidget* parent = nullptr;
};

TEST_P(PropertiesWindowTest, TheValveDialogOpensOverTheDialog) {
  ValveOverDialog valve;
  // The double lives on this test's stack, so the previous services are kept and put back before
  // it goes.
  AttributeActionServices* previous = SetAttributeActionServices(&valve);
  KbObject object{};
  // Declared before the guard that gets its address, so it is destroyed after it.
  ScopedObjectUnderEdit editing(&object);
  record_.configurable_valve = 1;
  QWidget* properties = nullptr;
  QTimer::singleShot(0, [&] {
    CTableDialog* dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    properties = dialog;
    QTest::mouseClick(dialog->control(kPropertiesConfigureValve), Qt::LeftButton);
    // No wait is needed: the click returns only after the valve dialog has closed and the
    // description has been filled in.
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog->control(kPropertiesDescription))->text(),
              "5/2-Wegeventil");
    QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(RunComponentPropertiesDialog(record_, "Ventil", nullptr), 1);
  // Makes the next comparison meaningful, since two null pointers would be equal as well.
  EXPECT_NE(properties, nullptr);
  EXPECT_EQ(valve.parent, properties);
  EXPECT_EQ(record_.description, "5/2-Wegeventil");
  // Once the properties dialog has closed, no owner may remain for a later valve dialog to be
  // opened over.
  EXPECT_EQ(ValveDialogOwner(), nullptr);
  SetAttributeActionServices(previous);
}

}  // namespace
