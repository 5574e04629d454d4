# The browser build: Debian's emscripten, and the SDL2, Ogg and Vorbis that
# scripts/web/build-libs built for it under VELMORA_WEB_DEPS.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(VELMORA_WEB_DEPS "" CACHE PATH "Where scripts/web/build-libs installed the web libraries")
list(APPEND CMAKE_FIND_ROOT_PATH "${VELMORA_WEB_DEPS}")
