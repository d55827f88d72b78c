# SPDX-License-Identifier: GPL-2.0-or-later
# The browser build (emcmake cmake --preset web): the game, the browser backend and the page,
# linked into one self-contained build/web/tileeng.html with the game directory embedded.
# The game directory comes from a native build, whose data tool compiles it.
set(TILEENG_GAME_SOURCE ${PROJECT_SOURCE_DIR}/build/default/game CACHE PATH
    "A game directory made by a native build, embedded into the page")
if(NOT EXISTS ${TILEENG_GAME_SOURCE}/zk.pal)
  message(FATAL_ERROR "No game directory at ${TILEENG_GAME_SOURCE}: build the native preset first "
                      "(cmake --preset default && cmake --build --preset default), or set TILEENG_GAME_SOURCE.")
endif()

# Exceptions end the game (ProgramEnd, run-time errors); Asyncify lets every wait of the game
# give the browser its thread back.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_subdirectory(src/platform)
add_subdirectory(src/port)
add_subdirectory(src/backends)
add_subdirectory(src/assets)
add_subdirectory(src/core)
add_subdirectory(src/ui)

set(page_dir ${PROJECT_SOURCE_DIR}/src/backends/web/page)
# The page's scripts in order: page.js makes the page object the others extend.
set(page_scripts)
foreach(script page address layout controls pad)
  list(APPEND page_scripts ${page_dir}/${script}.js)
endforeach()
configure_file(${page_dir}/shell.html.in ${CMAKE_BINARY_DIR}/shell.html @ONLY)
add_executable(tileeng-web ${PROJECT_SOURCE_DIR}/app/web_main.cpp ${PROJECT_SOURCE_DIR}/app/play_game.cpp
                           ${PROJECT_SOURCE_DIR}/app/game_directory.cpp ${PROJECT_SOURCE_DIR}/app/clock_text.cpp)
tileeng_publish_headers(tileeng-web ${PROJECT_SOURCE_DIR}/app app)
target_link_libraries(tileeng-web PRIVATE tileeng_ui tileeng_web tileeng_warnings)
set(page_options)
foreach(script ${page_scripts})
  list(APPEND page_options "SHELL:--pre-js ${script}")
endforeach()
target_link_options(tileeng-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  -lidbfs.js
  "SHELL:--shell-file ${CMAKE_BINARY_DIR}/shell.html" ${page_options}
  "SHELL:--embed-file ${TILEENG_GAME_SOURCE}@/game" "SHELL:--exclude-file *.stamp")
set_target_properties(tileeng-web PROPERTIES OUTPUT_NAME tileeng SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${CMAKE_BINARY_DIR}/shell.html;${page_scripts}")

# The benchmark page of scripts/bench-web.sh: the hot paths timed in the browser, over the same
# page and the benchmarks' own game.
add_executable(tileeng-bench-page EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/web/page_bench.cpp)
add_library(tileeng_bench_support INTERFACE)
tileeng_publish_headers(tileeng_bench_support ${PROJECT_SOURCE_DIR}/tests/support support)
target_include_directories(tileeng-bench-page PRIVATE ${PROJECT_SOURCE_DIR}/bench)
target_link_libraries(tileeng-bench-page PRIVATE tileeng_bench_support tileeng_core tileeng_web tileeng_warnings)
target_link_options(tileeng-bench-page PRIVATE -sASYNCIFY -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 "SHELL:--shell-file ${CMAKE_BINARY_DIR}/shell.html" ${page_options})
set_target_properties(tileeng-bench-page PROPERTIES OUTPUT_NAME tileeng-bench SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
