#pragma once
// The slots a parts list reads on itself and on the components it lists. The names the
// property switch writes are spelled here; the rest come from the names registry.

namespace parts_list_slots {

// On the list object.
inline constexpr char kSummary[] = "sum_list";
inline constexpr char kSortDirection[] = "sort";
inline constexpr char kSortColumn[] = "sort_col";
inline constexpr char kSortAsNumbers[] = "sort_mode";
inline constexpr char kNoItemNumbers[] = "no_item_num";
inline constexpr char kAnchor[] = "PL_FIX_POS";
inline constexpr char kWholeProject[] = "all_prj_files";
// On components: attribute pairs; on the list: the column arrangement (name, place text).
inline constexpr char kAttributes[] = "attrib";
// On components.
inline constexpr char kPartNumber[] = "part_nr";
inline constexpr char kDesignation[] = "enum";
inline constexpr char kManualDesignation[] = "manual_enum";
inline constexpr char kNotListed[] = "not_in_partslist";

}  // namespace parts_list_slots
