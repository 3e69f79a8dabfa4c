# Each target sees the headers of what it links and nothing else. A folder's headers are
# staged in the build tree under their usual spelling ("kb/objects.h") by a symbolic link,
# ${CMAKE_BINARY_DIR}/include/<stage>/kb -> ${CMAKE_SOURCE_DIR}/kb, and only the target that
# owns them puts that stage on its include path, so an include of a layer a target does not
# link is not found.

# kestrane_export_folder(target scope folder): <target> exports every header of the source
# folder <folder> (e.g. "kb", "valdris/ciphers", "tests/kb").
function(kestrane_export_folder target scope folder)
  string(REPLACE "/" "_" stage_name "${folder}")
  set(stage ${CMAKE_BINARY_DIR}/include/${stage_name})
  kestrane_stage_link(${CMAKE_SOURCE_DIR}/${folder} ${stage}/${folder})
  target_include_directories(${target} ${scope} ${stage})
endfunction()

# kestrane_export_headers(target scope folder header...): <target> exports only the named
# headers of <folder>, for a header that belongs to a layer its users must not see whole.
function(kestrane_export_headers target scope folder)
  set(stage ${CMAKE_BINARY_DIR}/include/${target}.headers)
  foreach(header ${ARGN})
    kestrane_stage_link(${CMAKE_SOURCE_DIR}/${folder}/${header} ${stage}/${folder}/${header})
  endforeach()
  target_include_directories(${target} ${scope} ${stage})
endfunction()

function(kestrane_stage_link source link)
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endif()
endfunction()
