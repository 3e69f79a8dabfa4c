#pragma once
// Opening circuits until a workspace file is read: the base knowledge-base file into the
// knowledge-base sheet (row 0) once, then each named circuit in a sheet window of its own,
// zoomed to show it whole.
#include <string>
#include <vector>

// Loads <base>/aq/<base file> into row 0 the first time; later calls do nothing. False when
// the file could not be read (it is then reported by name).
bool LoadBaseKnowledgeBaseFile(const std::string& base_folder);
// For a fresh knowledge base (a second start-up in one process): the next call loads again.
void ForgetBaseKnowledgeBaseFile();

// Opens each readable circuit file in a window; a name that cannot be read, or a file the
// reader refuses, is reported and opens nothing. Returns how many windows were opened.
int OpenCircuitFiles(const std::vector<std::string>& files);
