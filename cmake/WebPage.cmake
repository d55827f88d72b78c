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

# The browser storage (src/backends/web/browser_storage.cpp) stores a file through IDBFS's own
# functions (getDB, loadLocalEntry, storeRemoteEntry with callbacks, DB_STORE_NAME), which are not
# a public interface: built and tested with emscripten 3.1.6, Debian 12's. Older releases lack
# them; a newer major release may have changed them and has not been tried.
set(TILEENG_EMSCRIPTEN_TESTED 3.1.6)
if(EMSCRIPTEN_VERSION VERSION_LESS TILEENG_EMSCRIPTEN_TESTED)
  message(FATAL_ERROR "emscripten ${EMSCRIPTEN_VERSION} is too old: the browser storage needs ${TILEENG_EMSCRIPTEN_TESTED} "
                      "or a later 3.x release (Debian 12: apt-get install emscripten)")
elseif(NOT EMSCRIPTEN_VERSION VERSION_LESS 4)
  message(WARNING "emscripten ${EMSCRIPTEN_VERSION}: the browser storage was built and tested with "
                  "${TILEENG_EMSCRIPTEN_TESTED}; check that saved games survive a reload of the page")
endif()

# emcc's JavaScript optimiser runs in node and needs its modules (acorn), which Debian keeps in
# /usr/share/nodejs, outside node's own search path: every link sets NODE_PATH, so that a plain
# `ninja -C build/web` works as well as the preset.
find_path(TILEENG_NODE_MODULES acorn/package.json PATHS ENV NODE_PATH /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "The folder holding the node modules that emcc's tools need (acorn)")
if(NOT TILEENG_NODE_MODULES)
  message(FATAL_ERROR "node's acorn module was not found (Debian: apt-get install emscripten, which brings node-acorn); "
                      "set TILEENG_NODE_MODULES to the folder holding it")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TILEENG_NODE_MODULES})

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
# The page's scripts in order: page.js makes the page object the others extend. Emscripten's
# optimizer (3.1.6) drops destructuring declarations from them: the scripts use none.
set(page_scripts)
foreach(script page address settings picture_size layout notice_line controls pad key_buttons slot_store zip saves)
  list(APPEND page_scripts ${page_dir}/${script}.js)
endforeach()
configure_file(${page_dir}/shell.html.in ${CMAKE_BINARY_DIR}/shell.html @ONLY)
add_executable(tileeng-web ${PROJECT_SOURCE_DIR}/app/web_main.cpp ${PROJECT_SOURCE_DIR}/app/play_game.cpp
                           ${PROJECT_SOURCE_DIR}/app/game_directory.cpp ${PROJECT_SOURCE_DIR}/app/clock_text.cpp
                           ${PROJECT_SOURCE_DIR}/app/unsaved_play.cpp)
tileeng_publish_headers(tileeng-web ${PROJECT_SOURCE_DIR}/app app)
target_link_libraries(tileeng-web PRIVATE tileeng_ui tileeng_web tileeng_warnings)
set(page_options)
foreach(script ${page_scripts})
  list(APPEND page_options "SHELL:--pre-js ${script}")
endforeach()
target_link_options(tileeng-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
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
