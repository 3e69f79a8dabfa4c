# The command switch: plain C++ over its owners' interface, tested without a display.
add_library(app_command_switch STATIC
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/catalogue_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/catalogue_reply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/command_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/recent_components.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/sheet_commands.cpp
)
target_link_libraries(app_command_switch PUBLIC app_services core platform dialogs)
