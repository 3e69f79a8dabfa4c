# Knowledge-base files (command lines), the circuit-file header and preview readers, and
# project files with their archive.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/file_header_readers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kb_file_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kb_file_writer.cpp
)
# The symbol texts that stand for names (GetSymTextOrName).
list(APPEND sheets_link_libraries pilgrew)
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/project_archive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_files.cpp
)
