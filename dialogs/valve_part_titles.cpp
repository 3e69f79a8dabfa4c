#include "dialogs/valve_part_titles.h"

#include <cctype>
#include <cstring>
#include <map>

namespace {

// Texts in code page 1252, as the symbol texts key them.
constexpr const char* kNoPosition = "keine Schaltstellung";
constexpr const char* kNoActuation = "keine Bet\xE4tigung";

// The flow paths a cell's letters name, in the order the cell lists them.
const char* PathWord(char letter) {
  switch (letter) {
    case 'N':
      return "geschlossen";
    case 'B':
      return "gesperrt";
    case 'P':
      return "parallel";
    case 'C':
      return "gekreuzt";
    case 'O':
      return "offen";
    case 'T':
      return "T-St\xFC"
             "ck";
    case 'R':
      return "R\xFC"
             "ckf\xFC"
             "hrung";
    default:
      return nullptr;
  }
}

// "C4BP": the body's way count, then its paths ("T" may carry its tee number).
std::string CellTitle(const std::string& cell) {
  std::string title;
  for (std::size_t i = 2; i < cell.size(); ++i) {
    const char* word = PathWord(cell[i]);
    if (word == nullptr) return {};
    if (!title.empty()) title += ", ";
    title += word;
    if (cell[i] == 'T' && i + 1 < cell.size() &&
        std::isdigit(static_cast<unsigned char>(cell[i + 1]))) {
      title += ' ';
      title += cell[++i];
    }
  }
  return title;
}

// The actuations, the same on either side (after "AL_" or "AR_").
const std::map<std::string, const char*>& ActuationTitles() {
  static const std::map<std::string, const char*> titles = {
      {"MA1", "Druckknopf"},
      {"MA2F", "Hebel, rastend"},
      {"MA3", "Pedal"},
      {"MA4F", "Handbet\xE4tigung, rastend"},
      {"MA5", "Druckknopf, zweite Form"},
      {"MA6F", "Hebel, rastend, zweite Form"},
      {"MA7", "Pedal, zweite Form"},
      {"MA8F", "Handbet\xE4tigung, rastend, zweite Form"},
      {"ME1", "Rolle"},
      {"ME2",
       "St\xF6\xDF"
       "el"},
      {"ME3",
       "Rolle, Leerr\xFC"
       "cklauf, von links nach rechts"},
      {"ME3B",
       "Rolle, Leerr\xFC"
       "cklauf, von rechts nach links"},
      {"ME4", "Feder, mechanisch"},
      {"PE1", "Magnet"},
      {"PE2", "Druckluft, Vorsteuerung"},
      {"PE12", "Magnet mit Vorsteuerung"},
  };
  return titles;
}

}  // namespace

std::string ValvePartTitle(const std::string& entry) {
  if (entry.empty()) return kNoPosition;
  if (entry == "ALN" || entry == "ARN") return kNoActuation;
  if (entry.size() > 3 && (entry.rfind("AL_", 0) == 0 || entry.rfind("AR_", 0) == 0)) {
    const auto found = ActuationTitles().find(entry.substr(3));
    return found == ActuationTitles().end() ? std::string() : found->second;
  }
  if (entry.size() > 2 && entry[0] == 'C' && entry[1] >= '2' && entry[1] <= '5')
    return CellTitle(entry);
  return {};
}
