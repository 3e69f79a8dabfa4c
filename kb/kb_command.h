#pragma once
// The knowledge-base command language: one line such as "OSV(pump speed INT 12)" changes the
// store. Knowledge-base files are sequences of such lines; start-up, the port code and the
// timer of a running sheet send single lines.

// Rule values name an object of this class whose slot kRuleTextSlot holds the rule's text.
inline constexpr const char* kRuleClassName = "regel";
inline constexpr const char* kRuleTextSlot = "text";

// A parent list ("[valve,component]") holds at most this many names of at most this many
// characters; a longer list or name is refused rather than cut, so that no object is linked
// to a parent that nobody named.
inline constexpr int kMaxParentNames = 9;
inline constexpr int kMaxParentNameLength = 99;

// Carries out one command line (trailing CR/LF ignored; the line is not changed). Returns 1
// when a command form matched and was carried out (also when the object it names does not
// exist), 0 when no form matched, a type word is not one the command takes, an OBJECT value
// names no object, or a parent list or object name to be created is unusable.
// Not re-entrant: the interpreter's work buffers are shared by all calls. Running out of
// memory throws OutOfMemory (app/out_of_memory.h) to the caller's recovery point.
int ExecuteKbCommand(const char* line);
