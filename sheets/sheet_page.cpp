#include "sheets/sheet_page.h"

#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

bool ReadSheetPage(int row, SheetPage* page) {
  const SheetRow* r = GetSheetRow(row);
  if (!r || r->type == kSheetFree || !page) return false;
  page->format = r->paper_format;
  page->landscape = r->page_value != 0;
  // The third page word is the metric flag: without it the user's size is in tenths of an inch.
  page->metric = r->page_third != 0;
  page->user_width = r->paper_width_mm;
  page->user_height = r->paper_height_mm;
  return true;
}
