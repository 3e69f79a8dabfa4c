# Circuit files: the header lines, the body writer and the reader, and the atomic save.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/circuit_file_apply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_file_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_file_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_file_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_file_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_file_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_file_slot_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_file_writer.cpp
)
