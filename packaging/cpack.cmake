# CPack settings (the descriptions' later lines are indented by CPack itself, an empty line
# becomes Debian's " ."): `make package` builds two Debian packages from the install components,
# pimka (the program, its dependencies worked out from the shared libraries it links) and
# pimka-data (the asset tree and the icons, for every architecture).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pimka)
set(CPACK_PACKAGE_VENDOR "the Pimka developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${PIMKA_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PIMKA_MAINTAINER}")
# "education", not "games": Debian keeps the games section for programs in /usr/games, and the
# program stays in bin/ beside share/ like every desktop program of the prefix.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PIMKA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME pimka)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "pimka-data (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "thirteen little games for young children around Pimka
Pimka is a collection of thirteen short games for children aged 3 to 7:
spot the differences, a sticker puzzle, hidden objects, find the figure,
a memory game, a tilt maze, a whack-a-mole garden, a sorting game, a word
search, a blocks puzzle, shapes into their holes, dot-to-dot and a harvest
path puzzle. All but the word search are played without reading.

The game has no advertising, no purchases and never uses the network.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME pimka-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DATA_DESCRIPTION
    "pictures, music, sounds and fonts of the Pimka games
The data of Pimka, thirteen little games for young children: the drawn
pictures, the tunes and sounds, the fonts, the word lists and the icons.")

include(CPack)
