# The component entry library.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/component_entry_library.cpp
)
