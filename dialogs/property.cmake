# The dialog base (tables of controls, run-time texts, help, unit fields), the launchers and
# the property dialogs built on it.
list(APPEND dialogs_sources
  dialog_template.cpp
  dialog_runner.cpp
  help_context.cpp
  help_viewer.cpp
  localize_dialog.cpp
  object_dialog.cpp
  unit_value_dialogs.cpp
  throttle_dialog.cpp
  option_dialogs.cpp
  simple_parameter_dialogs.cpp
  dde_input_dialog.cpp
  distance_scale_dialog.cpp
  cylinder_dialogs.cpp
  shape_dialogs.cpp
  picture_lists.cpp
  picture_list_dialogs.cpp
  state_display_dialogs.cpp
  launchers.cpp
)
# The property switch: the chain from an object's class to its dialog, and the edit protocol.
list(APPEND dialogs_sources
  property_protocol.cpp
  layer_choices.cpp
  component_families.cpp
  # The valve and cylinder families that edit choices and labels.
  valve_families.cpp
  parts_list_properties_edit.cpp
  sheet_extent_redraw.cpp
  port_branches.cpp
  line_branch.cpp
  dde_branch.cpp
  diagram_branch.cpp
  state_diagram_branch.cpp
  distance_scale_branch.cpp
  # The cylinders' dialogs and the marks their button opens.
  cylinder_switch.cpp
  cylinder_branch.cpp
  property_switch.cpp
)
# The parts list: its build, rows, designations, export and dialogs.
list(APPEND dialogs_sources
  parts_list_rows.cpp
  parts_list_designation.cpp
  parts_list_build.cpp
  parts_list_export_options.cpp
  parts_list_file.cpp
  parts_list_export_dialog.cpp
  parts_list_export.cpp
  catalogue_map.cpp
  parts_file_cache.cpp
  layers_dialog.cpp
  line_dialog.cpp
  parts_list_properties_dialog.cpp
)
# The component and text properties dialog, the new-attribute dialog and their settings.
list(APPEND dialogs_sources
  attribute_settings.cpp
  component_properties_dialog.cpp
  attribute_pairs.cpp
  text_attribute_branches.cpp
)
# The relay, contact and switch families' states and switch types.
list(APPEND dialogs_sources
  relay_families.cpp
)
