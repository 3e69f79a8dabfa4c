/* The public interface of libdorvex: DXF entity writers, the options file and line files.
 * Plain C functions over NUL-terminated byte strings (Windows code page). The library never
 * opens a DXF or options file itself: the caller owns the buffers, the file and the line
 * functions. Numbers are written and read without regard to the locale. */
#ifndef KESTRANE_DORVEX_H
#define KESTRANE_DORVEX_H

#ifdef __cplusplus
extern "C" {
#endif

#define DORVEX_EXPORT __attribute__((visibility("default")))

/* ---- DXF entity writers -----------------------------------------------------------------
 * Each writer formats one piece of a DXF file into `buf`, which holds `size` bytes, and returns
 * the number of characters written (the terminating NUL not counted). When the piece would not
 * fit, nothing is written (buf gets an empty text when size > 0) and the result is 0.
 * Coordinates are sheet units (4,096 to one DXF unit); `angle` is the symbol's angle in whole
 * degrees, (x, y) its position; a null or empty layer means layer "0". Line type 3 or 4 selects
 * the dashed line type, 5 the dash-dot type, anything else the layer's continuous type. */

/* Reads the line-type names and the text factor from halvard.ini, section "KESTROLM", and
 * writes the HEADER section with the extents. */
DORVEX_EXPORT int DLLDXFHeader(char* buf, int size, int xmin, int xmax, int ymin, int ymax);
/* The TABLES section; `layer_names` is an array of 8 texts or null (a null array or an empty
 * entry names the layer by its number, "1" to "8"). */
DORVEX_EXPORT int DLLDXFTables(char* buf, int size, const char* const* layer_names);
DORVEX_EXPORT int DLLDXFLine(char* buf, int size, int angle, int x, int y, int x1, int y1, int x2,
                             int y2, int line_type, const char* layer, int colour);
DORVEX_EXPORT int DLLDXFCirc(char* buf, int size, int angle, int x, int y, int cx, int cy,
                             int radius, int line_type, const char* layer, int colour);
/* A filled dot of diameter `dot_size`: a closed wide polyline of two half circles. */
DORVEX_EXPORT int DLLDXFFCirc(char* buf, int size, int angle, int x, int y, int cx, int cy,
                              int dot_size, int unused, const char* layer, int colour);
/* start and end are degrees * 1024. */
DORVEX_EXPORT int DLLDXFArc(char* buf, int size, int angle, int x, int y, int cx, int cy,
                            int radius, int start, int end, int line_type, const char* layer,
                            int colour);
/* An elliptic arc as a polyline of vertices every 1.8 degrees; start and end degrees * 1024. */
DORVEX_EXPORT int DLLDXFEllArc(char* buf, int size, int angle, int x, int y, int cx, int cy, int rx,
                               int ry, int start, int end, int line_type, const char* layer,
                               int colour);
DORVEX_EXPORT int DLLDXFSolid(char* buf, int size, int angle, int x, int y, int x1, int y1, int x2,
                              int y2, int x3, int y3, int x4, int y4, int unused, const char* layer,
                              int colour);
/* flags: 1 left, 2 right, 0x10 centred (the last of 0x10, 1, 2 that is set wins; none set
 * gives left). `width` is the text's width in DXF units (for the first alignment point of
 * centred and right text), `rotation` whole degrees, `width_factor` written when above 0. */
DORVEX_EXPORT int DLLDXFText(char* buf, int size, int angle, int rotation, int flags, double height,
                             double width, int x, int y, int px, int py, const char* text,
                             double width_factor, const char* layer);
DORVEX_EXPORT int DLLDXFPolyLine(char* buf, int size, int line_type, const char* layer, int colour);
/* x and y are sheet coordinates, only scaled (no placement). */
DORVEX_EXPORT int DLLDXFVertex(char* buf, int size, int x, int y, int unused, const char* layer,
                               int colour);
DORVEX_EXPORT int DLLDXFSeqend(char* buf, int size);

/* ---- Options file -------------------------------------------------------------------------
 * One line per option, key, blank, value. The caller opens the file and passes its own line
 * functions; `handle` is handed to them unchanged. */

/* The values DLLSaveOptions writes, in the order of the program's option words. */
typedef struct OptionValues {
  int make_preview;           /* Optionen/MakePreview */
  int preview;                /* Optionen/Preview */
  int backup_copies;          /* Optionen/Sicherungskopien */
  int file_server_dir;        /* Optionen/FileserverDir */
  int large_cursor;           /* Optionen/LargeCursor */
  int protect_text;           /* Optionen/Text_schützen */
  int raster[4];              /* Optionen/Raster */
  int values_mask;            /* Ansicht/Werte */
  int flow_direction;         /* Ansicht/Flußrichtung */
  int grid_coarse;            /* Gitter/Grob */
  int grid_medium;            /* Gitter/Mittel */
  int grid_fine;              /* Gitter/Fein */
  int grid_dots;              /* Gitter/Punkte */
  int grid_crosses;           /* Gitter/Kreuze */
  int grid_lines;             /* Gitter/Linien */
  int grid_visible;           /* Gitter/sichtbar */
  int port_labels;            /* Ansicht/Anschlussbezeichnung */
  int sound_switch;           /* Klang/Schalter */
  int sound_relay;            /* Klang/Relais */
  int sound_valve;            /* Klang/Ventil */
  int sound_horn;             /* Klang/Hupe */
  int not_written;            /* never reaches the file */
  int required_lisp_memory;   /* REQUIRED_LISP_MEMORY */
  int communication_timer;    /* KOMMUNIKATIONSTIMER */
  int interval;               /* INTERVALL */
  int real_time_proportional; /* ECHTZEITPROPORTIONAL */
  double time_factor;         /* ZEITFAKTOR */
  int priority;               /* PRIORITAET */
  int ani_speed;              /* ANI_SPEED */
  int ani_pause;              /* ANI_PAUSE */
  int show_auto;              /* SHOW_AUTO */
  int ani_loop;               /* ANI_LOOP */
  int max_undo_level;         /* MAX_UNDO_LEVEL */
  int max_object_number;      /* MAX_OBJECT_NUMBER */
  int max_job_cache_size;     /* MAX_JOB_CACHE_SIZE */
  int max_window_number;      /* MAX_WINDOW_NUMBER */
  int part_list_update;       /* PART_LIST_UPDATE */
  int dde_vrn_mode;           /* DDE_VRN_MODE */
  int permit_dde;             /* PERMIT_DDE */
  const char* dde_service;    /* DDE_SERVICE, not written when null */
  const char* dde_topic;      /* DDE_TOPIC, not written when null */
  int sim_color_p1;           /* SIM_COLOR_P1 */
  int sim_color_p2;           /* SIM_COLOR_P2 */
  int sim_color_h1;           /* SIM_COLOR_H1 */
  int sim_color_h2;           /* SIM_COLOR_H2 */
  int sim_color_e;            /* SIM_COLOR_E */
  int mark_me;                /* Ansicht/MarkeMe */
  int mark_el;                /* Ansicht/MarkeEl */
  int mark_display_case;      /* Marke/DisplayCase */
  int mark_case_sens;         /* Marke/CaseSens */
} OptionValues;

/* Where DLLReadOptions stores what it reads; a null pointer skips its option. The three
 * GENAUIGKEIT options are only read, never written. The DDE buffers hold at least
 * DORVEX_DDE_TEXT_SIZE bytes. */
#define DORVEX_DDE_TEXT_SIZE 64
typedef struct OptionPointers {
  int* accuracy_absolute; /* GENAUIGKEIT/Absolut */
  int* accuracy_relative; /* GENAUIGKEIT/Relativ */
  double* accuracy;       /* GENAUIGKEIT */
  int* make_preview;
  int* preview;
  int* backup_copies;
  int* file_server_dir; /* stored only when the server folder is given */
  int* large_cursor;
  int* protect_text;
  int* raster[4]; /* stored only when all four numbers are there */
  int* values_mask;
  int* flow_direction;
  int* grid_coarse;
  int* grid_medium;
  int* grid_fine;
  int* grid_dots;
  int* grid_crosses;
  int* grid_lines;
  int* grid_visible;
  int* port_labels;
  int* sound_switch;
  int* sound_relay;
  int* sound_valve;
  int* sound_horn;
  int* required_lisp_memory;
  int* communication_timer;
  int* interval; /* read as a real, truncated toward zero */
  int* real_time_proportional;
  double* time_factor;
  int* priority;
  int* ani_speed;
  int* ani_pause;
  int* show_auto;
  int* ani_loop;
  int* max_undo_level;
  int* max_object_number;
  int* max_job_cache_size;
  int* max_window_number;
  int* part_list_update;
  int* dde_vrn_mode;
  int* permit_dde;
  char* dde_service; /* the first word behind the key */
  char* dde_topic;
  int* sim_color_p1;
  int* sim_color_p2;
  int* sim_color_h1;
  int* sim_color_h2;
  int* sim_color_e;
  int* mark_me;
  int* mark_el;
  int* mark_display_case;
  int* mark_case_sens;
} OptionPointers;

/* The caller's line writer (its result is not looked at) and line reader (non-zero while it
 * delivered a line into `buffer`, at most size - 1 characters, 0 at the end). */
typedef int (*DorvexWriteLineFn)(const char* line, void* handle);
typedef int (*DorvexReadLineFn)(char* buffer, int size, void* handle);

/* Writes the 47 to 49 option lines; returns 1 (0 for a null writer or values). */
DORVEX_EXPORT int DLLSaveOptions(void* handle, DorvexWriteLineFn write_line,
                                 const OptionValues* values);
/* Reads lines until the reader returns 0 and stores every value it recognises; returns 1
 * (0 for a null reader or pointers). "LISP_Command" and "Start_LISP" fill `command` and
 * `start` (each at least 255 bytes, or null) with the rest of their line; FileserverDir is
 * taken only when `server_folder` is not null. */
DORVEX_EXPORT int DLLReadOptions(void* handle, DorvexReadLineFn read_line, char* command,
                                 char* start, const char* server_folder,
                                 const OptionPointers* pointers);

/* ---- Line files ----------------------------------------------------------------------------
 * One file at a time. Mode 1 opens `path` for reading, mode 2 for rewriting (the new content
 * goes to a temporary file beside it), mode 0 closes: after a rewrite the temporary replaces the
 * file, and on any failure the old file stays as it was. Results: 1 done, 0 failed (open, close
 * of a read file, or the replacement), -1 for a write error seen before the close, another
 * mode, or mode 0 with no file open. Paths over 127 characters are refused (0). */
DORVEX_EXPORT int DLLAccessFile(const char* path, int mode);
/* The next line, at most len - 1 characters, its line feed cut; its length, or -1 at the end or
 * with no file open for reading. A longer line comes back in pieces. */
DORVEX_EXPORT int DLLReadLine(char* buf, int len);
/* Writes the line and a line feed; the count of characters, or -1 (no file open for writing,
 * null line, write error). */
DORVEX_EXPORT int DLLWriteLine(const char* line);

#ifdef __cplusplus
}
#endif

#endif /* KESTRANE_DORVEX_H */
