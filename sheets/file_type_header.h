#pragma once
// The two header lines that begin circuit and knowledge-base files: line 1 the header word, the
// file-type word, the date and the time; line 2 a fixed text holding one number. Both are
// enciphered when written; a plain file is accepted on reading.
#include <cstdio>

// Writes both lines (enciphered) with the current local date and time. False when the write
// fell short.
bool WriteFileTypeHeader(std::FILE* stream, const char* type_word);

// Reads both lines from the start of the file. When line 1 has the header form with
// `type_word` as its second word (read enciphered first, then plain) and line 2 scans to its one
// number, the read mode is left at the form that matched and the stream after line 2: 1.
// Otherwise the stream is back at its start: 0. Shows nothing.
int CheckFileTypeHeader(std::FILE* stream, const char* type_word);
