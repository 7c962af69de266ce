# Install rules: what `cmake --install` (and `make install PREFIX=...`) lays out, in two
# components that become the two Debian packages: "program" (bin/pimka, the menu entry, the
# metainfo, the manual page) and "data" (share/pimka with the asset tree and the notices, the
# icons). The program finds share/pimka from bin/ (app/asset_location.hpp), so bin and share
# stay side by side under one prefix and the prefix can be moved.
set(PIMKA_APP_ID "org.tampoli.Pimka")
set(PIMKA_HOMEPAGE "https://tampoli.org/pimka" CACHE STRING
    "The game's web page, named in the metainfo")
set(PIMKA_SCREENSHOT_URL "${PIMKA_HOMEPAGE}/screenshots" CACHE STRING
    "Where build/screenshots/*.png are published; the metainfo names them there")
set(PIMKA_MAINTAINER "Pimka developers <pimka@tampoli.org>" CACHE STRING
    "Maintainer of the Debian packages (name <address>)")

set(PIMKA_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
configure_file("${CMAKE_SOURCE_DIR}/packaging/${PIMKA_APP_ID}.metainfo.xml.in"
               "${PIMKA_PACKAGING_OUT}/${PIMKA_APP_ID}.metainfo.xml" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/packaging/pimka.6.in" "${PIMKA_PACKAGING_OUT}/pimka.6" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/packaging/changelog.in" "${PIMKA_PACKAGING_OUT}/changelog"
               @ONLY)

# Debian wants the manual page and the changelog compressed, without a time stamp (-n).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(packaging_gz "${PIMKA_PACKAGING_OUT}/pimka.6.gz" "${PIMKA_PACKAGING_OUT}/changelog.gz")
add_custom_command(OUTPUT ${packaging_gz}
  COMMAND "${GZIP_PROGRAM}" -9nkf "${PIMKA_PACKAGING_OUT}/pimka.6"
  COMMAND "${GZIP_PROGRAM}" -9nkf "${PIMKA_PACKAGING_OUT}/changelog"
  DEPENDS "${PIMKA_PACKAGING_OUT}/pimka.6" "${PIMKA_PACKAGING_OUT}/changelog"
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(packaging-files ALL DEPENDS ${packaging_gz})

# The software centres' screenshots, made by the headless runtime from packaging/screenshots.txt.
set(PIMKA_SCREENSHOT_DIR "${CMAKE_BINARY_DIR}/screenshots")
set(screenshot_files "")
foreach(shot menu shapes memory room)
  list(APPEND screenshot_files "${PIMKA_SCREENSHOT_DIR}/${shot}.png")
endforeach()
add_custom_command(OUTPUT ${screenshot_files}
  COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:pimka>
          -DSCRIPT=${CMAKE_SOURCE_DIR}/packaging/screenshots.txt -DOUT=${PIMKA_SCREENSHOT_DIR}
          -P "${CMAKE_SOURCE_DIR}/packaging/screenshots.cmake"
  DEPENDS pimka "${CMAKE_SOURCE_DIR}/packaging/screenshots.txt"
          "${CMAKE_SOURCE_DIR}/packaging/screenshots.cmake"
  COMMENT "Taking the software centres' screenshots into ${PIMKA_SCREENSHOT_DIR}"
  VERBATIM)
# Part of every build that draws the asset tree; a build reading another's tree (the sanitizer
# build) can still ask for them.
if(TARGET assets)
  add_custom_target(screenshots ALL DEPENDS ${screenshot_files})
  add_dependencies(screenshots assets)
else()
  add_custom_target(screenshots DEPENDS ${screenshot_files})
endif()

# Relocations resolved at start and then made read-only (lintian's hardening-no-bindnow).
target_link_options(pimka PRIVATE -Wl,-z,relro,-z,now)
install(TARGETS pimka RUNTIME DESTINATION bin COMPONENT program)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${PIMKA_APP_ID}.desktop"
        DESTINATION share/applications COMPONENT program)
install(FILES "${PIMKA_PACKAGING_OUT}/${PIMKA_APP_ID}.metainfo.xml"
        DESTINATION share/metainfo COMPONENT program)
install(FILES "${PIMKA_PACKAGING_OUT}/pimka.6.gz" DESTINATION share/man/man6 COMPONENT program)

install(DIRECTORY "${PIMKA_ASSET_DIR}/" DESTINATION share/pimka COMPONENT data)
if(TARGET icons)
  foreach(size ${PIMKA_ICON_SIZES})
    install(FILES "${PIMKA_ICON_DIR}/pimka-${size}.png"
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${PIMKA_APP_ID}.png
            COMPONENT data)
  endforeach()
  install(FILES "${PIMKA_ICON_DIR}/pimka.svg" DESTINATION share/icons/hicolor/scalable/apps
          RENAME ${PIMKA_APP_ID}.svg COMPONENT data)
endif()

# Each package carries its copyright and changelog (Debian policy 12.5 and 12.7).
foreach(pair "program;pimka" "data;pimka-data")
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" "${PIMKA_PACKAGING_OUT}/changelog.gz"
          DESTINATION share/doc/${package} COMPONENT ${component})
endforeach()
