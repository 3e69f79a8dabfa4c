# The command switch: plain C++ over its handlers' interfaces, tested without a display. The
# catalogue's reply reader stands alone so that its fuzz target links nothing else.
add_library(app_catalogue_reply STATIC ${CMAKE_CURRENT_LIST_DIR}/catalogue_reply.cpp)
kestrane_export_folder(app_catalogue_reply PUBLIC app/command_switch)

add_library(app_command_switch STATIC
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointed_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recent_components.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_commands.cpp
)
target_link_libraries(app_command_switch PUBLIC app_catalogue_reply app_library app_services core platform
                      dialogs)

# The program's handlers, one library per area, each built with its area's name so that its
# files cannot include another area's program handlers (handler_areas.h); app_command_owners
# gathers them into the one set the program gives the switch.
foreach(area sheet_services file edit view run project library options help window)
  set(handler_source program_${area}_handlers.cpp)
  if(area STREQUAL "sheet_services")
    set(handler_source program_sheet_services.cpp)
  endif()
  add_library(app_handlers_${area} STATIC
    ${CMAKE_CURRENT_LIST_DIR}/${area}/${handler_source})
  string(TOUPPER ${area} area_name)
  target_compile_definitions(app_handlers_${area} PRIVATE
                             KESTRANE_HANDLER_AREA=KESTRANE_HANDLER_AREA_${area_name})
  target_link_libraries(app_handlers_${area} PUBLIC app_command_switch kb sheets app_services
                        platform app_session app_file_commands pilgrew)
  list(APPEND handler_area_libraries app_handlers_${area})
endforeach()
# Help opens its pages through one opener that names what it cannot open.
target_sources(app_handlers_help PRIVATE
               ${CMAKE_CURRENT_LIST_DIR}/help/help_page_opening.cpp)
# The File exports and imports reach the DXF commands.
target_link_libraries(app_handlers_file PUBLIC app_dxf_import)
# The component picture window is the view's.
target_link_libraries(app_handlers_view PUBLIC view)
# The library's folder commands open the library windows.
target_link_libraries(app_handlers_library PUBLIC app_library)
# The View dialogs read and write the line-width table.
target_link_libraries(app_handlers_view PUBLIC view)
add_library(app_command_owners INTERFACE)
target_link_libraries(app_command_owners INTERFACE ${handler_area_libraries})

# The program gives the switch its owners and lets it hold the painting back.
if(TARGET app_kernel)
  target_link_libraries(app_kernel PUBLIC app_command_owners)
endif()
# The catalogue commands ask the catalogue (app/plugin_calls).
target_link_libraries(app_handlers_library PUBLIC app_plugin_calls)
