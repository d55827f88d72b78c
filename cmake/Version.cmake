# SPDX-License-Identifier: GPL-2.0-or-later
# The version of the programs: the project's VERSION plus, built from a git checkout, the
# revision. tileeng_version.h (namespace tileeng: kVersion, kRevision, kVersionText) is written
# at every build and touched only when it changes; link tileeng_version to include it.
set(TILEENG_VERSION ${PROJECT_VERSION})
set(TILEENG_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(version_header ${TILEENG_GENERATED_DIR}/tileeng_version.h)
add_custom_target(tileeng_version_header
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${TILEENG_VERSION}
          -DOUTPUT=${version_header} -P ${CMAKE_CURRENT_LIST_DIR}/write_version_header.cmake
  BYPRODUCTS ${version_header}
  COMMENT "Version header"
  VERBATIM)
add_library(tileeng_version INTERFACE)
target_include_directories(tileeng_version INTERFACE ${TILEENG_GENERATED_DIR})
add_dependencies(tileeng_version tileeng_version_header)
