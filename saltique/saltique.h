/* The public interface of libsaltique: a store of data strings and a one-message exchange with
 * a computing process outside the program, through two files relative to the current folder:
 * "../lisp/bin/cmn.txt" (the message) and "../lisp/bin/data.txt" (data lines). The program only
 * clears the store and the message at start-up; the other exports serve the outside process. */
#ifndef KESTRANE_SALTIQUE_H
#define KESTRANE_SALTIQUE_H

#ifdef __cplusplus
extern "C" {
#endif

#define SALTIQUE_EXPORT __attribute__((visibility("default")))

/* The kept message, and so the buffer DLLGetMessage fills, holds at most this many bytes. */
#define SALTIQUE_MESSAGE_BYTES 1032

/* ---- Data-string store ----------------------------------------------------------------- */
SALTIQUE_EXPORT int DLLDataInit(int a, int b);
/* Stores a string; returns its length, or -1 when all slots are taken (nothing is stored). */
SALTIQUE_EXPORT int DataWriteStr(const char* text);
/* Copies the next stored string into DESTINATION (which must hold it); its length, or -1. */
SALTIQUE_EXPORT int DataReadStr(char* destination);
SALTIQUE_EXPORT int DataClrStr(void);
SALTIQUE_EXPORT int NumClrStr(void);
SALTIQUE_EXPORT const char* DLLSaveData(int restart);
SALTIQUE_EXPORT int DLLGetDataCount(void);
SALTIQUE_EXPORT void DLLFreeDataPtr(void* pointer);
SALTIQUE_EXPORT int DLLGetNumCount(void);
/* There are no number strings: writing does nothing, reading finds none. */
SALTIQUE_EXPORT int NumWriteStr(void);
SALTIQUE_EXPORT int DLLSaveNum(void);
SALTIQUE_EXPORT int NumReadStr(void);

/* ---- Message exchange ------------------------------------------------------------------ */
SALTIQUE_EXPORT int DLLSendMessage(const char* text);
/* Fills DESTINATION (SALTIQUE_MESSAGE_BYTES bytes) with the kept message; returns its length. */
SALTIQUE_EXPORT int DLLGetMessage(char* destination);
SALTIQUE_EXPORT int DLLClearMessage(void);
SALTIQUE_EXPORT int DLLSuspendJob(const char* job, int mode);

#ifdef __cplusplus
}
#endif

#endif /* KESTRANE_SALTIQUE_H */
