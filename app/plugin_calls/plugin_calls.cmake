# The libraries loaded for one call: the parts catalogue (the catalogue commands and the
# attribute dialog ask it) and the function-diagram editor.
add_library(app_plugin_calls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/diagram_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plugin_library_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_attribute_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_diagram_editor.cpp
)
target_link_libraries(app_plugin_calls PUBLIC app_catalogue_reply app_services app_file_commands
                      view kb platform core dialogs)
kestrane_export_folder(app_plugin_calls PUBLIC app/plugin_calls)
kestrane_export_headers(app_plugin_calls PRIVATE wendrel wendrel_entry.h)
