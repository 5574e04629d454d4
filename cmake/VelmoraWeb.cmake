# The whole game for the browser: the framework and the game as on the
# desktop, the web backend (framework/platform/web/, with the SDL backend's
# input, audio and controller parts, which SDL's browser port serves), and
# the page around it under build-web/site/. The data is the desktop build's
# res/ (VELMORA_RES_FROM): the asset generator runs natively.
if(NOT VELMORA_WEB_DEPS OR NOT EXISTS "${VELMORA_WEB_DEPS}/lib/libSDL2.a"
   OR NOT EXISTS "${VELMORA_WEB_DEPS}/lib/libz.a")
  message(FATAL_ERROR "VELMORA_WEB_DEPS must name the libraries scripts/web/build-libs built")
endif()
if(NOT VELMORA_RES_FROM OR NOT EXISTS "${VELMORA_RES_FROM}/images.dat")
  message(FATAL_ERROR "VELMORA_RES_FROM must name a desktop build's res/ folder")
endif()

# Threads in every object: the save worker and the music run on their own.
add_compile_options(-pthread)
add_link_options(-pthread)
# C++ exceptions as on the desktop: an archive that asks for more memory than
# there is ends in its handler (std::bad_alloc), not in an abort. Wasm's own
# exceptions do not pass ASYNCIFY in this emscripten, so emscripten's script
# ones: 200 KB more wasm (47 KB compressed), no frame slower. A malloc that
# fails returns null for operator new to throw, instead of aborting.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sABORTING_MALLOC=0)
# Every thread starts with cancelling off (platform/web/web_threads.cpp), so
# that its waits do not wake ten times a second.
add_link_options(-Wl,--wrap=pthread_create)

set(SRC ${CMAKE_SOURCE_DIR}/src)
file(GLOB_RECURSE WEB_FRAMEWORK_SOURCES CONFIGURE_DEPENDS ${SRC}/framework/*.cpp)
list(FILTER WEB_FRAMEWORK_SOURCES EXCLUDE REGEX "/platform/(sdl|headless|web)/")
file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS ${SRC}/game/*.cpp)
list(FILTER WEB_GAME_SOURCES EXCLUDE REGEX "/game/app/main\\.cpp$")
file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${SRC}/framework/platform/web/*.cpp
  ${SRC}/framework/platform/sdl/*.cpp)
# The desktop window and its URL launcher have no place in a page.
list(FILTER WEB_BACKEND_SOURCES EXCLUDE REGEX "/sdl/(sdl_platform|url_handler)\\.cpp$")

set(WEB_LIBS ${VELMORA_WEB_DEPS}/lib)
add_executable(velmora ${WEB_FRAMEWORK_SOURCES} ${WEB_GAME_SOURCES} ${WEB_BACKEND_SOURCES}
  ${SRC}/web/web_main.cpp)
target_include_directories(velmora PRIVATE ${SRC} ${VELMORA_WEB_DEPS}/include
  ${VELMORA_WEB_DEPS}/include/SDL2)
target_compile_definitions(velmora PRIVATE
  VELMORA_SUPPORT_EMAIL="${VELMORA_SUPPORT_EMAIL}"
  VELMORA_WEBSITE="${VELMORA_WEBSITE}"
  VELMORA_SUPPORT_PAGE="${VELMORA_SUPPORT_PAGE}"
  VELMORA_VERSION="${PROJECT_VERSION}")
target_link_libraries(velmora PRIVATE ${WEB_LIBS}/libSDL2.a ${WEB_LIBS}/libvorbisfile.a
  ${WEB_LIBS}/libvorbisenc.a ${WEB_LIBS}/libvorbis.a ${WEB_LIBS}/libogg.a ${WEB_LIBS}/libz.a
  idbfs.js)
# ASYNCIFY lets the frame loop, written as a loop, hand the browser its turn
# at each present and wait. SDL's audio, built by hand, needs the two
# helpers that emscripten's own SDL port would bring (library-funcs.json:
# a file, as a "$" does not pass through the generated build files). The threads come from
# a pool made at start: a thread asked for later waits for the main thread.
# The memory starts at 128 MB, enough at 1x and 2x, and grows for the
# pictures drawn at 3x and 4x (more than 128 MB at 4x).
target_link_options(velmora PRIVATE --pre-js ${CMAKE_SOURCE_DIR}/web/shell/storage.js
  --js-library ${CMAKE_SOURCE_DIR}/web/shell/library.js -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sPTHREAD_POOL_SIZE=6 -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=1073741824 -Wno-pthreads-mem-growth
  -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']")
set_target_properties(velmora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
  SUFFIX ".js" LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/shell/storage.js;${CMAKE_SOURCE_DIR}/web/shell/library.js")

# The page, its script and the data, with a list of the data files the page
# fetches (and their sizes, for its progress bar).
add_custom_target(velmora_site ALL
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/make-site ${CMAKE_SOURCE_DIR}/web/shell
    ${VELMORA_RES_FROM} ${CMAKE_BINARY_DIR}/site
  DEPENDS velmora
  COMMENT "Laying out build-web/site/")
