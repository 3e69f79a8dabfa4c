#pragma once
// The editor's circuit file: a small circuit the host program reads as one embedded drawing
// object, with the diagram block (key/value records of every object) between "BEGINDSD" and
// "ENDDSD" and the diagram records the program draws between "BEGINSYM" and "ENDSYM". The
// binary snapshot form of the same objects serves the undo ring and the save's scratch copy.

#include <cstdint>
#include <string>
#include <string_view>

namespace wendrel {

class DiagramSheet;
class GraphicObject;
class LineWriter;
class BinaryWriter;

inline constexpr int32_t kDiagramMagic = 26031978;

// True when the file's first line holds a token and begins with "Kestr" (a plain file);
// a file that cannot be opened counts as enciphered.
bool isPlainCircuitFile(const std::string& path);

// Writes `object` and its descendants, depth first in child order, with the header when asked.
// False when an object of the tree has no id (it could not be found again on reading).
bool saveObjectTreeText(GraphicObject* object, LineWriter& out, bool header);
bool saveObjectTreeBinary(GraphicObject* object, BinaryWriter& out, bool header);

// The current sheet as a circuit file; false when it cannot be written completely (an old file
// at `path` is then left as it was), with the system's reason in `*error` when given.
bool writeCircuitFile(const std::string& path, std::string* error = nullptr);
// Where a save keeps its scratch copy of the sheet while it writes ("" without an editor).
std::string scratchCopyPath();
// The text of that file, without writing it; false when the tree cannot be saved.
bool formatCircuitFile(std::string* text);

// Reads a diagram block in place of `sheet`: 1 when read, -1 otherwise, with the live sheet,
// the registry and the wrapper values then exactly as they were.
int readDiagramFile(DiagramSheet* sheet, const std::string& path, bool binary);
// The same on bytes already in memory; `enciphered` deciphers every line (text form).
int readDiagramContent(DiagramSheet* sheet, std::string_view content, bool binary, bool enciphered);

}  // namespace wendrel
