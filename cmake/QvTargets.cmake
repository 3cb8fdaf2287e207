# Target helpers that keep the folder rules of the project visible in the build.
#
# Every folder is one static library. Its headers are reachable only through an include root
# of its own (build/inc/<folder>), which the library exports to the targets that link it, so
# `#include "engine/x.h"` resolves only in targets that depend on qv_engine. A folder that has
# no sources yet is an interface library, so a new folder can grow file by file.

function(qv_include_root folder out_var)
  string(REPLACE "/" "_" root_name "${folder}")
  set(root "${CMAKE_BINARY_DIR}/inc/${root_name}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  set(${out_var} "${root}" PARENT_SCOPE)
endfunction()

# qv_library(<target> <folder> [DEPS <targets>...] [SYSTEM_LIBS <libs>...])
function(qv_library target folder)
  cmake_parse_arguments(A "" "" "DEPS;SYSTEM_LIBS" ${ARGN})
  qv_include_root("${folder}" root)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cc")
  list(FILTER sources EXCLUDE REGEX "_main\\.cc$")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${A_DEPS} ${A_SYSTEM_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${A_DEPS} ${A_SYSTEM_LIBS})
  endif()
endfunction()

# qv_program(<name> <main source> DEPS <targets>...): a thin main linked against libraries.
# A program is listed here once its main source exists: a listed program without one is a
# broken checkout or a typing error, and the configure step says so instead of building less.
function(qv_program name main)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${main}")
    message(FATAL_ERROR "program ${name}: its main source ${main} does not exist")
  endif()
  add_executable(${name} "${CMAKE_SOURCE_DIR}/${main}")
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
endfunction()
