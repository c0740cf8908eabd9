# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix: the program, its desktop entry,
# AppStream metainfo, theme icons, man page and the package's documentation.
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the metainfo, the theme icon
# and the window (its desktop file name), so a desktop joins them up.
set(OVALITH_APP_ID "org.ovalith.Ovalith")

# debian/changelog names the release: its newest entry must be
# PROJECT_VERSION, and its date is the release date of the metainfo and the
# man page (as dh takes the package's file times from it).
file(STRINGS "${CMAKE_SOURCE_DIR}/debian/changelog" OVALITH_CHANGELOG_HEAD LIMIT_COUNT 1)
file(STRINGS "${CMAKE_SOURCE_DIR}/debian/changelog" OVALITH_CHANGELOG_TRAILERS REGEX "^ -- ")
list(GET OVALITH_CHANGELOG_TRAILERS 0 OVALITH_CHANGELOG_TRAILER)
if(NOT OVALITH_CHANGELOG_HEAD MATCHES "^ovalith \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog's newest entry is not version ${PROJECT_VERSION}: ${OVALITH_CHANGELOG_HEAD}")
endif()
string(REGEX REPLACE "^.*>  " "" OVALITH_RELEASE_TIME "${OVALITH_CHANGELOG_TRAILER}")
execute_process(COMMAND date -u -d "${OVALITH_RELEASE_TIME}" +%F
  OUTPUT_VARIABLE OVALITH_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

target_compile_definitions(ovalith PRIVATE
  OVALITH_APP_ID="${OVALITH_APP_ID}" OVALITH_VERSION="${PROJECT_VERSION}")

set(OVALITH_PACKAGING_DIR "${CMAKE_BINARY_DIR}/packaging")
set(OVALITH_DESKTOP_FILE "${OVALITH_PACKAGING_DIR}/${OVALITH_APP_ID}.desktop")
set(OVALITH_METAINFO_FILE "${OVALITH_PACKAGING_DIR}/${OVALITH_APP_ID}.metainfo.xml")
configure_file(packaging/ovalith.desktop.in "${OVALITH_DESKTOP_FILE}" @ONLY)
configure_file(packaging/ovalith.metainfo.xml.in "${OVALITH_METAINFO_FILE}" @ONLY)
configure_file(packaging/ovalith.1.in "${OVALITH_PACKAGING_DIR}/ovalith.1" @ONLY)
configure_file(debian/changelog "${OVALITH_PACKAGING_DIR}/changelog" COPYONLY)

# Man pages and changelogs go compressed; -n keeps the bytes free of a time stamp.
foreach(name ovalith.1 changelog)
  execute_process(COMMAND gzip -9 -n -c "${OVALITH_PACKAGING_DIR}/${name}"
    OUTPUT_FILE "${OVALITH_PACKAGING_DIR}/${name}.gz" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(TARGETS ovalith RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${OVALITH_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${OVALITH_METAINFO_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES "resources/icon_${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
    RENAME "${OVALITH_APP_ID}.png")
endforeach()
install(FILES resources/icon.svg
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${OVALITH_APP_ID}.svg")
install(FILES "${OVALITH_PACKAGING_DIR}/ovalith.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
# The copyright file and the changelog, as the package has them (where dh
# installs them itself, the package build turns this off).
option(OVALITH_INSTALL_DOCS "Install the copyright file and the changelog" ON)
if(OVALITH_INSTALL_DOCS)
  install(FILES debian/copyright "${OVALITH_PACKAGING_DIR}/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/ovalith")
endif()
