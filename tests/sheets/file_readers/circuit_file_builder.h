#pragma once
// Builds small circuit files by hand, as the circuit-file writer lays them out: the two header
// lines, enciphered header-part lines, the switch line and a compressed rest, or a plain body.
#include <string>
#include <vector>

struct CircuitFileParts {
  std::string type_word;                  // header line 1's file type
  bool enciphered = true;                 // false: a plain file
  std::vector<std::string> header_lines;  // the sheet part, before the switch line
  bool compressed = true;                 // a "COMPRESS" line and one compressed rest
  std::vector<std::string> body_lines;    // lines before the preview
  bool preview = true;
  long preview_count = 0;                // the count written; the bytes follow when positive
  std::string preview_bytes;             // written as they are (may be shorter than the count)
  std::vector<std::string> after_lines;  // lines after the preview
};

// Writes the file; false when it could not be written.
bool WriteCircuitFileByHand(const std::string& path, const CircuitFileParts& parts);
