#pragma once
// Copy (127) for other programs: the active document's selection, else the objects on shown
// layers, or a picture window's bitmap, onto the system clipboard; with exactly one text
// object selected, its text too.

class CKestraneDoc;

// Always 1; `border` is "CLIPBOARD_BORDER" (used when the screen reports no physical size).
int CopyAsMetafile(CKestraneDoc& document, int code_page, int border);
