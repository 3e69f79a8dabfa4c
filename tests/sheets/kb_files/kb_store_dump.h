#pragma once
// Test support for knowledge-base files: a store seeded afresh as start-up seeds it (any number
// of times in one process), a dump of a sheet's objects by name, and a file's lines as text.
#include <cstdio>
#include <string>
#include <vector>

// Opens a new store and seeds it with the seeding library's phases through the program's
// callbacks, then runs start-up's four built-in commands.
void OpenSeededStore();
// Every object of the row, sorted by name: parents, sheet row, box, own slots with their
// facets, types and values. With `written_only`, only the slots a knowledge-base file keeps:
// those an object lists for circuit files or as its states belong to the circuits, not to
// the knowledge base.
std::string DumpSheet(int row, bool written_only = false);
// The stream's lines from its start, without their line feeds.
std::vector<std::string> ReadLines(std::FILE* stream);
// A temporary stream holding the lines.
std::FILE* StreamOfLines(const std::vector<std::string>& lines);
