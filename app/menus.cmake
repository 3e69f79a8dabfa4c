# The run-time menus and toolbar with the command states: plain C++ over the generated command
# tables, shown by the main frame's Qt menu bar and toolbar (app/qt/).
add_library(app_menus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/menus/command_states.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/menu_accelerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/menu_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/menu_node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/menus_part.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/run_time_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/toolbar_builder.cpp
)
target_link_libraries(app_menus PUBLIC app_services kestrane_commands platform)
kestrane_export_folder(app_menus PUBLIC app)

# The menu bar, pop-up and toolbar in Qt; the main frame shows the menus through it.
find_package(Qt6 COMPONENTS Widgets REQUIRED)
add_library(app_menus_qt STATIC ${CMAKE_CURRENT_LIST_DIR}/qt/qt_menu_surface.cpp)
target_link_libraries(app_menus_qt PUBLIC app_menus app_services app_view_event platform Qt6::Widgets)
# The button strip is compiled in from data/.
target_include_directories(app_menus_qt PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(app PUBLIC app_menus_qt)
