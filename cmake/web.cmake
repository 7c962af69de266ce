# The browser build's libraries: built by web/build-libs.sh from Debian's source packages into
# PIMKA_WEB_PREFIX and linked by path. emscripten carries CMake files of its own for SDL2 (its
# ports), which would be found before ours; naming each library's file here leaves nothing to
# be found.
set(PIMKA_WEB_PREFIX "" CACHE PATH "Where web/build-libs.sh installed the libraries")
if(NOT PIMKA_WEB_PREFIX OR NOT EXISTS "${PIMKA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "PIMKA_WEB_PREFIX must name the folder web/build-libs.sh built "
                      "(it prints it); got '${PIMKA_WEB_PREFIX}'")
endif()

function(pimka_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${PIMKA_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${PIMKA_WEB_PREFIX}/include;${PIMKA_WEB_PREFIX}/include/SDL2")
  if(ARGN)
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${ARGN})
  endif()
endfunction()

pimka_web_library(SDL2::SDL2 libSDL2.a)
pimka_web_library(pimka_web_freetype libfreetype.a)
pimka_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
pimka_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 pimka_web_freetype)
pimka_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
pimka_web_library(box2d::box2d libbox2d.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PIMKA_WEB_PREFIX}/include")

option(PIMKA_WEB_THREADS "Draw with several threads (needs shared memory in the page)" OFF)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
if(PIMKA_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
# The SSE2 spans of the rasteriser map onto WebAssembly's 128-bit vectors (every browser of
# the last years has them); OFF builds the plain spans, for comparing the two.
option(PIMKA_WEB_SIMD "Compile with WebAssembly SIMD (the SSE2 spans)" ON)
if(PIMKA_WEB_SIMD)
  add_compile_options(-msimd128 -msse2)
endif()
