# The one-line command language of knowledge-base files and of a running sheet's object
# commands.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/kb_command_line.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/kb_command_values.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/kb_commands.cpp
)
