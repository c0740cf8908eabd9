# The "package" target (scripts/package.sh) makes ovalith_VERSION_ARCH.deb in
# the build folder with CPack's DEB generator, from the install rules. The
# libraries it needs come from dpkg-shlibdeps; the fonts are the faces the
# window asks for (fontconfig maps Verdana, Arial, Courier New, Tahoma's
# condensed stand-in and the rest onto them).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ovalith)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Ovalith developers")
set(CPACK_PACKAGE_CONTACT "The Ovalith developers <ovalith@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reverse Polish calculator for programmers")
set(CPACK_PACKAGE_DESCRIPTION "Ovalith is a small desktop calculator in reverse Polish notation. Numbers
are keyed in hexadecimal, decimal, binary or octal onto a four-level stack
and combined with + - x / and the bitwise AND, OR, XOR and NOT on 80-bit
extended values. A tape logs every operation, sixteen memory registers keep
values, and a companion line shows the entry in the other main radix. The
tape, the registers and the window's settings carry over to the next run.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2")
# Qt's native Wayland platform; without it the program runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
# Directories as Debian expects them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
