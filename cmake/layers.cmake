# The layers of the game, each a library that sees only the headers of the layers beneath it:
#
#   engine <- app core <- frame and the shell's screens <- menu, each game, room <- root
#
# A layer's sources are compiled against an include tree of its own (build/layers/<target>/)
# holding links to the headers it may use and nothing else, so an include the wrong way (a
# game including the menu, the frame including a game, the engine including the app) fails
# to compile: "No such file or directory".

# pimka_layer_headers(<target> <what>...) links the headers of each <what> into <target>'s
# tree and puts the tree on its include path. A <what> is a folder of the source tree
# (all headers below it), or "app-core" (the headers directly in app/ but the root's, and
# the children's store in app/children/).
function(pimka_layer_headers target)
  set(tree "${CMAKE_BINARY_DIR}/layers/${target}")
  set(headers "")
  foreach(what ${ARGN})
    if(what STREQUAL "app-core")
      file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/*.hpp"
           "${CMAKE_SOURCE_DIR}/app/children/*.hpp")
      list(REMOVE_ITEM found "${CMAKE_SOURCE_DIR}/app/scene_registry.hpp")
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${what}/*.hpp"
           "${CMAKE_SOURCE_DIR}/${what}/*.h")
    endif()
    list(APPEND headers ${found})
  endforeach()
  foreach(header ${headers})
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${header}")
    set(link "${tree}/${rel}")
    if(NOT IS_SYMLINK "${link}")
      get_filename_component(dir "${link}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(CREATE_LINK "${header}" "${link}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE "${tree}")
endfunction()

# pimka_layer(<target> SOURCES <files>... SEES <what>... LINKS <targets>...)
function(pimka_layer target)
  cmake_parse_arguments(L "" "" "SOURCES;SEES;LINKS" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  pimka_layer_headers(${target} ${L_SEES})
  target_link_libraries(${target} PUBLIC ${L_LINKS} PRIVATE pimka_warnings)
endfunction()
