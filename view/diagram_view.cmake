# The diagram view's model side: view events and the shell's hub, scrolling and zoom
# arithmetic, keys, hit tests, drags, shared utilities and the periodic timer work.
list(APPEND view_sources
  ${CMAKE_CURRENT_LIST_DIR}/view_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_scroll_math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_hit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_drag_math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_utilities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_pointer_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_tracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_mouse_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/periodic_timer.cpp
)
