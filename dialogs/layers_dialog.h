#pragma once
// "Zeichenebenen" (dialog 2768): names, line widths, shown and editable states of a sheet's
// eight drawing layers, and the layer new objects go on.

#include <array>
#include <string>

#include "dialogs/dialog_logic.h"

inline constexpr int kDialogLayerCount = 8;

struct LayersRecord {
  std::array<int, kDialogLayerCount> shown{};
  std::array<int, kDialogLayerCount> editable{};
  // Layers 1..8 as the default, then "keep each object's own layer".
  std::array<int, kDialogLayerCount + 1> default_layer{};
  std::array<std::string, kDialogLayerCount> names;
  std::array<int, kDialogLayerCount> widths{};  // even, 0..14
  bool operator==(const LayersRecord&) const = default;
};

class CLayersDlg : public DialogLogic {
 public:
  explicit CLayersDlg(LayersRecord& record) : record_(record) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;

 private:
  LayersRecord& record_;
};
