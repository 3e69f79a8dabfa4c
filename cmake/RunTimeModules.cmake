# Libraries the program opens by name while it runs (dlopen) are no link dependency of it, so
# building the program alone (scripts/run.sh builds --target kestrane) would leave them out and
# the program would find them missing. Each such library says so where it is made, and the
# program's target depends on all of them once every folder is read.

# kestrane_loaded_at_run_time(target...): the program loads these by name at run time.
function(kestrane_loaded_at_run_time)
  set_property(GLOBAL APPEND PROPERTY KESTRANE_RUN_TIME_MODULES ${ARGN})
endfunction()

# kestrane_depend_on_run_time_modules(program): call once, after all folders are read.
function(kestrane_depend_on_run_time_modules program)
  get_property(modules GLOBAL PROPERTY KESTRANE_RUN_TIME_MODULES)
  if(TARGET ${program} AND modules)
    add_dependencies(${program} ${modules})
  endif()
endfunction()
