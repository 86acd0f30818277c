# What the browser build (make web, emscripten's toolchain) sets for every
# target: the libraries come from the prefix that web/deps.sh fills
# (CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH name it).

# Faults in callbacks are C++ exceptions caught at the callback's boundary.
# Nothing asks for WebAssembly features beyond those of the browsers families
# keep (Chrome and Edge 90, Firefox 90, Safari 15): no tail calls (the
# routines hand over through the scheduler), no SIMD, no reference types;
# make test-web validates the module against that set.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Standard headers that the toolchain's libc++ lacks, under their standard names.
include_directories(BEFORE ${CMAKE_CURRENT_LIST_DIR}/compat)
list(APPEND HB_WARNINGS -Wno-deprecated-experimental-coroutine)
# Clang's own: fields that scenes set and the game keeps without reading.
list(APPEND HB_WARNINGS -Wno-unused-private-field)

# Header-only, from Debian's nlohmann-json3-dev, reached through the
# prefix (web/deps.sh links it there): the host's /usr/include must not be
# on a WebAssembly include path.
find_path(HB_JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${HB_JSON_INCLUDE_DIR})
