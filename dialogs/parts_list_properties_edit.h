#pragma once
// The parts list's branch of the property switch: its slots into the properties dialog's
// record and back, with the column arrangement ("attrib": name and place text pairs) and the
// sort column, which the list stores as a count of its visible columns.
#include <string>
#include <utility>
#include <vector>

struct KbObject;

using ColumnPairs = std::vector<std::pair<std::string, std::string>>;

// The 1-based position among `columns` of the sort column: the visible columns (place 1 or
// more) counted in the order of their places, the first counted as 3, and the one whose count
// is `stored`. `stored` itself when none is.
int SortColumnPosition(const ColumnPairs& columns, long long stored);

// The count to store for the sort column after an edit: the edited columns' visible ones
// counted in the edited order from 3, for the column whose name stands at 1-based position
// `position` of `stored_columns`; 0 when it is not visible or there is none.
long long SortColumnCount(const ColumnPairs& stored_columns, const ColumnPairs& edited,
                          int position);

// Opens the properties dialog of parts list `list`; 1 when something was written back.
int EditPartsListProperties(KbObject* list);
