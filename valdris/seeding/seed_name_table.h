#pragma once
// The name table of the seeding: every class, slot, facet and SYMBOL name that the phases use,
// stored enciphered and deciphered in place once, before the first statement.

// Deciphers the table unless that was done before; returns the table of plain names (an entry
// is null where the table holds no name).
const char* const* DecipherNameTable();
int SeedNameTableSize();
