# The run-time menus and toolbar with the command states: plain C++ over the generated command
# tables, shown by the main frame's Qt menu bar and toolbar (app/qt/).
add_library(app_menus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/command_states.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_accelerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus_part.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_time_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar_builder.cpp
)
target_link_libraries(app_menus PUBLIC app_services kestrane_commands platform)
kestrane_export_folder(app_menus PUBLIC app/menus)

# The menu bar, pop-up and toolbar in Qt; the main frame shows the menus through it.
find_package(Qt6 COMPONENTS Widgets REQUIRED)
add_library(app_menus_qt STATIC ${CMAKE_CURRENT_LIST_DIR}/../qt/qt_menu_surface.cpp)
kestrane_export_folder(app_menus_qt PUBLIC app/qt)
target_link_libraries(app_menus_qt PUBLIC app_menus app_services app_view_event platform Qt6::Widgets)
# The button strip is compiled in: rendered at build time from the icon theme's SVGs and our own
# in data/toolbar/, as data/toolbar/icons.tsv maps them. scripts/setup.sh installs the theme and
# the renderer; without them the toolbar would have no pictures, so the build stops.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
find_program(KESTRANE_RSVG_CONVERT rsvg-convert)
set(KESTRANE_ICON_THEME_ACTIONS /usr/share/icons/breeze/actions/16 CACHE PATH
    "The icon theme's 16-pixel action icons the toolbar's strip is drawn from")
if(NOT KESTRANE_RSVG_CONVERT OR NOT EXISTS ${KESTRANE_ICON_THEME_ACTIONS}/document-new.svg)
  message(FATAL_ERROR "The toolbar's icons need rsvg-convert (librsvg2-bin) and the Breeze icon "
                      "theme (breeze-icon-theme) in ${KESTRANE_ICON_THEME_ACTIONS}: run scripts/setup.sh")
endif()
set(toolbar_folder ${CMAKE_SOURCE_DIR}/data/toolbar)
set(toolbar_strip ${CMAKE_BINARY_DIR}/generated/data/toolbar/buttons.xpm)
file(GLOB toolbar_own_icons CONFIGURE_DEPENDS ${toolbar_folder}/*.svg)
add_custom_command(
  OUTPUT ${toolbar_strip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/data/toolbar
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/toolbar_strip/make_strip.py
          ${toolbar_folder}/icons.tsv ${KESTRANE_ICON_THEME_ACTIONS} ${toolbar_folder}
          ${KESTRANE_RSVG_CONVERT} ${toolbar_strip}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/toolbar_strip/make_strip.py ${toolbar_folder}/icons.tsv
          ${toolbar_own_icons}
  COMMENT "Drawing the toolbar's button strip"
  VERBATIM)
target_sources(app_menus_qt PRIVATE ${toolbar_strip})
set_source_files_properties(${toolbar_strip} PROPERTIES HEADER_FILE_ONLY TRUE)
target_include_directories(app_menus_qt PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(app PUBLIC app_menus_qt)
