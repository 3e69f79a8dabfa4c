# The shell's plain services: path and folder helpers, language, outside programs, the command
# line and the base files. No windows: they test without a display.
add_library(app_services STATIC
  ${CMAKE_CURRENT_LIST_DIR}/base_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_texts.cpp
)
target_link_libraries(app_services PUBLIC core platform kestrane_command_ids PRIVATE saltique)
kestrane_export_folder(app_services PUBLIC app/services)
