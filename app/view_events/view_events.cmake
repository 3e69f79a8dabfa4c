# The sheet-window events with the child frame: the event hub and the child frame's arithmetic
# without windows (they test without a display), then the child frame window.
add_library(app_view_events STATIC
  ${CMAKE_CURRENT_LIST_DIR}/child_frame_math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_events_hints.cpp
)
kestrane_export_folder(app_view_events PUBLIC app/view_events)
target_link_libraries(app_view_events PUBLIC app_menus app_services kb sheets view platform core
                      kestrane_names)

add_library(app_child_frame STATIC ${CMAKE_CURRENT_LIST_DIR}/child_frame.cpp)
set_target_properties(app_child_frame PROPERTIES AUTOMOC ON)
target_link_libraries(app_child_frame PUBLIC app_view_events view_qt Qt6::Widgets)

# The program's sheet windows are child frames, and its views report to the hub.
target_link_libraries(app_kernel PUBLIC app_child_frame)
