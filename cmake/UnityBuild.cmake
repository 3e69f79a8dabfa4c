# With KESTRANE_UNITY each target compiles its sources in batches, one translation unit a batch,
# which parses the heavy headers (Qt, GoogleTest, the standard library) once per batch instead
# of once per file. A file whose internal names (anonymous namespace, static) repeat a
# neighbour's cannot share a batch; it is listed in cmake/compile_alone.txt and compiled alone.

# kestrane_apply_compile_alone(): marks every listed file in every folder that may own a target
# using it (call once, after all folders are read).
function(kestrane_apply_compile_alone)
  if(NOT KESTRANE_UNITY)
    return()
  endif()
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/compile_alone.txt lines REGEX "^[^#]")
  set(files)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line MATCHES "^generated/")
      list(APPEND files ${CMAKE_BINARY_DIR}/${line})
    elseif(line)
      list(APPEND files ${CMAKE_SOURCE_DIR}/${line})
    endif()
  endforeach()
  kestrane_all_folders(${CMAKE_SOURCE_DIR} folders)
  set_source_files_properties(${files} DIRECTORY ${folders} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(kestrane_all_folders folder out)
  set(all ${folder})
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subfolders})
    kestrane_all_folders(${sub} below)
    list(APPEND all ${below})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
