# The run-time menus and toolbar with the command states: plain C++ over the generated command
# tables, shown by the main frame's Qt menu bar and toolbar (app/qt/).
add_library(app_menus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/menus/command_states.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/menu_accelerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/menu_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/menu_node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/run_time_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/toolbar_builder.cpp
)
target_link_libraries(app_menus PUBLIC kestrane_commands platform)
kestrane_export_folder(app_menus PUBLIC app)
