#pragma once
// The circuit-file body reader as the component entry library needs it: one entry's text,
// enciphered lines, onto sheet row 0 as an insertion, with new names.
#include <cstdio>

int ReadAcpEntryBody(std::FILE* stream, const char* path);
