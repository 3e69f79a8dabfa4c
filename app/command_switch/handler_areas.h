#pragma once
// The numbers of the handler areas. Each area's program handlers are built with their own
// number as KESTRANE_HANDLER_AREA; a program handler header refuses to compile in another
// area's build, so that no area's handlers include another's: what areas share goes through
// the sheet services or the switch.
#define KESTRANE_HANDLER_AREA_SHEET_SERVICES 1
#define KESTRANE_HANDLER_AREA_FILE 2
#define KESTRANE_HANDLER_AREA_EDIT 3
#define KESTRANE_HANDLER_AREA_VIEW 4
#define KESTRANE_HANDLER_AREA_RUN 5
#define KESTRANE_HANDLER_AREA_PROJECT 6
#define KESTRANE_HANDLER_AREA_LIBRARY 7
#define KESTRANE_HANDLER_AREA_OPTIONS 8
#define KESTRANE_HANDLER_AREA_HELP 9
#define KESTRANE_HANDLER_AREA_WINDOW 10
