#pragma once
// Knowledge-base objects: classes and instances in one object table, linked by parent and
// child lists. ROOT is entry 0, the nil object "$$" entry 1.
#include "kb/kb_types.h"

inline constexpr const char* kRootName = "ROOT";
inline constexpr const char* kNilName = "$$";

// Sets up the store; returns ROOT, or null when memory ran out.
KbObject* InitKnowledgeBase();
// Deletes every object and frees every table and pool: the end of the program, or a reset
// between tests. InitKnowledgeBase may be called again afterwards.
void ShutdownKnowledgeBase();

KbObject* KbRoot();
KbObject* KbNil();
int ObjectTableCount();
KbObject* ObjectTableEntry(int index);
// The position of a live object in the table (the hint first, then a search), -1 if absent.
int LocateObject(KbObject* object);

// Parent names: a list ending with an empty string, or null.
KbObject* CreateObject(const char* name, const char* const* parent_names);
KbObject* CreateInstance(const char* class_name);
KbObject* CreateSheetInstance(const char* class_name, int sheet_row);
void CreateNamedInstance(const char* class_name, const char* instance_name);
KbObject* CreateNamedInstanceOf(KbObject* class_object, int sheet_row, const char* instance_name);
const char* MakeInstanceName();
const char* MakeSheetInstanceName(int sheet_row);
void ResetSheetInstanceCounter(int sheet_row);

int IsValidObject(const KbObject* pointer);
int IsInstanceOf(KbObject* object, const char* class_name);
// IsInstanceOf with the class object found already: for loops that test many objects.
int IsInstanceOfClass(KbObject* object, const KbObject* class_object);
int InheritsFrom(KbObject* object, const char* class_name);
int IsDescendantOf(const KbObject* object, const KbObject* ancestor);
int GetChildCount(const KbObject* object);

void AddParent(KbObject* object, KbObject* parent);
void AddChild(KbObject* parent, KbObject* child);
void RemoveChild(KbObject* child, KbObject* parent);
void RemoveParent(KbObject* parent, KbObject* child);

// Frees the object's cached frame primitive.
void ReleaseDrawingCache(KbObject* object);
void DeleteObject(KbObject* object);

// The referrer list: one entry per OBJECT value that `holder` keeps pointing at `target`.
void AddReferrer(KbObject* target, KbObject* holder);
void RemoveReferrer(KbObject* target, KbObject* holder);
