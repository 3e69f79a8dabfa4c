#pragma once
// The plain record a component dialog edits. The property-editing switch fills it from the
// component's slots, keeps a copy, and writes it back when OK changed it (hence ==).
// Values are in the base units: mm, cm2, N, bar, l/min. Texts are code-page bytes.

#include <array>
#include <string>
#include <vector>

struct ParameterRecord {
  std::array<double, 6> values{};
  // Throttle: the slider's range and start position.
  int slider_minimum = 0;
  int slider_maximum = 100;
  int slider_position = 0;
  // DDE input: the chosen entries of the module, word and byte address lists.
  int module_address = 0;
  int word_address = 0;
  int byte_address = 0;
  unsigned colour = 0;  // 0x00BBGGRR
  int line_style = 0;   // the line-style entry's style value plus 2
  std::array<int, 4> coordinates{};
  int flag_a = 0;
  int flag_b = 0;
  std::array<int, 3> radio{};  // one 0/1 word per radio button, in button order
  int marks_requested = 0;
  std::string label;                         // label 0
  std::array<std::string, 5> more_labels{};  // the distance scale's labels 1-5
  std::array<std::string, 6> positions{};    // the distance scale's position texts
  std::string designation;
  std::vector<std::string> layer_names;
  int layer_index = 0;
  int termination_index = 0;
  std::array<int, 4> bodies{};
  std::array<int, 6> actuations{};
  std::array<int, 4> valve_flags{};
  std::array<int, 4> valve_radios{};
  int show_pressure = 0;
  int show_flow = 0;
  // The value whose field takes the focus when the dialog opens again after a refusal; -1
  // for none. Never written back.
  int focus_value = -1;

  bool operator==(const ParameterRecord&) const = default;
  // The value focus_value names; null for none.
  const double* FocusedValue() const {
    return focus_value >= 0 && focus_value < static_cast<int>(values.size()) ? &values[focus_value]
                                                                             : nullptr;
  }
};

// A text cut to what a buffer of `buffer` bytes holds with its terminator.
inline std::string CutText(const std::string& text, size_t buffer) {
  return text.substr(0, buffer > 0 ? buffer - 1 : 0);
}
