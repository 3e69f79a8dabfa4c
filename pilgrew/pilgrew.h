/* The public interface of libpilgrew: the predefined symbol names, the numbered string table
 * (format strings, keywords and file names the program takes by index) and the display texts
 * of component symbols and library folders by language, read from the symbol text file. */
#ifndef KESTRANE_PILGREW_H
#define KESTRANE_PILGREW_H

#ifdef __cplusplus
extern "C" {
#endif

#define PILGREW_EXPORT __attribute__((visibility("default")))

/* Slots of the string table; entries from 1,733 on are empty. */
#define PILGREW_STRING_SLOTS 1800
/* DLLGetStr hands out at most this many bytes, its terminating zero included. */
#define PILGREW_STR_BUFFER_BYTES 1000

/* The table of the 95 predefined names, in index order, their texts in one block of ascending
 * addresses; sets *COUNT to 95. The same pointer on every call. */
PILGREW_EXPORT const char* const* DLLGetSymbols(int* count);

/* String-table entry INDEX in plain text, in a buffer that the next call overwrites; null for
 * an empty entry or an index outside 0..1,799. */
PILGREW_EXPORT const char* DLLGetStr(int index);

/* Reads the symbol text file at PATH; the number of text groups, 0 when it cannot be opened. */
PILGREW_EXPORT int DLLInitSym(const char* path);

/* The text of NAME in language LANG, preferring the group of the symbol file PATH (or null);
 * tried once more in language 1; null when there is none. The text stays valid for the life
 * of the process. */
PILGREW_EXPORT const char* DLLGetSymText(const char* name, const char* path, int lang);

#ifdef __cplusplus
}
#endif

#endif /* KESTRANE_PILGREW_H */
