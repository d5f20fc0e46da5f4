# The WebAssembly build, included by the top-level CMakeLists.txt when the
# compiler is emscripten's (preset web, scripts/web.sh). It builds the core,
# the headless back end without SDL and kestrix-sim, which runs under node
# with the machine's own files (NODERAWFS), so its traces can be compared
# with the native simulator's byte for byte.

# Header-only libraries from the host's /usr/include, copied alone into the
# build folder: adding /usr/include itself would mix glibc's headers with
# emscripten's C library.
set(KESTRIX_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(COPY /usr/include/CLI DESTINATION ${KESTRIX_WEB_HOST_INCLUDE})
file(COPY /usr/include/stb/stb_image.h DESTINATION ${KESTRIX_WEB_HOST_INCLUDE}/stb)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${KESTRIX_WEB_HOST_INCLUDE})

# std::bit_cast, missing from emscripten 3.1.6's libc++.
add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/web_bit_cast.h)

# CLI11 reports bad arguments by throwing; emscripten leaves exceptions off
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The optimiser's passes at link time cost twice as long at -O3 as at -O2
# for no faster and no smaller program; the sources are still compiled at
# the build type's level.
add_link_options(-O2)

include(${CMAKE_CURRENT_LIST_DIR}/core.cmake)

# The picture and sound file reader (with the PNG decoder) that the headless
# back end and the page share, compiled once for both.
add_library(kestrix_file_probe OBJECT ${PROJECT_SOURCE_DIR}/src/platform/headless/file_probe.cpp)
target_include_directories(kestrix_file_probe PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_include_directories(kestrix_file_probe SYSTEM PRIVATE ${KESTRIX_WEB_HOST_INCLUDE})

file(GLOB KESTRIX_HEADLESS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/headless/*.cpp)
list(FILTER KESTRIX_HEADLESS_SOURCES EXCLUDE REGEX "/file_probe\\.cpp$")
add_library(kestrix_platform_headless STATIC ${KESTRIX_HEADLESS_SOURCES} $<TARGET_OBJECTS:kestrix_file_probe>)
target_include_directories(kestrix_platform_headless PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_include_directories(kestrix_platform_headless SYSTEM PRIVATE ${KESTRIX_WEB_HOST_INCLUDE})
target_compile_definitions(kestrix_platform_headless PRIVATE KESTRIX_HEADLESS_WITHOUT_SDL)
target_link_libraries(kestrix_platform_headless PRIVATE kestrix_common)

add_subdirectory(tools/sim)

# kestrix-sim.js (with kestrix-sim.wasm beside it) runs as
#   node --no-experimental-fetch kestrix-sim.js ARGUMENTS
# and reads and writes files by their paths on the machine. The level grows
# its storages as it goes; exit() ends node with the program's status.
target_link_options(kestrix-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)
set_target_properties(kestrix-sim PROPERTIES SUFFIX .js)

# The slowed-speed table, whose output the release build's tests compare
# with the native program's (tests/web).
add_executable(kestrix-pow-table ${PROJECT_SOURCE_DIR}/tests/web/pow_table.cpp)
target_link_libraries(kestrix-pow-table PRIVATE kestrix_core)
target_link_options(kestrix-pow-table PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(kestrix-pow-table PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/web)

# The game in a browser page (src/app/web/, its program and its pages, over
# src/platform/web): index.html, kestrix.js, kestrix.wasm and kestrix.data
# (the game's 26 files, loaded into the in-memory file system before the game
# starts), side by side in this build folder, with bench.html, the same
# program drawing the render benchmark's late-level scene
# (tools/render_bench/late_scene.h). The files are written by the native
# build's kestrix-assets (scripts/web.sh makes them first); without them the
# page is left out.
set(KESTRIX_WEB_ASSETS ${PROJECT_SOURCE_DIR}/build/release/assets
  CACHE PATH "The game's asset folder, packed into the page's kestrix.data")
if(EXISTS ${KESTRIX_WEB_ASSETS}/.stamp)
  file(GLOB KESTRIX_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp)
  add_executable(kestrix ${KESTRIX_WEB_SOURCES} $<TARGET_OBJECTS:kestrix_file_probe>
    ${PROJECT_SOURCE_DIR}/src/app/web/web_main.cpp ${PROJECT_SOURCE_DIR}/src/app/web/web_bench.cpp
    ${PROJECT_SOURCE_DIR}/tools/render_bench/late_scene.cpp)
  target_link_libraries(kestrix PRIVATE kestrix_core)
  target_include_directories(kestrix PRIVATE ${PROJECT_SOURCE_DIR}/tools/render_bench)
  target_include_directories(kestrix SYSTEM PRIVATE ${KESTRIX_WEB_HOST_INCLUDE})
  target_link_options(kestrix PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString --preload-file ${KESTRIX_WEB_ASSETS}@/assets
    --exclude-file ${KESTRIX_WEB_ASSETS}/.stamp)
  set_target_properties(kestrix PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS ${KESTRIX_WEB_ASSETS}/.stamp)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/web/bench.html ${CMAKE_BINARY_DIR}/bench.html COPYONLY)
else()
  message(STATUS "No asset folder at ${KESTRIX_WEB_ASSETS}: the browser page is not built")
endif()
