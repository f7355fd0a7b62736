# The browser build's third-party libraries and flags. SQLite and Bullet (and, for the web
# app, SDL2, freetype and SDL2_ttf) are built with emcc from Debian's source packages by
# third-party.sh into the build folder once; reruns find them there and skip the work.
option(BUS_WEB_APP "Build the web app (SDL2, SDL2_ttf and freetype too)" ON)
set(BUS_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/third-party CACHE PATH "Where the web libraries are built")
set(what headless)
if(BUS_WEB_APP)
  set(what all)
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(DEFINED ENV{BUS_JOBS})
  set(cores $ENV{BUS_JOBS})
endif()
message(STATUS "Building the web third-party libraries (${what}) in ${BUS_WEB_THIRD_PARTY}")
execute_process(
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/third-party.sh ${BUS_WEB_THIRD_PARTY} ${cores} ${what}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the web third-party libraries did not build (cmake/web/third-party.sh)")
endif()
set(prefix ${BUS_WEB_THIRD_PARTY}/prefix)

# The same target names the native build gets from pkg-config.
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE3 INTERFACE ${prefix}/include)
target_link_libraries(PkgConfig::SQLITE3 INTERFACE ${prefix}/lib/libsqlite3.a)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${prefix}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${prefix}/lib/libBulletDynamics.a
                      ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a)
# Debian's header-only JSON library, seen through a folder that holds nothing else, so the
# host's other headers stay out of the browser build.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/web-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/web-include)
# No threads, no TLS library, no HTTP library: the browser's fetch does the network.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(OpenSSL::SSL INTERFACE IMPORTED)
add_library(OpenSSL::Crypto INTERFACE IMPORTED)
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED)

# Symmetric transfer between routines needs wasm tail calls; the game throws and catches
# (script errors, the Android bridge's exceptions), with wasm's own exception handling.
add_compile_options(-mtail-call -fexceptions)
add_link_options(-mtail-call -fexceptions)
# clang 14 warns that the experimental coroutine header is going away (coroutine.h maps it);
# the browser stand-ins leave some of the native back-ends' private members unused.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-private-field
                    -Wno-dollar-in-identifier-extension)

if(BUS_WEB_APP)
  # The web app's window, input and sound (SDL2's emscripten back-ends) and its text.
  add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
  target_include_directories(PkgConfig::SDL2 INTERFACE ${prefix}/include/SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${prefix}/lib/libSDL2.a)
  add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::SDL2_TTF INTERFACE ${prefix}/lib/libSDL2_ttf.a
                        ${prefix}/lib/libfreetype.a PkgConfig::SDL2)
  # WebGL2 needs no loader.
  add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
  file(CREATE_LINK /usr/include/stb ${CMAKE_BINARY_DIR}/web-include/stb SYMBOLIC)
  add_library(PkgConfig::STB INTERFACE IMPORTED)
  set(SDL2_FOUND ON)
  set(SDL2_TTF_FOUND ON)
  set(EPOXY_FOUND ON)
  set(STB_FOUND ON)
endif()
