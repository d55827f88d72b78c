# SPDX-License-Identifier: GPL-2.0-or-later
# cmake -DSOURCE_DIR=DIR -DVERSION=X.Y -DOUTPUT=FILE -P write_version_header.cmake
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${SOURCE_DIR}/.git)
  # The commit alone (no tag name), marked "-dirty" when the sources differ from it.
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12 --exclude=*
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(revision "")
  endif()
endif()
set(text "${VERSION}")
if(revision)
  string(APPEND text " (git ${revision})")
endif()
set(content "#pragma once
// Written by the build: the version of the programs.
namespace tileeng {
inline constexpr const char kVersion[] = \"${VERSION}\";
inline constexpr const char kRevision[] = \"${revision}\";
inline constexpr const char kVersionText[] = \"${text}\";
}  // namespace tileeng
")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL content)
  file(WRITE ${OUTPUT} "${content}")
endif()
