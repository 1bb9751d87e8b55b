# Writes the build information source at every build, touching it only when
# something changed so a new commit recompiles one file.
#   cmake -DSOURCE_DIR= -DTEMPLATE= -DOUTPUT= -DDICESQUAD_VERSION=
#         -DBINARY_DIRS= -DDICESQUAD_DATA_DIR= -P write_build_info.cmake
set(DICESQUAD_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND)
  # Only the game's own repository: a source tarball unpacked inside another
  # one (a distribution's packaging) has no commit of its own.
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel --short HEAD
                  OUTPUT_VARIABLE _git RESULT_VARIABLE _status
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_status EQUAL 0)
    string(REPLACE "\n" ";" _git "${_git}")
    list(GET _git 0 _top)
    list(GET _git 1 _commit)
    file(REAL_PATH ${SOURCE_DIR} _source)
    file(REAL_PATH ${_top} _top)
    if(_top STREQUAL _source)
      set(DICESQUAD_COMMIT ${_commit})
    endif()
  endif()
endif()
set(DICESQUAD_BINARY_DIRS "")
foreach(_dir ${BINARY_DIRS})
  if(DICESQUAD_BINARY_DIRS)
    string(APPEND DICESQUAD_BINARY_DIRS ", ")
  endif()
  string(APPEND DICESQUAD_BINARY_DIRS "\"${_dir}\"")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT}.new @ONLY)
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
