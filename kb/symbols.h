#pragma once
// Interned names. Slot and facet names are compared by pointer: InternSymbol keeps one pointer
// per distinct text. The predefined names come as a table whose texts lie in one block, so a
// pointer inside that block's span is known to be one of them without a lookup.
// Objects are found by name through a second hash of the same shape.
#include <string>

#include "kb/kb_types.h"

// Where the predefined name table comes from: the symbol library in the program; the table
// generated from the names registry until that library is installed, and in tests.
using SymbolTableSource = const char* const* (*)(int* count);
void SetSymbolTableSource(SymbolTableSource source);

// Takes the predefined name table (and its count) from the symbol table source.
void LoadSymbolTable();
// Predefined symbol N (the table's own pointer).
KbSymbol PredefinedSymbol(int index);
int PredefinedSymbolCount();
// 1 if the pointer lies within the span of the predefined names.
bool IsPredefinedSymbol(const char* name);

// The home slot of a name in both hashes.
int NameHashHome(const char* name);

KbSymbol InternSymbol(const char* name, int create);
// A name argument made a symbol: predefined pointers as they are, others interned.
KbSymbol MakeSymbol(const char* name, int create);

KbObject* FindObject(const char* name);
// Enters a new object's name at the first free or deleted slot from its home.
void EnterObjectName(KbObject* object);
void RemoveObjectName(const char* name, KbObject* object);

// Label names as users type them.
char* NormalizeName(char* text);
const char* GetNormalizedName(const char* name);
int CompareNames(const char* a, const char* b);
// A text that is equal for two names exactly when CompareNames finds them equal.
std::string NameComparisonKey(const char* name);
void SetNameCaseOptions(bool display_case, bool case_sensitive);

// Sets up (InitSymbolTables) and frees (ReleaseSymbolTables) both hashes and the symbol list.
void InitSymbolTables();
void ReleaseSymbolTables();
