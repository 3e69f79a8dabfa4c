// The plug-in's one export, DLLConvertDXF, lives in the converter library, which the module
// takes in whole; nothing else is needed here.
#include "quillon/quillon.h"
