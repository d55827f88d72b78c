# SPDX-License-Identifier: GPL-2.0-or-later
# The browser build (emcmake cmake --preset web): the game, the browser backend and the page,
# linked twice with the game directory embedded: into one self-contained build/web/tileeng.html,
# and into the site build/web/site/ for a web server.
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
# The page's scripts in order: page.js makes the page object the others extend; settings.js
# comes before the layout it sets; focus.js before the game's key handler, which it may keep a
# key from. Emscripten's optimizer (3.1.6) drops destructuring declarations from them: the
# scripts use none.
set(page_scripts)
foreach(script page address settings picture_size layout loading focus notice_line controls pad key_buttons slot_store
               zip saves)
  list(APPEND page_scripts ${page_dir}/${script}.js)
endforeach()

# The data tool of the native build that made the game directory draws the icons: the
# favicon, inside the page, and the site's icons for a phone's home screen.
set(TILEENG_DATA_TOOL ${TILEENG_GAME_SOURCE}/../tileeng-data CACHE FILEPATH
    "The native build's data tool (tileeng-data), which draws the page's icons")
if(NOT EXISTS ${TILEENG_DATA_TOOL})
  message(FATAL_ERROR "No data tool at ${TILEENG_DATA_TOOL}: build the native preset's game_data first, "
                      "or set TILEENG_DATA_TOOL")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(page_files ${PROJECT_SOURCE_DIR}/cmake/web_page_files.py)
# The colour of the browser's own bars around the page: the page's black, so that in a phone's
# browser the picture's surround runs on into them.
set(theme_colour "#000000")
set(site_dir ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${site_dir})

function(tileeng_web_icon size output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TILEENG_DATA_TOOL} icon ${TILEENG_GAME_SOURCE} ${size} ${output}
    DEPENDS ${TILEENG_DATA_TOOL} ${TILEENG_GAME_SOURCE}/zk.pal
    COMMENT "Page icon ${size} x ${size}" VERBATIM)
endfunction()
set(favicon ${CMAKE_BINARY_DIR}/icon-32.png)
tileeng_web_icon(32 ${favicon})
tileeng_web_icon(192 ${site_dir}/icon-192.png)
tileeng_web_icon(512 ${site_dir}/icon-512.png)

# The shells of both forms, from one template.
foreach(form page site)
  set(flag)
  if(form STREQUAL site)
    set(flag --site ${page_dir}/site_start.js)
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/shell-${form}.html
    COMMAND ${Python3_EXECUTABLE} ${page_files} shell ${page_dir}/shell.html.in ${CMAKE_BINARY_DIR}/shell-${form}.html
            ${PROJECT_VERSION} ${theme_colour} ${favicon} ${flag}
    DEPENDS ${page_files} ${page_dir}/shell.html.in ${page_dir}/site_start.js ${favicon}
    COMMENT "Page shell (${form})" VERBATIM)
endforeach()
add_custom_target(tileeng_web_files DEPENDS ${CMAKE_BINARY_DIR}/shell-page.html ${CMAKE_BINARY_DIR}/shell-site.html
                                            ${site_dir}/icon-192.png ${site_dir}/icon-512.png)

set(web_sources ${PROJECT_SOURCE_DIR}/app/web_main.cpp ${PROJECT_SOURCE_DIR}/app/play_game.cpp
                ${PROJECT_SOURCE_DIR}/app/game_directory.cpp ${PROJECT_SOURCE_DIR}/app/clock_text.cpp
                ${PROJECT_SOURCE_DIR}/app/unsaved_play.cpp)
set(page_options)
foreach(script ${page_scripts})
  list(APPEND page_options "SHELL:--pre-js ${script}")
endforeach()
set(game_options -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMINIFY_HTML=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
                 -sEXIT_RUNTIME=0 ${page_options}
                 "SHELL:--embed-file ${TILEENG_GAME_SOURCE}@/game" "SHELL:--exclude-file *.stamp")

# The one-file page, for opening from disk: build/web/tileeng.html.
add_executable(tileeng-web ${web_sources})
tileeng_publish_headers(tileeng-web ${PROJECT_SOURCE_DIR}/app app)
target_link_libraries(tileeng-web PRIVATE tileeng_ui tileeng_web tileeng_warnings)
target_link_options(tileeng-web PRIVATE ${game_options} -sSINGLE_FILE=1
                    "SHELL:--shell-file ${CMAKE_BINARY_DIR}/shell-page.html")
set_target_properties(tileeng-web PROPERTIES OUTPUT_NAME tileeng SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${CMAKE_BINARY_DIR}/shell-page.html;${page_scripts}")
add_dependencies(tileeng-web tileeng_web_files)

# The site for a web server: build/web/site/ with index.html, its script and WebAssembly as
# files of their own, the web manifest, the icons and the service worker.
add_executable(tileeng-site ${web_sources})
tileeng_publish_headers(tileeng-site ${PROJECT_SOURCE_DIR}/app app)
target_link_libraries(tileeng-site PRIVATE tileeng_ui tileeng_web tileeng_warnings)
target_link_options(tileeng-site PRIVATE ${game_options} "SHELL:--shell-file ${CMAKE_BINARY_DIR}/shell-site.html")
set_target_properties(tileeng-site PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${site_dir}
  LINK_DEPENDS "${CMAKE_BINARY_DIR}/shell-site.html;${page_scripts}")
add_dependencies(tileeng-site tileeng_web_files)
add_custom_command(TARGET tileeng-site POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${page_files} site ${site_dir} ${page_dir}/service_worker.js.in ${theme_colour}
  COMMENT "Site manifest and service worker" VERBATIM)

# The benchmark page of scripts/bench-web.sh: the hot paths timed in the browser, over the same
# page and the benchmarks' own game.
add_executable(tileeng-bench-page EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/web/page_bench.cpp)
add_library(tileeng_bench_support INTERFACE)
tileeng_publish_headers(tileeng_bench_support ${PROJECT_SOURCE_DIR}/tests/support support)
target_include_directories(tileeng-bench-page PRIVATE ${PROJECT_SOURCE_DIR}/bench)
target_link_libraries(tileeng-bench-page PRIVATE tileeng_bench_support tileeng_core tileeng_web tileeng_warnings)
target_link_options(tileeng-bench-page PRIVATE -sASYNCIFY -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 "SHELL:--shell-file ${CMAKE_BINARY_DIR}/shell-page.html" ${page_options})
add_dependencies(tileeng-bench-page tileeng_web_files)
set_target_properties(tileeng-bench-page PROPERTIES OUTPUT_NAME tileeng-bench SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
