# kestrix_command_line_file(SOURCE): a file that only sets up a program's
# command-line parser (CLI11, the costliest header to compile: in the
# sanitizer build a third of a minute per file at -O1). The sanitizer build
# compiles it without optimisation, which halves that; it is sanitised all
# the same, and parses a handful of arguments once. (A header precompiled
# at -O1 cannot serve a file compiled at -O0, so it goes without.) Call it
# in the folder whose target compiles the file.
function(kestrix_command_line_file source)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -O0)
    set_property(SOURCE ${source} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# The core: everything the game, the simulator, the tests and the benchmarks
# share, in the native and the WebAssembly build alike. It talks to the
# machine only through src/platform/platform.h and includes no SDL header; a
# platform back end is chosen at link time. Needs the CLI11::CLI11 target.
file(GLOB_RECURSE KESTRIX_CORE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
# The game's entry point and its settings start-up call the SDL back end's
# own functions (platform/desktop.h): they are built into the game alone. The
# browser page's program (src/app/web/) is built into the page alone.
list(FILTER KESTRIX_CORE_SOURCES EXCLUDE REGEX "/src/app/(main|settings_start)\\.cpp$")
list(FILTER KESTRIX_CORE_SOURCES EXCLUDE REGEX "/src/app/web/")
list(FILTER KESTRIX_CORE_SOURCES EXCLUDE REGEX "/src/platform/(sdl|headless|web)/")
# The desktop game's own start-up (its command line, the session set up from
# it, the replays' and the assets' folders) is linked by src/app/main.cpp alone;
# the WebAssembly build, where nothing links it, does not compile it (the
# command line's parser is the costliest file to compile), nor the player's
# settings.
if(EMSCRIPTEN)
  list(FILTER KESTRIX_CORE_SOURCES EXCLUDE REGEX
    "/src/(app/game_options|app/session_start|app/continue_session|app/log_file|replay/replay_folder|assets/asset_folder)\\.cpp$")
  list(FILTER KESTRIX_CORE_SOURCES EXCLUDE REGEX "/src/settings/")
endif()
# The lowest layer (src/common: files read and written safely, small
# helpers) is a library of its own, which the core and the platform back ends
# both link, so every link line has it after both.
list(FILTER KESTRIX_CORE_SOURCES EXCLUDE REGEX "/src/common/")
file(GLOB KESTRIX_COMMON_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/common/*.cpp)
add_library(kestrix_common STATIC ${KESTRIX_COMMON_SOURCES})
target_include_directories(kestrix_common PUBLIC ${PROJECT_SOURCE_DIR}/src)
add_library(kestrix_core STATIC ${KESTRIX_CORE_SOURCES})
target_include_directories(kestrix_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(kestrix_core PUBLIC CLI11::CLI11 kestrix_common)
# Keyframes (src/app/keyframe.cpp) are compressed with zstd; the WebAssembly
# build has no zstd and keeps them uncompressed.
if(NOT EMSCRIPTEN)
  find_package(zstd CONFIG REQUIRED)
  target_link_libraries(kestrix_core PUBLIC zstd::libzstd_shared)
  target_compile_definitions(kestrix_core PRIVATE KESTRIX_HAVE_ZSTD)
endif()
# A replay's keyframes are made by a worker thread (src/app/replay_keyframes.cpp);
# the WebAssembly build has no threads, and its replays take them as they play.
# Both switches are defined for the whole core, not for their one file: a
# file with definitions of its own is compiled alone, outside the batches.
if(NOT EMSCRIPTEN)
  find_package(Threads REQUIRED)
  target_link_libraries(kestrix_core PUBLIC Threads::Threads)
  target_compile_definitions(kestrix_core PRIVATE KESTRIX_HAVE_THREADS)
endif()
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/game_options.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS KESTRIX_VERSION="${PROJECT_VERSION}")
kestrix_command_line_file(${PROJECT_SOURCE_DIR}/src/app/game_options.cpp)

# Nearly every core file reads the entity store, and parsing it with the
# standard headers under it is most of a file's compile time: parse them once
# per build (a precompiled header). The WebAssembly preset builds without it
# (CMAKE_DISABLE_PRECOMPILE_HEADERS), so a core file that forgets an include
# still fails to build there (the desktop's start-up files aside).
set(KESTRIX_CORE_PCH <algorithm> <cmath> <cstdint> <optional> <string> <tuple> <utility> <vector>
  ${PROJECT_SOURCE_DIR}/src/storage/world.h)
target_precompile_headers(kestrix_core PRIVATE ${KESTRIX_CORE_PCH})
