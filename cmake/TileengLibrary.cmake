# SPDX-License-Identifier: GPL-2.0-or-later
# The warnings every target of the project is built with.
add_library(tileeng_warnings INTERFACE)
target_compile_options(tileeng_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${TILEENG_WERROR}>:-Werror>)

# Makes the headers of DIR (all, or only those named after FILES) visible as "PREFIX/NAME.h" to
# TARGET and to what links it, and to nothing else: each library publishes its own folder of
# links to its headers, so a file sees the headers of the libraries its target links and a wrong
# include does not compile.
function(tileeng_publish_headers target dir prefix)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${prefix})
  if(ARG_FILES)
    list(TRANSFORM ARG_FILES PREPEND ${dir}/ OUTPUT_VARIABLE headers)
  else()
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  endif()
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${prefix}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# tileeng_library(NAME DIR PREFIX [DEPENDS ...] [PRIVATE_DEPENDS ...] [EXCLUDE ...]): a static
# library of the .cpp files in DIR whose headers are included as "PREFIX/NAME.h".
function(tileeng_library name dir prefix)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${dir}/${ex})
  endforeach()
  add_library(${name} STATIC ${sources})
  tileeng_publish_headers(${name} ${dir} ${prefix})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS} tileeng_warnings)
endfunction()

# tileeng_program(NAME SOURCE... LIBRARIES ...): a program of the project, built beside the
# game directory.
function(tileeng_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} tileeng_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
