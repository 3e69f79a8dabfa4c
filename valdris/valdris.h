/* The public interface of libvaldris: line ciphers, numbered texts and language files, the
 * knowledge-base seeding and the model-library text. Plain C functions over NUL-terminated
 * byte strings; texts returned point into the library's own storage and stay valid for the
 * life of the process. Nothing allocated on one side is freed on the other. */
#ifndef KESTRANE_VALDRIS_H
#define KESTRANE_VALDRIS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VALDRIS_EXPORT __attribute__((visibility("default")))

/* ---- Line ciphers ---------------------------------------------------------------------- */
VALDRIS_EXPORT char* DLLEncryptStr(char* line);
VALDRIS_EXPORT char* DLLEncryptStr2(char* line);
VALDRIS_EXPORT char* DLLDecryptStr2(char* line);
VALDRIS_EXPORT char* DLLDecryptStr3(char* text);
VALDRIS_EXPORT int DLLEncryptLispStr(char* destination, const char* source);
VALDRIS_EXPORT int DLLEncryptLispStr2(char* destination, const char* source);

/* ---- Numbered texts and language files ------------------------------------------------- */
VALDRIS_EXPORT const char* DLLGetMessageText(int number);
VALDRIS_EXPORT const char* DLLGetRscText(int number);
VALDRIS_EXPORT int DLLGetLispMsgTxt(int number, char* destination);
VALDRIS_EXPORT int DLLInitLang(int language);

/* ---- Knowledge-base seeding -------------------------------------------------------------- */

/* The leading fields of the program's knowledge-base object record. The seeding writes the box
 * of a few seeded objects directly into the record that the create callback returned; the
 * program's record begins with exactly these fields (checked where it is declared). */
typedef struct KbObjectHead {
  char* name;
  unsigned char sheet_row;
  int mark;
  int box[4]; /* x1, y1, x2, y2 in 1/1024 units */
} KbObjectHead;

/* The value word is pointer-sized: SYMBOL and STRING values are pointers. */
typedef intptr_t KbSeedValue;

typedef KbObjectHead* (*KbFindCallback)(const char* name);
typedef KbObjectHead* (*KbCreateCallback)(const char* name, const char* const* parent_names);
typedef void (*KbSetSlotCallback)(KbObjectHead* object, const char* slot, int type,
                                  KbSeedValue value);
typedef void (*KbAddValueCallback)(KbObjectHead* object, const char* slot, int unused, int type,
                                   KbSeedValue value);
typedef void (*KbSetFacetCallback)(KbObjectHead* object, const char* slot, const char* facet,
                                   int type, KbSeedValue value);
typedef void (*KbSetSlotRealCallback)(KbObjectHead* object, const char* slot, double value);
typedef void (*KbSetFacetRealCallback)(KbObjectHead* object, const char* slot, const char* facet,
                                       double value);

/* The eight arguments of DLLInitKB as one record, as both sides keep them. */
typedef struct KbSeedCallbacks {
  KbFindCallback find;
  KbCreateCallback create;
  KbSetSlotCallback set_slot;
  KbAddValueCallback add_value;
  KbSetFacetCallback set_facet;
  KbSetSlotRealCallback set_slot_real;
  KbSetFacetRealCallback set_facet_real;
  const char* const* symbol_table; /* handed on, never read */
} KbSeedCallbacks;

/* Seeds the knowledge base through the callbacks on the first call (returns 1); every later
 * call does nothing and returns 0. The symbol table is handed on, never read. */
VALDRIS_EXPORT int DLLInitKB(KbFindCallback find, KbCreateCallback create,
                             KbSetSlotCallback set_slot, KbAddValueCallback add_value,
                             KbSetFacetCallback set_facet, KbSetSlotRealCallback set_slot_real,
                             KbSetFacetRealCallback set_facet_real,
                             const char* const* symbol_table);

/* ---- Model-library text ------------------------------------------------------------------ */
/* The model-library text, built by the first DLLInitKB; the empty text before it. */
VALDRIS_EXPORT const char* DLLGetModStr(void);

#ifdef __cplusplus
}
#endif

#endif /* KESTRANE_VALDRIS_H */
