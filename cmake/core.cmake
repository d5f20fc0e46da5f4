# The core library kestrix_core: everything the game, the simulator, the
# tests and the benchmarks share, in the native build and the WebAssembly
# build alike. It talks to the machine only through src/platform/platform.h
# and includes no SDL header; a platform back end is chosen at link time.
# CLI11::CLI11 must be defined before this file is included.
file(GLOB_RECURSE KESTRIX_CORE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER KESTRIX_CORE_SOURCES EXCLUDE REGEX "/src/main\\.cpp$")
list(FILTER KESTRIX_CORE_SOURCES EXCLUDE REGEX "/src/platform/(sdl|headless|web)/")
add_library(kestrix_core STATIC ${KESTRIX_CORE_SOURCES})
target_include_directories(kestrix_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(kestrix_core PUBLIC CLI11::CLI11)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/game_options.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS KESTRIX_VERSION="${PROJECT_VERSION}")
