# The shell's session files: settings, options and workspace files, backups with their
# recovery, temporary files and the clipboard circuit file. Plain C++ over the sheets and the
# model; what they need of windows reaches them through session_host.h.
add_library(app_session STATIC
  ${CMAKE_CURRENT_LIST_DIR}/autosave_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workspace_file.cpp
)
kestrane_export_folder(app_session PUBLIC app/session)
target_link_libraries(app_session PUBLIC app_services sheets kb core platform dorvex units kestrane_names)
