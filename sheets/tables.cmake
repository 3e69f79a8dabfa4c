# The sheet table, numbered texts, the compressed stream and the circuit-file line layer.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/circuit_line_reader.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/circuit_line_writer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/compressed_stream.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/group_name_hash.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/line_cipher.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/numbered_texts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sheet_open_close.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sheet_table.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sheet_window_state.cpp
)
list(APPEND sheets_link_libraries stream_codec)

# The binding to the language library's exports is compiled here so it stays in step with
# its header, but only the program links it: sheets and its tests never link valdris.
add_library(sheets_valdris_bindings OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/valdris_bindings.cpp)
kestrane_export_folder(sheets_valdris_bindings PUBLIC sheets)
target_link_libraries(sheets_valdris_bindings PUBLIC valdris_headers)

# The display and grid words the view commands edit.
list(APPEND sheets_sources ${CMAKE_CURRENT_SOURCE_DIR}/sheet_view_words.cpp)
