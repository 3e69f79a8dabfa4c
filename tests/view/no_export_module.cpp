// A plug-in that loads but lacks the converter's export.
extern "C" __attribute__((visibility("default"))) int NotTheConverter() { return 0; }
