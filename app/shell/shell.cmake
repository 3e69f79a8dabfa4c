# The program shell: application object, main frame, start-up and the program itself. The
# only place besides platform/qt that uses Qt Widgets.
find_package(Qt6 COMPONENTS Core Gui Widgets REQUIRED)

# Start-up and the frame without the libraries: tests link this with doubles. The test hook
# lives in its own folder; the program's steps of it are in app_kernel.
add_library(app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_menu_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_paint_scope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/test_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_translations.cpp
)
kestrane_export_folder(app PUBLIC app/shell)
kestrane_export_folder(app PUBLIC app/test_hook)
set_target_properties(app PROPERTIES AUTOMOC ON)
target_link_libraries(app PUBLIC app_services core platform Qt6::Widgets)
# The frame hands its commands to the sheet-window event hub as view events; it sees that one
# record of the view, not the view itself.
add_library(app_view_event INTERFACE)
kestrane_export_headers(app_view_event INTERFACE view view_event.h)
target_link_libraries(app PUBLIC app_view_event)

# The real start-up calls, which bring in the model and the libraries.
include(${CMAKE_CURRENT_LIST_DIR}/../program/program.cmake)

add_executable(kestrane ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(kestrane PRIVATE app app_kernel dialogs_qt)
# The program lies in the start folder's bin/, beside its libraries and data.
set_target_properties(kestrane PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
  BUILD_RPATH "$ORIGIN")

# The start folder around bin/: misc/ with the group symbols and the library marker, aq/ with
# the component entry library, ct/ with the demo circuit the run script opens.
set(start_misc ${CMAKE_BINARY_DIR}/misc)
add_custom_command(
  OUTPUT ${start_misc}/groupsym.txt ${start_misc}/Pelvane.ini
  COMMAND ${CMAKE_COMMAND} -E make_directory ${start_misc}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/groupsym/groupsym.txt
          ${start_misc}/groupsym.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${start_misc}/Pelvane.ini
  DEPENDS ${CMAKE_SOURCE_DIR}/data/groupsym/groupsym.txt)
# The component entry library, packed from the part drawings of data/acp/ by the program's own
# circuit writer.
file(GLOB acp_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/acp/*.txt)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/aq/acp.kb
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:acppack> ${CMAKE_SOURCE_DIR}/data/acp
          ${CMAKE_SOURCE_DIR}/data/kb/basis.txt ${CMAKE_BINARY_DIR}/aq/acp.kb
  DEPENDS acppack ${acp_sources} ${CMAKE_SOURCE_DIR}/data/kb/basis.txt
  COMMENT "Packing the component entry library")
add_custom_target(acp_library_file DEPENDS ${CMAKE_BINARY_DIR}/aq/acp.kb)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/ct/demo.ct
  # A build-time run: the sanitizers' leak report of a short-lived tool is no concern here.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:demo_circuit> ${CMAKE_SOURCE_DIR}/data/demo
          ${CMAKE_SOURCE_DIR}/data/kb/basis.txt ${CMAKE_BINARY_DIR}/ct/demo.ct wired
          ${CMAKE_BINARY_DIR}/bin/symports.tab
  DEPENDS demo_circuit symbol_port_table ${CMAKE_BINARY_DIR}/bin/symports.tab
          ${CMAKE_SOURCE_DIR}/data/kb/basis.txt ${CMAKE_SOURCE_DIR}/data/demo/demo_classes.txt
          ${CMAKE_SOURCE_DIR}/data/demo/wired_circuit.txt)
# The gallery of component states, written the same way.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/ct/gallery.ct
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:demo_circuit> ${CMAKE_SOURCE_DIR}/data/demo
          ${CMAKE_SOURCE_DIR}/data/kb/basis.txt ${CMAKE_BINARY_DIR}/ct/gallery.ct gallery
  DEPENDS demo_circuit ${CMAKE_SOURCE_DIR}/data/kb/basis.txt ${CMAKE_SOURCE_DIR}/data/demo/demo_classes.txt
          ${CMAKE_SOURCE_DIR}/data/demo/gallery_circuit.txt)
# The library's diagram entry: a new function diagram as the editor's managing mode writes it,
# by the editor's own model; the diagram demo is a drawing that carries it, and so does the
# shipped library's entry that tools/symlib lays out in sym/ from it (data/symlib).
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/library/diagram.ct
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/library
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:diagram_entry> ${CMAKE_BINARY_DIR}/library/diagram.ct
  DEPENDS diagram_entry)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/ct/diagram.ct
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:demo_circuit> ${CMAKE_SOURCE_DIR}/data/demo
          ${CMAKE_SOURCE_DIR}/data/kb/basis.txt ${CMAKE_BINARY_DIR}/ct/diagram.ct diagram
  DEPENDS demo_circuit ${CMAKE_BINARY_DIR}/library/diagram.ct ${CMAKE_SOURCE_DIR}/data/kb/basis.txt
          ${CMAKE_SOURCE_DIR}/data/demo/demo_classes.txt
          ${CMAKE_SOURCE_DIR}/data/demo/diagram_circuit.txt)
# The pictures of the demo's components, painted from the demo circuit into bmp16/, where the
# component picture window finds them.
set(demo_pictures_stamp ${CMAKE_CURRENT_BINARY_DIR}/demo_pictures.stamp)
add_custom_command(
  OUTPUT ${demo_pictures_stamp}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:component_pictures> ${CMAKE_SOURCE_DIR}/data/kb/basis.txt
          ${CMAKE_SOURCE_DIR}/data/demo/demo_classes.txt ${CMAKE_BINARY_DIR}/bin/symports.tab
          ${CMAKE_BINARY_DIR}/ct/demo.ct ${CMAKE_BINARY_DIR}/bmp16
  COMMAND ${CMAKE_COMMAND} -E touch ${demo_pictures_stamp}
  DEPENDS component_pictures symbol_port_table ${CMAKE_BINARY_DIR}/bin/symports.tab
          ${CMAKE_BINARY_DIR}/ct/demo.ct ${CMAKE_SOURCE_DIR}/data/kb/basis.txt
          ${CMAKE_SOURCE_DIR}/data/demo/demo_classes.txt
  COMMENT "Painting the demo components' pictures")
add_custom_target(diagram_library_entry DEPENDS ${CMAKE_BINARY_DIR}/library/diagram.ct)
add_custom_target(start_folder ALL
  DEPENDS ${start_misc}/groupsym.txt ${start_misc}/Pelvane.ini
          ${CMAKE_BINARY_DIR}/ct/demo.ct ${CMAKE_BINARY_DIR}/ct/gallery.ct
          ${CMAKE_BINARY_DIR}/library/diagram.ct ${CMAKE_BINARY_DIR}/ct/diagram.ct
          ${demo_pictures_stamp})
add_dependencies(start_folder acp_library_file)
add_dependencies(kestrane start_folder)
# The shipped component library, which start-up copies into a new base.
add_dependencies(kestrane symbol_library)
# The help pages lie beside the program, where its Help commands look for them.
add_dependencies(kestrane help_pages)
# The components' sounds, which start-up copies into a new base.
add_dependencies(kestrane sound_files)
# The data files it reads at start-up are built with it, so that building the program alone
# (scripts/run.sh) gives a start folder that starts; the libraries it loads by name follow from
# kestrane_loaded_at_run_time (cmake/RunTimeModules.cmake).
add_dependencies(kestrane lang_files symtext_file symbol_port_table group_symbol_table
                 dxf_option_files base_kb_file)
