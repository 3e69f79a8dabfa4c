#pragma once
// The user's choices for one DXF import, as the import dialog edits them.

struct DxfImportSettings {
  double scale = 1.0;  // the dialog shows and takes it in percent
  double drawing_width = 0.0;
  double drawing_height = 0.0;
  int ignore_ungrouped = 0;
  int each_block_is_object = 1;
  int whole_drawing_is_object = 0;  // shown and kept; the converter is told nothing of it
  char scale_text[32] = {};
};
